/*
 * Paints a trackbar into an off-screen buffer and copies it to the screen in one step. The
 * background comes first, then the sunken channel border, the channel's inside and the thumb on
 * top. The parent takes part through synchronous messages: it may supply the background brush and
 * draw the inside of a custom channel. Channel and thumb share one vertical centre, derived from
 * the control's height.
 */
#include "src/dialogs/controls/SliderCtrlEx.h"

#include "platform/ui/bars/XTPPaintManager.h"
#include "platform/ui/dialog/Dialog.h"
#include "platform/ui/dialog/SysColors.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kXtpSliderBackground = 1200;
} // namespace

BEGIN_MESSAGE_MAP(CSliderCtrlEx, CSliderCtrl)
    ON_MESSAGE(WM_THEMECHANGED, &CSliderCtrlEx::OnThemeChanged)
END_MESSAGE_MAP()

CSliderCtrlEx::CSliderCtrlEx(QWidget* parent) : CSliderCtrl(parent) { UpdateBackground(); }

void CSliderCtrlEx::SetThemedBackground(bool on)
{
    m_themedBackground = on;
    // Switching off leaves the last background colour in place.
    if (!on) return;
    UpdateBackground();
    update();
}

void CSliderCtrlEx::UpdateBackground()
{
    if (!m_themedBackground) return;
    m_background = GetSysColor(COLOR_BTNFACE);
    if (OUIXTPMetrics::LoadXTPLibrary()) OUIXTPMetrics::GetXTPColour(kXtpSliderBackground, m_background);
}

LRESULT CSliderCtrlEx::OnThemeChanged(WPARAM, LPARAM)
{
    UpdateBackground();
    return 0;
}

// The extra 2 pixels are the border lines above and below. With height 20 and a custom track
// height of 6, top is (20 - 6 - 2) / 2 = 6 and bottom is 14.
CRect CSliderCtrlEx::GetDrawnChannelRect() const
{
    const CRect channel = GetChannelRect();
    const int inner = HasCustomChannel() ? m_trackHeight : 1;
    const int top = (height() - inner - 2) / 2;
    return CRect(channel.left, top, channel.right, top + inner + 2);
}

// Keeps the base thumb's horizontal centre but fixes the size at 9 by 11 pixels, centred on the
// drawn channel. A channel from 6 to 14 has its middle at 10, so the thumb runs from 5 to 16, the
// end excluded.
CRect CSliderCtrlEx::GetThumbRect() const
{
    const CRect base = CSliderCtrl::GetThumbRect();
    const int centre = (base.left + base.right) / 2;
    const CRect drawn = GetDrawnChannelRect();
    const int middle = (drawn.top + drawn.bottom) / 2;
    return CRect(centre - 4, middle - 5, centre + 5, middle + 6);
}

void CSliderCtrlEx::DrawChannel(QPainter& painter, const CRect&)
{
    if (!m_customChannel) return;
    QPainter* target = &painter;
    // The message carries the address of a local painter pointer, valid only during the call. The
    // parent draws into the same buffer, between the border and the thumb.
    if (CWnd* parent = GetParent()) parent->SendMessage(WM_DRAWSLIDERCHANNEL, GetDlgCtrlID(), LPARAM(&target));
}

void CSliderCtrlEx::DrawThumb(QPainter& painter, const CRect& thumb)
{
    // A pointer of the button colour, its tip at the bottom.
    const QRectF r(thumb.left, thumb.top, thumb.Width() - 1, thumb.Height() - 1);
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right(), r.top());
    // The sides stop half a width above the tip, which makes the slopes 45 degrees. For the 9 by
    // 11 thumb, r is 8 by 10, so they start 4 above the tip.
    path.lineTo(r.right(), r.bottom() - r.width() / 2);
    path.lineTo(r.center().x(), r.bottom());
    path.lineTo(r.left(), r.bottom() - r.width() / 2);
    path.closeSubpath();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColorFromRef(GetSysColor(COLOR_BTNSHADOW)));
    painter.setBrush(palette().color(isEnabled() ? QPalette::Button : QPalette::Window));
    painter.drawPath(path);
    // Antialiasing goes off again so that later drawing with this painter keeps crisp lines.
    painter.setRenderHint(QPainter::Antialiasing, false);
}

void CSliderCtrlEx::Paint(QPainter& screen)
{
    QImage buffer(size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&buffer);
    COLORREF background = GetSysColor(COLOR_BTNFACE);
    if (CWnd* parent = GetParent()) {
        CCtlColor colours;
        colours.nCtlColor = CTLCOLOR_STATIC;
        // The parent's colour counts only if it answers non-zero and has set a brush; otherwise
        // the button face colour stays.
        if (parent->SendMessage(WM_CTLCOLOR, WPARAM(&colours), LPARAM(static_cast<CWnd*>(this))) && colours.brush)
            background = *colours.brush;
    }
    // A new QImage has undefined pixels, so the fill must cover all of it before anything else is
    // drawn.
    painter.fillRect(buffer.rect(), QColorFromRef(background));
    const CRect channel = GetDrawnChannelRect();
    painter.setPen(QColorFromRef(GetSysColor(COLOR_BTNSHADOW)));
    // Dark lines at the top and left with light ones at the bottom and right look sunken. drawLine
    // includes its end point, hence the - 1 on the exclusive right and bottom edges.
    painter.drawLine(channel.left, channel.top, channel.right - 1, channel.top);
    painter.drawLine(channel.left, channel.top, channel.left, channel.bottom - 1);
    painter.setPen(QColorFromRef(GetSysColor(COLOR_BTNHIGHLIGHT)));
    painter.drawLine(channel.left, channel.bottom - 1, channel.right - 1, channel.bottom - 1);
    painter.drawLine(channel.right - 1, channel.top, channel.right - 1, channel.bottom - 1);
    const CRect inner(channel.left + 1, channel.top + 1, channel.right - 1, channel.bottom - 1);
    // A control too narrow leaves no inside, and DrawChannel is then not called.
    if (inner.Width() > 0 && inner.Height() > 0) DrawChannel(painter, inner);
    DrawThumb(painter, GetThumbRect());
    painter.end();
    screen.drawImage(0, 0, buffer);
}
