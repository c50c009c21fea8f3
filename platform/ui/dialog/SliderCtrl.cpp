/*
 * Keeps a position within a range, draws it as a thumb on a channel and turns mouse and key input
 * into scroll messages. Input handlers call SetPos before PostScroll, because the message takes
 * its position from m_pos. SetPos and SetRange post nothing themselves, so the program can move
 * the slider without hearing back. GetThumbRect and PositionFromX convert in opposite directions
 * over the same channel rectangle.
 */
#include "platform/ui/dialog/SliderCtrl.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

#include <algorithm>
#include <cmath>

CSliderCtrl::CSliderCtrl(QWidget* parent) : QWidget(parent), CWnd(this)
{
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer clears the background, so Paint, and any override of it, must cover the whole
    // client area.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CSliderCtrl::SetRange(int minimum, int maximum, bool redraw)
{
    m_min = minimum;
    // A maximum below the minimum collapses the range, so SetRange(10, 5) gives 10 to 10 and the
    // clamp keeps valid bounds.
    m_max = std::max(minimum, maximum);
    m_pos = std::clamp(m_pos, m_min, m_max);
    if (redraw) update();
}

void CSliderCtrl::SetPos(int position)
{
    m_pos = std::clamp(position, m_min, m_max);
    update();
}

CRect CSliderCtrl::GetChannelRect() const
{
    const int middle = height() / 2;
    // Leaves 8 pixels at each side for the thumb's overhang; below a width of 16 the channel
    // becomes empty instead of negative.
    return CRect(8, middle - 2, std::max(8, width() - 8), middle + 2);
}

CRect CSliderCtrl::GetThumbRect() const
{
    const CRect channel = GetChannelRect();
    int centre = channel.left;
    // At a widget width of 216 the channel runs from 8 to 208, so position 25 of 0 to 100 centres
    // the thumb at 58. An empty range skips the division and leaves it at the left end.
    if (m_max > m_min) centre += int(std::lround(double(m_pos - m_min) * channel.Width() / (m_max - m_min)));
    return CRect(centre - 5, 2, centre + 6, std::max(2, height() - 2));
}

int CSliderCtrl::PositionFromX(int x) const
{
    const CRect channel = GetChannelRect();
    if (channel.Width() <= 0) return m_min;
    const float position = float(m_min) + float(m_max - m_min) * float(x - channel.left) / float(channel.Width());
    // Adding a half and flooring rounds to the nearest position: on that channel x 59 gives 25.5
    // and thus 26. Points beyond the ends clamp to the range.
    return std::clamp(int(std::floor(position + 0.5f)), m_min, m_max);
}

void CSliderCtrl::PostScroll(WORD code)
{
    if (CWnd* parent = GetParent()) parent->PostMessage(WM_HSCROLL, MAKEWPARAM(code, WORD(m_pos)), LPARAM(this));
}

void CSliderCtrl::Paint(QPainter& painter)
{
    painter.fillRect(rect(), palette().color(QPalette::Window));
    const CRect channel = GetChannelRect();
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(channel.left, channel.top, channel.Width(), channel.Height());
    const CRect thumb = GetThumbRect();
    painter.fillRect(thumb.left, thumb.top, thumb.Width(), thumb.Height(), palette().color(QPalette::Button));
    // The outline pen covers one pixel more than the given size, so the 1 taken off keeps it
    // within the filled thumb.
    painter.drawRect(thumb.left, thumb.top, thumb.Width() - 1, thumb.Height() - 1);
}

void CSliderCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Paint(painter);
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

void CSliderCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    if (!hasFocus()) setFocus(Qt::MouseFocusReason);
    // A further left press during a drag neither captures again nor jumps.
    if (m_tracking) return;
    m_tracking = true;
    SetCapture();
    SetPos(PositionFromX(int(event->position().x())));
    PostScroll(SB_THUMBTRACK);
}

void CSliderCtrl::mouseMoveEvent(QMouseEvent* event)
{
    if (m_tracking) {
        SetPos(PositionFromX(int(event->position().x())));
        PostScroll(SB_THUMBTRACK);
    }
    update();
}

void CSliderCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_tracking || event->button() != Qt::LeftButton) return;
    m_tracking = false;
    ReleaseCapture();
    // The release keeps the position of the last press or move and reports it twice, first as
    // tracking, then as final.
    PostScroll(SB_THUMBTRACK);
    PostScroll(SB_THUMBPOSITION);
}

void CSliderCtrl::keyPressEvent(QKeyEvent* event)
{
    int position = m_pos;
    WORD code = SB_LINEUP;
    switch (event->key()) {
    // The page keys post the line codes, so only the position shows the step: Page Up from 50 with
    // a page of 20 posts SB_LINEUP with 30.
    case Qt::Key_PageUp: position = std::max(m_min, m_pos - m_page); code = SB_LINEUP; break;
    case Qt::Key_Left:
    case Qt::Key_Up: position = std::max(m_min, m_pos - m_line); code = SB_LINEUP; break;
    case Qt::Key_PageDown: position = std::min(m_max, m_pos + m_page); code = SB_LINEDOWN; break;
    case Qt::Key_Right:
    case Qt::Key_Down: position = std::min(m_max, m_pos + m_line); code = SB_LINEDOWN; break;
    case Qt::Key_Home: position = m_min; code = SB_THUMBPOSITION; break;
    case Qt::Key_End: position = m_max; code = SB_THUMBPOSITION; break;
    default: QWidget::keyPressEvent(event); return;
    }
    SetPos(position);
    // A key pressed at the end of the range still posts, with the position unchanged.
    PostScroll(code);
}

void CSliderCtrl::keyReleaseEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
        // Qt also sends releases while a held key repeats; skipping those posts the end code once,
        // when the key really goes up.
        if (!event->isAutoRepeat()) PostScroll(SB_ENDSCROLL);
        break;
    default: QWidget::keyReleaseEvent(event);
    }
}
