/*
 * Draws the shadow lines first and the highlight lines over them, so the two shared corners end up
 * highlighted; the painter keeps the highlight pen.
 */
#include "platform/ui/dialog/SunkenEdge.h"

#include "platform/ui/dialog/SysColors.h"

#include <QPainter>

void DrawSunkenEdge(QPainter& painter, const QRect& rect)
{
    painter.setPen(QColorFromRef(GetSysColor(COLOR_BTNSHADOW)));
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    painter.setPen(QColorFromRef(GetSysColor(COLOR_BTNHIGHLIGHT)));
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
}
