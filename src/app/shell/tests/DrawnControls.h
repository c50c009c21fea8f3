#pragma once
// What a control draws and how the mouse reaches it, for tests of the program's windows.
#include "platform/ui/dialog/SysColors.h"
#include "src/dialogs/controls/SplineWnd.h"

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>

#include <set>
#include <vector>

// The number of different colours a window draws: one for an empty area.
inline int ColoursDrawn(QWidget& widget)
{
    const QImage image = widget.grab().toImage();
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
    return int(colours.size());
}

// A left-button drag through a window's points, as the mouse gives it.
inline void DragThrough(QWidget& widget, const std::vector<QPoint>& path)
{
    auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        const QPointF p(at);
        QMouseEvent event(type, p, widget.mapToGlobal(p), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(&widget, &event);
    };
    send(QEvent::MouseButtonPress, path.front(), Qt::LeftButton);
    for (size_t i = 1; i < path.size(); ++i) send(QEvent::MouseMove, path[i], Qt::LeftButton);
    send(QEvent::MouseButtonRelease, path.back(), Qt::NoButton);
}

// Whether the curve editor shows its first curve's colour where the curve passes a column.
inline bool CurveDrawnAt(CSplineWnd& editor, int column)
{
    const CSplineCurve& curve = editor.Editor().Curves().at(0);
    const QImage drawn = editor.grab().toImage();
    return QColor(drawn.pixel(column, curve.PositionAt(column))) == QColorFromRef(curve.colour) &&
           QColorFromRef(curve.colour) != QColorFromRef(GetSysColor(COLOR_WINDOW));
}

// Drags the middle of the editor's first curve up by a quarter of the editor's height.
inline void BendCurveUp(CSplineWnd& editor)
{
    const int middle = editor.width() / 2;
    const QPoint start(middle, editor.Editor().Curves().at(0).PositionAt(middle));
    DragThrough(editor, {start, start - QPoint(0, editor.height() / 8), start - QPoint(0, editor.height() / 4)});
}
