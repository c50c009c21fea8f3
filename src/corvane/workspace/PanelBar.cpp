/*
 * Paints a filter panel's bar and turns mouse events into two callbacks. A left press reports the
 * bar at once, vertical movement past the threshold makes it a drag, and the release then reports
 * where it was dropped.
 */
#include "src/corvane/workspace/PanelBar.h"

#include "src/corvane/engine/CvnPlugin.h"
#include "src/corvane/workspace/Theme.h"

#include <QMouseEvent>
#include <QPainter>

namespace OndixCorvane {

namespace {
// How far the mouse moves before a press becomes a drag.
constexpr int kDragThreshold = 4;

} // namespace

PanelBar::PanelBar(CvnPlugin& panel, QWidget* parent) : QWidget(parent), m_panel(panel)
{
    resize(width(), kHeight);
}

void PanelBar::SetCurrent(bool current)
{
    m_current = current;
    update();
}

void PanelBar::SetBorder(bool border)
{
    m_border = border;
    update();
}

void PanelBar::paintEvent(QPaintEvent*)
{
    const Theme* theme = ThemeManager::GetInstance().GetCurrentTheme();
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(theme->GetColour(m_current ? kThemeCurrentPanel : kThemeBackground)));
    painter.setPen(ToQColor(theme->GetColour(kThemeToolTitle)));
    if (!m_panel.IsEnabled()) painter.setOpacity(0.5);
    painter.drawText(rect().adjusted(6, 0, -6, 0), Qt::AlignVCenter | Qt::AlignLeft, QString::fromStdString(m_panel.GetName()));
    // Full opacity again, so that a disabled panel fades only its name and not the frame line.
    painter.setOpacity(1);
    if (m_border) {
        painter.setPen(ToQColor(theme->GetColour(kThemeFrameLine)));
        painter.drawLine(0, height() - 1, width() - 1, height() - 1);
    }
}

void PanelBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    m_pressY = event->position().toPoint().y();
    m_dragging = false;
    if (m_onPressed) m_onPressed(*this);
}

void PanelBar::mouseMoveEvent(QMouseEvent* event)
{
    // A move of 4 pixels is still a click, 5 is a drag. Once set, the drag stays on even if the
    // mouse returns to its start.
    if ((event->buttons() & Qt::LeftButton) && m_draggable && std::abs(event->position().toPoint().y() - m_pressY) > kDragThreshold)
        m_dragging = true;
}

void PanelBar::mouseReleaseEvent(QMouseEvent* event)
{
    // The left button's release reads and clears the flag in one step; another button's release
    // leaves a drag running.
    if (event->button() != Qt::LeftButton || !std::exchange(m_dragging, false)) return;
    if (m_onDropped) m_onDropped(*this, mapToParent(event->position().toPoint()).y());
}

} // namespace OndixCorvane
