/*
 * Solves line queries with dot and cross products, placing each result by its position t along the
 * vector.
 */
#include "platform/geom2d/O2DVector.h"

#include <cmath>

bool O2DVector::ProjectPoint(O2DDblPoint origin, O2DDblPoint q, O2DDblPoint& foot) const
{
    const double length2 = dx * dx + dy * dy;
    if (length2 == 0) {
        foot = origin;
        return false;
    }
    // t is not clamped, so the foot may lie off the segment: for (10, 0) from the origin and q =
    // (15, 3), t is 1.5, the foot is (15, 0) and the answer is false.
    const double t = ((q.x - origin.x) * dx + (q.y - origin.y) * dy) / length2;
    foot = {origin.x + t * dx, origin.y + t * dy};
    return t >= 0 && t <= 1;
}

bool O2DVector::Intersection(O2DDblPoint origin, const O2DVector& other, O2DDblPoint otherOrigin,
                             O2DDblPoint& crossing, double& t) const
{
    const double denominator = dx * other.dy - dy * other.dx;
    if (denominator == 0) return false;
    const double wx = otherOrigin.x - origin.x;
    const double wy = otherOrigin.y - origin.y;
    // For (10, 0) from (0, 0) and (0, 5) from (4, -2), the denominator is 50 and t = 20 / 50 =
    // 0.4, which gives the crossing (4, 0).
    t = (wx * other.dy - wy * other.dx) / denominator;
    crossing = {origin.x + t * dx, origin.y + t * dy};
    return true;
}
