/*
 * Tests points against polygon outlines with a horizontal ray running toward larger x. Each
 * polygon edge it crosses feeds a signed and a plain tally over all elements, and the fill rule
 * picks between them at the end.
 */
#include "platform/geom2d/O2DGeometry.h"

#include <cmath>

namespace O2DGeometry {

bool IsPointInRegion(O2DDblPoint p, const O2DOutline& outline, bool nonZero)
{
    int winding = 0;
    int crossings = 0;
    for (int e = 0; e < outline.GetSize(); ++e) {
        const O2DPolyPolygon& element = outline.GetAt(e);
        const O2DArrayPoint& points = element.GetPoints();
        size_t first = 0;
        for (int count : element.GetCounts()) {
            for (int i = 0; i < count; ++i) {
                // For i = 0 the previous point is the polygon's last, so the closing edge counts
                // without a repeated first point.
                const CPoint a = points[first + size_t(i == 0 ? count - 1 : i - 1)];
                const CPoint b = points[first + size_t(i)];
                // Half-open in y so that a vertex on the ray counts once.
                if ((a.y <= p.y) == (b.y <= p.y)) continue;
                const double x = a.x + (p.y - a.y) * double(b.x - a.x) / double(b.y - a.y);
                if (x <= p.x) continue;
                ++crossings;
                winding += b.y > a.y ? 1 : -1;
            }
            first += size_t(count);
        }
    }
    return nonZero ? winding != 0 : (crossings & 1) != 0;
}

} // namespace O2DGeometry

double O2DGeometry::CalcDist(O2DDblPoint a, O2DDblPoint b) { return std::hypot(b.x - a.x, b.y - a.y); }
