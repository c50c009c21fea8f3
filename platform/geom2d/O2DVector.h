#pragma once
// A direction and length in the plane, with the line queries the crop geometry asks of it:
// the foot of a perpendicular and the crossing of two lines.
#include "platform/geom2d/O2DTypes.h"

struct O2DVector {
    double dx = 0;
    double dy = 0;
    constexpr O2DVector() = default;
    constexpr O2DVector(double x, double y) : dx(x), dy(y) {}
    // The vector from a to b.
    constexpr O2DVector(O2DDblPoint a, O2DDblPoint b) : dx(b.x - a.x), dy(b.y - a.y) {}

    // The foot of the perpendicular from q onto the line through origin along this vector;
    // true when the foot lies on the segment from origin to origin + vector (ends included).
    // A zero vector gives origin as the foot and false.
    bool ProjectPoint(O2DDblPoint origin, O2DDblPoint q, O2DDblPoint& foot) const;
    // Where the line through origin along this vector crosses the line through otherOrigin
    // along other; t is the crossing's position along this vector (0 at origin, 1 at its
    // end). False, with crossing and t untouched, for parallel lines.
    bool Intersection(O2DDblPoint origin, const O2DVector& other, O2DDblPoint otherOrigin, O2DDblPoint& crossing,
                      double& t) const;
};

constexpr O2DDblPoint operator+(O2DDblPoint p, const O2DVector& v) { return {p.x + v.dx, p.y + v.dy}; }

// The squared distance between two points.
constexpr double SqrDistance(O2DDblPoint a, O2DDblPoint b)
{
    return (b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y);
}
