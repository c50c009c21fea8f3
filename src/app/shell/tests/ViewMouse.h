#pragma once
// A left-button mouse event at a document point, sent to a document view as a real press,
// drag or release would arrive.
#include "src/view/docview/TavrinView.h"

#include <QCoreApplication>
#include <QMouseEvent>

inline void SendViewMouse(CTavrinView& view, QEvent::Type type, CPoint docPoint)
{
    const CPoint at = view.DocToView(docPoint);
    const QPointF p(at.x, at.y);
    QMouseEvent event(type, p, view.mapToGlobal(p), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &event);
}
