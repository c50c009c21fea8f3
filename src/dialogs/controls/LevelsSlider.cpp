/*
 * Two Qt widgets turn mouse input into changes of their value models, repaint themselves and
 * notify the parent window. Each renders into an image that the paint event copies to the screen.
 * The handle slider picks its handle on the press and holds it until the release. The range bar
 * instead picks its target while the pointer hovers, so a press relies on an earlier move. Setting
 * values from code repaints without notifying, so a parent can do it while handling a notice.
 */
#include "src/dialogs/controls/LevelsSlider.h"

#include "platform/ui/bars/XTPPaintManager.h"
#include "platform/ui/dialog/SysColors.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

namespace {
constexpr int kXtpLevelsBackground = 1200;
constexpr UINT kLevelsChanged = 1;
// Marker boxes reach 2 pixels either side of their column, so this margin keeps those at the
// strip's ends whole.
constexpr int kStripMargin = 3;
} // namespace

BEGIN_MESSAGE_MAP(CLevelsSlider, CWnd)
    ON_MESSAGE(WM_THEMECHANGED, &CLevelsSlider::OnThemeChanged)
END_MESSAGE_MAP()

CLevelsSlider::CLevelsSlider(QWidget* parent) : QWidget(parent), CWnd(this), m_background(GetSysColor(COLOR_BTNFACE))
{
    // Render fills the whole picture, so Qt need not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CLevelsSlider::SetHandleValue(int index, int value)
{
    m_handles.SetHandleValue(index, value);
    repaint();
}

// Switching off keeps the last colour, because UpdateBackground returns early then.
void CLevelsSlider::SetThemedBackground(bool on)
{
    if (m_themedBackground == on) return;
    m_themedBackground = on;
    UpdateBackground();
    update();
}

void CLevelsSlider::UpdateBackground()
{
    if (!m_themedBackground) return;
    // The system colour is set first, so it stands when the theme library does not load.
    m_background = GetSysColor(COLOR_BTNFACE);
    if (OUIXTPMetrics::LoadXTPLibrary()) OUIXTPMetrics::GetXTPColour(kXtpLevelsBackground, m_background);
}

LRESULT CLevelsSlider::OnThemeChanged(WPARAM, LPARAM)
{
    UpdateBackground();
    update();
    return 0;
}

QImage CLevelsSlider::Render() const
{
    QImage picture(size(), QImage::Format_RGB32);
    picture.fill(QColorFromRef(GetBkColour()));
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    const int half = m_handles.GetHalfWidth(), height = m_handles.GetHeight();
    for (const CLevelsHandles::Handle& handle : m_handles.GetHandles()) {
        const std::optional<int> x = m_handles.ValueToPixel(handle.value, width());
        // Whether a column exists depends on the range and width, not on the handle, so if one has
        // none, none has.
        if (!x) break;
        painter.setBrush(QColorFromRef(handle.colour));
        painter.drawPolygon(QPolygon({QPoint(*x, 0), QPoint(*x - half, height), QPoint(*x + half, height)}));
    }
    return picture;
}

void CLevelsSlider::paintEvent(QPaintEvent*) { QPainter(this).drawImage(0, 0, Render()); }

// Shared by press and move. It stops early when the clamped value is unchanged, so the parent
// hears only of real changes, and it repaints before notifying.
void CLevelsSlider::DragTo(int x)
{
    const std::optional<int> value = m_handles.PixelToValue(x, width());
    if (!value || m_active < 0 || !m_handles.Drag(m_active, *value)) return;
    repaint();
    // The notice lives on the stack, so the parent may use the pointer only during the call.
    NMLEVELSSLIDER notice;
    notice.hdr = {this, GetDlgCtrlID(), kLevelsChanged};
    notice.handle = m_active;
    if (CWnd* parent = GetParent()) parent->SendMessage(WM_NOTIFY, 0, LPARAM(&notice.hdr));
}

void CLevelsSlider::mousePressEvent(QMouseEvent* event)
{
    const int x = int(event->position().x());
    const std::optional<int> value = m_handles.PixelToValue(x, width());
    if (event->button() != Qt::LeftButton || !value) return;
    // The nearest handle is taken however far away it is, and DragTo then brings it to the pointer
    // at once. The index is -1 when there are no handles.
    m_active = m_handles.HitTest(*value);
    if (m_active < 0) return;
    SetCapture();
    DragTo(x);
}

void CLevelsSlider::mouseMoveEvent(QMouseEvent* event)
{
    if (m_active >= 0) DragTo(int(event->position().x()));
}

void CLevelsSlider::mouseReleaseEvent(QMouseEvent*)
{
    if (m_active < 0) return;
    ReleaseCapture();
    m_active = -1;
}

CRangeBar::CRangeBar(QWidget* parent) : QWidget(parent), CWnd(this)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves must arrive with no button down, since they set the hover state that a press needs.
    setMouseTracking(true);
}

void CRangeBar::SetValues(int a, int b, int c, int d)
{
    m_values.SetValues(a, b, c, d);
    repaint();
}

QImage CRangeBar::Render() const
{
    const int w = width();
    QImage picture(size(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    if (!m_showSpans) return picture;
    // The spans in rotated values (A at 0 when the range wraps), then placed at A's pixel.
    QImage strip(w + 2 * kStripMargin, height(), QImage::Format_RGB32);
    strip.fill(Qt::white);
    QPainter painter(&strip);
    const auto& v = m_values.GetValues();
    // Adding the minimum cancels the subtraction in ValueToPixel, so a rotated value counts as a
    // distance from the strip's start.
    auto pixel = [&](int value) { return m_values.ValueToPixel(m_values.Rotate(value) + m_values.GetMinimum(), w); };
    const QColor spanColours[3] = {QColor(0xBF, 0xBF, 0xBF), QColor(0x7F, 0x7F, 0x7F), QColor(0xBF, 0xBF, 0xBF)};
    for (int span = 0; span < 3; ++span) {
        const std::optional<int> from = pixel(v[size_t(span)]), to = pixel(v[size_t(span + 1)]);
        if (!from || !to) return picture;
        painter.fillRect(QRect(*from + kStripMargin, 0, *to - *from, height()), spanColours[span]);
    }
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    // The loop above has already returned if any of the four values had no pixel, so the
    // dereference holds.
    for (int value : v) painter.drawRect(*pixel(value) + kStripMargin - 2, 0, 4, height() - 1);
    // Painting on the strip must end before it is drawn as an image.
    painter.end();
    QPainter target(&picture);
    const int offset = m_values.Wraps() ? m_values.ValueToPixel(v[0], w).value_or(0) : 0;
    target.drawImage(offset - kStripMargin, 0, strip);
    // The second copy, one width to the left, shows what ran off the right edge. At width 360 over
    // 0 to 360, markers 300, 330, 20, 60 put the strip at 300 and again at -60, where D's 120
    // lands on column 60.
    if (m_values.Wraps()) target.drawImage(offset - kStripMargin - w, 0, strip);
    return picture;
}

void CRangeBar::paintEvent(QPaintEvent*) { QPainter(this).drawImage(0, 0, Render()); }

void CRangeBar::Notify()
{
    repaint();
    NMRANGEBAR notice;
    notice.hdr = {this, GetDlgCtrlID(), kLevelsChanged};
    std::copy(m_values.GetValues().begin(), m_values.GetValues().end(), notice.values);
    if (CWnd* parent = GetParent()) parent->SendMessage(WM_NOTIFY, 0, LPARAM(&notice.hdr));
}

// Uses the hover state from the last move; a press over nothing starts no drag.
void CRangeBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || m_hover == CRangeValues::Hover::None) return;
    m_dragging = true;
    m_lastX = int(event->position().x());
    SetCapture();
}

void CRangeBar::mouseMoveEvent(QMouseEvent* event)
{
    const int x = int(event->position().x());
    const std::optional<int> value = m_values.PixelToValue(x, width());
    if (!value) return;
    if (!m_dragging) {
        m_hover = m_values.HitTest(*value, m_hoverIndex);
        return;
    }
    // A marker follows the pointer's absolute value, and a refused position sends no notice.
    if (m_hover == CRangeValues::Hover::Marker) {
        if (m_values.DragMarker(m_hoverIndex, *value)) Notify();
        return;
    }
    // PixelToValue adds the minimum to the scaled distance, so it is taken off again to leave a
    // pure delta. At width 180 over 0 to 360, 3 pixels give 6.
    const int delta = m_values.PixelToValue(x - m_lastX, width()).value_or(0) - m_values.GetMinimum();
    m_lastX = x;
    m_values.DragSpan(m_hoverIndex, delta);
    Notify();
}

void CRangeBar::mouseReleaseEvent(QMouseEvent*)
{
    if (!m_dragging) return;
    m_dragging = false;
    // Clearing the hover means the next drag needs a fresh move to find its target.
    m_hover = CRangeValues::Hover::None;
    ReleaseCapture();
}
