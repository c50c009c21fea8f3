/*
 * Keeps a marker as an angle and a fraction of the radius, so it follows the control when that is
 * resized. Mouse input goes through Take, which converts the point, repaints and notifies the
 * parent; SetPosition changes the same state without notifying.
 */
#include "src/dialogs/controls/CirclePosCtrl.h"

#include "platform/ui/core/WinMessages.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

CCirclePosCtrl::CCirclePosCtrl(QWidget* parent) : QWidget(parent), CWnd(this) {}

void CCirclePosCtrl::SetPosition(double angle, double distance)
{
    m_angle = angle;
    m_distance = std::clamp(distance, 0.0, 1.0);
    update();
}

// The margin of 3 leaves room for the marker's 2.5 radius at the rim: a 60 by 60 control gives 27.
// The minimum of 1 keeps Take from dividing by zero in a tiny control.
double CCirclePosCtrl::Radius() const { return std::max(std::min(width(), height()) / 2.0 - 3, 1.0); }

QPointF CCirclePosCtrl::MarkerPoint() const
{
    const double r = Radius() * m_distance;
    // Client y grows downward, so the sine is subtracted to make angles run counter-clockwise.
    return {width() / 2.0 + r * std::cos(m_angle), height() / 2.0 - r * std::sin(m_angle)};
}

void CCirclePosCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(width() / 2.0, height() / 2.0);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawEllipse(centre, Radius(), Radius());
    painter.drawLine(centre, MarkerPoint());
    painter.setBrush(Qt::black);
    painter.drawEllipse(MarkerPoint(), 2.5, 2.5);
}

void CCirclePosCtrl::Take(const QPointF& point, WORD code)
{
    const double dx = point.x() - width() / 2.0, dy = height() / 2.0 - point.y();
    m_angle = std::atan2(dy, dx);
    // atan2 returns negative angles for the lower half; straight down, -pi/2, becomes 3pi/2.
    if (m_angle < 0) m_angle += 2 * 3.14159265358979323846;
    m_distance = std::min(std::hypot(dx, dy) / Radius(), 1.0);
    update();
    if (CWnd* parent = GetParent()) parent->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(GetDlgCtrlID()), code), 0);
}

void CCirclePosCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    m_dragging = true;
    Take(event->position(), kDragging);
}

void CCirclePosCtrl::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging) Take(event->position(), kDragging);
}

void CCirclePosCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_dragging) return;
    m_dragging = false;
    Take(event->position(), kDragEnded);
}
