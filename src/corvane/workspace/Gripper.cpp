#include "src/corvane/workspace/Gripper.h"

#include "src/corvane/workspace/Theme.h"

#include <QMouseEvent>
#include <QPainter>

namespace OndixCorvane {

Gripper::Gripper(QWidget* parent) : QWidget(parent), CWnd(this)
{
    setCursor(Qt::SizeVerCursor);
}

void Gripper::paintEvent(QPaintEvent*)
{
    const COLORREF line = ThemeManager::GetInstance().GetCurrentTheme()->GetColour(kThemeFrameLine);
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(line));
    painter.setPen(Qt::gray);
    const int middle = height() / 2;
    for (int x = width() / 2 - 12; x <= width() / 2 + 12; x += 4) painter.drawPoint(x, middle);
}

void Gripper::mousePressEvent(QMouseEvent* event) { m_grabbedAt = event->position().toPoint().y(); }

void Gripper::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton) || !parentWidget()) return;
    const int top = mapToParent(event->position().toPoint()).y() - m_grabbedAt;
    if (CWnd* parent = CWnd::FromWidget(parentWidget())) parent->PostMessage(WM_CVN_GRIPPER_MOVED, WPARAM(std::max(top, 0)), 0);
}

} // namespace OndixCorvane
