#pragma once
// The framework's key and button bits and points of a Qt mouse event.
#include "platform/ui/view/MouseFlags.h"
#include "platform/win/Geometry.h"

#include <QMouseEvent>
#include <QWidget>

inline UINT MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    UINT flags = 0;
    if (buttons & Qt::LeftButton) flags |= MK_LBUTTON;
    if (buttons & Qt::RightButton) flags |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton) flags |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier) flags |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier) flags |= MK_CONTROL;
    return flags;
}

// The event's point in the widget's client coordinates.
inline CPoint MousePoint(const QMouseEvent& event)
{
    const QPoint p = event.position().toPoint();
    return CPoint(p.x(), p.y());
}

// The event's point in screen coordinates.
inline CPoint MouseScreenPoint(const QWidget& widget, const QMouseEvent& event)
{
    const QPoint p = widget.mapToGlobal(event.position().toPoint());
    return CPoint(p.x(), p.y());
}
