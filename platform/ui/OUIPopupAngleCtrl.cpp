/*
 * Draws a dial and turns mouse positions into its angle, kept in m_angle as degrees
 * counter-clockwise from the right. SetAngle and TakeAngle both store and repaint, but only
 * TakeAngle, which serves the mouse, notifies the parent.
 */
#include "platform/ui/OUIPopupAngleCtrl.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>
#include <numbers>

namespace {
constexpr DWORD kAngleVisibleStyle = 0x10000000; // WS_VISIBLE
}

OUIPopupAngleCtrl::OUIPopupAngleCtrl(QWidget* parent) : QWidget(parent), CWnd(this) {}

bool OUIPopupAngleCtrl::Create(DWORD style, const CRect& rect, CWnd* parent, UINT id)
{
    if (!parent) return false;
    setParent(parent->GetWidget());
    setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
    SetDlgCtrlID(id);
    // Comes after setParent, which hides the widget.
    setVisible((style & kAngleVisibleStyle) != 0);
    return true;
}

void OUIPopupAngleCtrl::SetAngle(double degrees)
{
    // Turns the direction round and wraps the result: 90 becomes 270, -90 becomes 90, and 0 stays
    // 0 because the outer fmod takes 360 back to 0.
    m_angle = std::fmod(360.0 - std::fmod(degrees, 360.0), 360.0);
    if (m_angle < 0) m_angle += 360.0;
    update();
}

void OUIPopupAngleCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF circle = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.setPen(palette().color(QPalette::Dark));
    painter.setBrush(palette().color(QPalette::Base));
    painter.drawEllipse(circle);
    const QPointF centre = circle.center();
    const double radians = m_angle * std::numbers::pi / 180.0;
    const double radius = std::min(circle.width(), circle.height()) / 2.0 - 1;
    painter.setPen(QPen(palette().color(QPalette::Text), 2));
    // Screen y grows downwards, so the sine is negated.
    painter.drawLine(centre, centre + QPointF(std::cos(radians) * radius, -std::sin(radians) * radius));
}

void OUIPopupAngleCtrl::mousePressEvent(QMouseEvent* event) { TakeAngle(event->position(), kAngleChanging); }

void OUIPopupAngleCtrl::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton) TakeAngle(event->position(), kAngleChanging);
}

void OUIPopupAngleCtrl::mouseReleaseEvent(QMouseEvent* event) { TakeAngle(event->position(), kAngleChanged); }

void OUIPopupAngleCtrl::TakeAngle(const QPointF& point, UINT message)
{
    const QPointF offset = point - QPointF(rect().center());
    // The centre itself has no direction, so the angle stays as it is.
    if (offset.isNull()) return;
    double degrees = std::atan2(-offset.y(), offset.x()) * 180.0 / std::numbers::pi;
    // atan2 answers from -180 to 180: a point straight below gives -90, stored as 270.
    if (degrees < 0) degrees += 360.0;
    m_angle = degrees;
    update();
    // Sent after m_angle is set, so a parent that calls GetAngle in its handler reads the new
    // value.
    if (CWnd* parent = GetParent()) parent->SendMessage(message, WPARAM(GetDlgCtrlID()), LPARAM(this));
}
