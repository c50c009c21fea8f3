#pragma once
// Where the corner box and the two rulers sit in their view, and which strips a moving
// cursor mark repaints.
#include "platform/win/Geometry.h"

#include <vector>

namespace RulerGeometry {

constexpr int kCornerSize = 25;
constexpr int kRulerThickness = 26;
// GetCornerPosition reports the corner plus this much, the point the origin drag starts at.
constexpr int kCornerHotSpot = 20;

struct Layout {
    CPoint corner;
    CRect horizontal;
    CRect vertical;
    CRect box;
};
// The corner kept inside the view (width W, height H) and moved one pixel out, so that the
// rulers' outer border lies outside the view; the first layout gives (-1, -1).
Layout ComputeLayout(CPoint corner, int width, int height);
// The corner for a point the user dragged it to, kept inside the view.
CPoint MoveCorner(CPoint point, int width, int height);
// The one-pixel strips to repaint when the mark moves from mark to point; none when it stays
// on the ruler's axis.
std::vector<CRect> CursorMarkStrips(bool vertical, CPoint mark, CPoint point);

} // namespace RulerGeometry
