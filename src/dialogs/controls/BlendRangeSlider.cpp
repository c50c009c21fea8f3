/*
 * Draws the four triangle handles and turns mouse input into changes of the CBlendRange it holds.
 * A left press picks the nearest handle into m_active, and DragTo then moves it, repaints and
 * notifies the parent until the release resets m_active to -1. Positions, hit tests and pair rules
 * come from m_range, so painting and dragging share one set of values.
 */
#include "src/dialogs/controls/BlendRangeSlider.h"

#include "platform/ui/bars/XTPPaintManager.h"
#include "platform/ui/dialog/Dialog.h"
#include "platform/ui/dialog/SysColors.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

namespace {

constexpr int kXtpBlendRangeBackground = 1000;
constexpr UINT kBlendRangeChanged = 1;

COLORREF BlendRangeBackground()
{
    COLORREF colour = GetSysColor(COLOR_BTNFACE);
    // The button-face colour stands as the default when the library does not load.
    if (OUIXTPMetrics::LoadXTPLibrary()) OUIXTPMetrics::GetXTPColour(kXtpBlendRangeBackground, colour);
    return colour;
}

} // namespace

BEGIN_MESSAGE_MAP(CBlendRangeSlider, CWnd)
    ON_MESSAGE(WM_THEMECHANGED, &CBlendRangeSlider::OnThemeChanged)
END_MESSAGE_MAP()

CBlendRangeSlider::CBlendRangeSlider(QWidget* parent) : QWidget(parent), CWnd(this), m_background(BlendRangeBackground())
{
    // Tells Qt not to erase the background first, which requires each paint to cover the whole
    // widget; Render fills its full picture for that.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool CBlendRangeSlider::CreateFromPlaceholder(CDialog& dialog, UINT id)
{
    if (!dialog.SubclassDlgItem(id, *this)) return false;
    show();
    raise();
    return true;
}

void CBlendRangeSlider::SetValues(int blackLow, int blackHigh, int whiteLow, int whiteHigh)
{
    m_range.SetValues(blackLow, blackHigh, whiteLow, whiteHigh);
    repaint();
}

LRESULT CBlendRangeSlider::OnThemeChanged(WPARAM, LPARAM)
{
    m_background = BlendRangeBackground();
    update();
    return 0;
}

QImage CBlendRangeSlider::Render() const
{
    QImage picture(size(), QImage::Format_RGB32);
    picture.fill(QColorFromRef(m_background));
    QPainter painter(&picture);
    const int w = m_range.GetHandleWidth(), h = m_range.GetHandleHeight();
    painter.setPen(Qt::black);
    for (int handle = 0; handle < 4; ++handle) {
        const std::optional<int> x = m_range.HandleX(handle, width());
        // A control too narrow for its handles, or an empty range, shows just the background.
        if (!x) return picture;
        const bool low = handle == CBlendRange::kBlackLow || handle == CBlendRange::kWhiteLow;
        // A low half spreads to the left of its value and a high half to the right, so joined
        // halves share their upright side and look like one triangle.
        const QPolygon half({QPoint(*x, 0), QPoint(*x, h), QPoint(low ? *x - w : *x + w, h)});
        painter.setBrush(handle < CBlendRange::kWhiteLow ? QColor(Qt::black) : QColorFromRef(GetSysColor(COLOR_BTNFACE)));
        painter.drawPolygon(half);
    }
    return picture;
}

void CBlendRangeSlider::paintEvent(QPaintEvent*) { QPainter(this).drawImage(0, 0, Render()); }

void CBlendRangeSlider::DragTo(int x, bool split)
{
    const std::optional<int> value = m_range.ValueAt(x, width());
    if (!value || m_active < 0) return;
    m_range.Drag(m_active, *value, split);
    repaint();
    // The notice lives on the stack, so the parent must read it during the SendMessage call. The
    // range is updated by then, and GetValue in the handler returns the new values.
    NMBLENDRANGE notice;
    notice.hdr = {this, GetDlgCtrlID(), kBlendRangeChanged};
    notice.handle = m_active;
    if (CWnd* parent = GetParent()) parent->SendMessage(WM_NOTIFY, 0, LPARAM(&notice.hdr));
}

void CBlendRangeSlider::mousePressEvent(QMouseEvent* event)
{
    const int x = int(event->position().x());
    const std::optional<int> value = m_range.ValueAt(x, width());
    if (event->button() != Qt::LeftButton || !value) return;
    // Must be set before DragTo, which ignores moves without an active handle. The press itself
    // already moves the handle to the pointer and notifies the parent.
    m_active = m_range.HitTest(*value);
    SetCapture();
    DragTo(x, event->modifiers() & Qt::AltModifier);
}

void CBlendRangeSlider::mouseMoveEvent(QMouseEvent* event)
{
    if (m_active >= 0) DragTo(int(event->position().x()), event->modifiers() & Qt::AltModifier);
}

void CBlendRangeSlider::mouseReleaseEvent(QMouseEvent*)
{
    if (m_active < 0) return;
    m_active = -1;
    ReleaseCapture();
}
