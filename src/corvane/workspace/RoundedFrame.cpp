/*
 * Rounds a rectangle's corners by filling the rectangle minus its rounded form, then stroking the
 * outline, and restores the painter's state.
 */
#include "src/corvane/workspace/RoundedFrame.h"

#include "platform/ui/dialog/SysColors.h"

#include <QPainter>
#include <QPainterPath>

namespace OndixCorvane {

void DrawRoundedFrame(QPainter& painter, const QRect& rect, COLORREF outline, COLORREF corner, int diameter)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const double radius = diameter / 2.0;
    QPainterPath outside;
    outside.addRect(rect);
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(rect), radius, radius);
    painter.fillPath(outside.subtracted(rounded), QColorFromRef(corner));
    painter.setPen(QPen(QColorFromRef(outline), 1));
    painter.setBrush(Qt::NoBrush);
    // A 1-pixel pen would put the far edges one pixel outside, so a 20-pixel width is drawn as 19.
    painter.drawRoundedRect(QRectF(rect).adjusted(0, 0, -1, -1), radius, radius);
    painter.restore();
}

} // namespace OndixCorvane
