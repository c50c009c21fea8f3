/*
 * Turns a drag of the handle into move requests without moving the widget itself. A press takes
 * the capture and records the grip point in the gripper's own coordinates, each move posts the
 * wanted top to the parent, and the release ends the drag. Painting copies the picture that Render
 * builds.
 */
#include "src/corvane/workspace/Gripper.h"

#include "platform/ui/dialog/SysColors.h"
#include "src/corvane/workspace/Theme.h"

#include <QMouseEvent>
#include <QPainter>

namespace OndixCorvane {

Gripper::Gripper(QWidget* parent) : QWidget(parent), CWnd(this)
{
    // Render fills the whole widget, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::SizeVerCursor);
}

bool Gripper::Create(const CRect& rect, QWidget* parent, UINT id)
{
    setParent(parent);
    setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
    SetDlgCtrlID(id);
    show();
    return true;
}

QImage Gripper::Render() const
{
    QImage picture(size(), QImage::Format_RGB32);
    picture.fill(QColorFromRef(CurrentThemeColour(0)));
    QPainter painter(&picture);
    const int cx = width() / 2, cy = height() / 2;
    // Each white dot has a black one a pixel up and to the right: raised dots.
    for (const auto& [colour, dx, dy] : {std::tuple{Qt::white, -8, -1}, {Qt::black, -7, -2}})
        for (int i = 0; i < 4; ++i) painter.fillRect(cx + dx + 4 * i, cy + dy, 2, 2, colour);
    return picture;
}

void Gripper::paintEvent(QPaintEvent*) { QPainter(this).drawImage(0, 0, Render()); }

void Gripper::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    SetCapture();
    m_dragging = true;
    const QPoint at = event->position().toPoint();
    m_press = CPoint(at.x(), at.y());
}

void Gripper::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging) return;
    const QWidget* parent = parentWidget();
    const QPoint at = parent ? mapTo(parent, event->position().toPoint()) : event->position().toPoint();
    // Gripped at y 3 and dragged to parent y 120, the top belongs at 117. Above the parent the
    // value turns negative and wraps in the unsigned WPARAM, so the receiver has to cast it back
    // to int.
    if (CWnd* window = GetParent()) window->PostMessage(WM_GRIPPER_DRAGGED, WPARAM(at.y() - m_press.y), 0);
}

void Gripper::mouseReleaseEvent(QMouseEvent*)
{
    if (!m_dragging) return;
    ReleaseCapture();
    m_dragging = false;
}

} // namespace OndixCorvane
