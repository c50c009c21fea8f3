/*
 * Works out, from plain numbers and without touching a widget, where the rulers and their corner
 * box go and which strips a moving mark dirties.
 */
#include "src/view/rulers/RulerGeometry.h"

namespace RulerGeometry {
namespace {

LONG KeepInside(LONG value, int extent)
{
    // The far limit comes before the zero limit, so a view smaller than the box still gets 0, then
    // -1. In an extent of 300, 290 becomes 275, then 274.
    if (value >= extent - 24) value = extent - 25;
    if (value < 0) value = 0;
    return value - 1;
}

LONG CornerAlong(LONG value, int extent)
{
    // The point is the hot spot, not the corner: 120 gives 100.
    value -= kCornerHotSpot;
    if (value < 0) return 0;
    if (value >= extent - 20) return extent - 21;
    return value;
}

CRect MarkStrip(bool vertical, CPoint mark)
{
    return vertical ? CRect(1, mark.y, 20, mark.y + 1) : CRect(mark.x, 1, mark.x + 1, 20);
}

} // namespace

Layout ComputeLayout(CPoint corner, int width, int height)
{
    Layout layout;
    layout.corner = CPoint(KeepInside(corner.x, width), KeepInside(corner.y, height));
    // Both rulers span the full view and cross under the corner box.
    layout.horizontal = CRect(CPoint(0, layout.corner.y), CSize(width, kRulerThickness));
    layout.vertical = CRect(CPoint(layout.corner.x, 0), CSize(kRulerThickness, height));
    layout.box = CRect(layout.corner, CSize(kCornerSize, kCornerSize));
    return layout;
}

CPoint MoveCorner(CPoint point, int width, int height)
{
    return CPoint(CornerAlong(point.x, width), CornerAlong(point.y, height));
}

std::vector<CRect> CursorMarkStrips(bool vertical, CPoint mark, CPoint point)
{
    if ((vertical ? point.y == mark.y : point.x == mark.x)) return {};
    return {MarkStrip(vertical, mark), MarkStrip(vertical, point)};
}

} // namespace RulerGeometry
