/*
 * Paints a flat image button whose frame shows only under the mouse or while down. SetImages and
 * SetPressed store the state and request a repaint, and paintEvent derives the look from it.
 */
#include "platform/ui/dialog/FlexiDlgButton.h"

#include <QPainter>

FlexiDlgButton::FlexiDlgButton(QWidget* parent) : CButton(parent, ButtonKind::Push) {}

void FlexiDlgButton::SetImages(const QImage& strip, int cellWidth)
{
    m_strip = strip;
    m_cellWidth = cellWidth > 0 ? cellWidth : strip.width();
    update();
}

void FlexiDlgButton::SetPressed(bool pressed)
{
    m_pressed = pressed;
    update();
}

void FlexiDlgButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const bool down = m_pressed || isDown();
    if (down) painter.fillRect(rect(), palette().color(QPalette::Midlight));
    if (down || underMouse()) {
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    if (m_strip.isNull() || m_cellWidth <= 0) return;
    const int cells = m_strip.width() / m_cellWidth;
    // A strip 48 wide with cells of 16 has three cells; a disabled button draws from x 16, and a
    // single-cell strip looks the same in both states.
    const int cell = !isEnabled() && cells > 1 ? 1 : 0;
    const QRect source(cell * m_cellWidth, 0, m_cellWidth, m_strip.height());
    QRect target(QPoint(0, 0), source.size());
    target.moveCenter(rect().center());
    painter.drawImage(target, m_strip, source);
}
