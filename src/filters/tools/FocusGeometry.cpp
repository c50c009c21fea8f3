/*
 * Turns pointer positions into new points and a new inner ratio t for a focus shape. Apart from
 * the ring, the drag rules take their lengths and directions from the start shape and write the
 * result to the shape being edited, so the clamping of one step does not carry over into the next.
 * The tilt-shift and linear rules project the pointer onto the axis, while the ellipse rules turn
 * and scale both axes together. The last function finds the ends of a line to draw across a
 * rectangle.
 */
#include "src/filters/tools/FocusGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

double FocusDistance(FocusPoint a, FocusPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The closest point to p of the ray from origin through towards, never behind the origin and
// never nearer it than kMinimum; none for a ray without direction.
bool FocusOnRay(FocusPoint origin, FocusPoint towards, FocusPoint p, FocusPoint& out)
{
    // The pointer is projected onto the unit vector of the ray. From (0, 0) towards (3, 4) that
    // vector is (0.6, 0.8), so p = (50, 0) lies 30 along and gives (18, 24).
    const double dx = towards.x - origin.x, dy = towards.y - origin.y, length = std::hypot(dx, dy);
    if (length == 0) return false;
    const double ux = dx / length, uy = dy / length;
    const double along = std::max((p.x - origin.x) * ux + (p.y - origin.y) * uy, FocusRules::kMinimum);
    out = {origin.x + ux * along, origin.y + uy * along};
    return true;
}

FocusPoint FocusMirror(FocusPoint c, FocusPoint p) { return {2 * c.x - p.x, 2 * c.y - p.y}; }

} // namespace

void FocusRules::DragRing(CFocusShape& shape, FocusPoint p)
{
    // The pointer's direction is dropped and its distance kept; 3 pixels from C still gives a ring
    // of 10.
    const double r = std::max(FocusDistance(shape.c, p), kMinimum);
    shape.a = {shape.c.x + r, shape.c.y};
}

void FocusRules::DragTiltShiftOuter(CFocusShape& shape, const CFocusShape& start, FocusPoint p, bool mirror)
{
    const double l0 = FocusDistance(start.a, start.c);
    FocusPoint projection;
    if (l0 == 0 || !FocusOnRay(start.c, mirror ? FocusMirror(start.c, start.a) : start.a, p, projection)) return;
    // With mirror the projection lies on the side of A', so it is reflected back through the
    // centre: the shape stores A alone.
    shape.a = mirror ? FocusMirror(start.c, projection) : projection;
    const double l = FocusDistance(shape.a, start.c);
    // Keeps l * t constant. With l0 = 100 and t = 0.5 the inner line is 50 from the centre:
    // dragging the outer one to 80 gives t = 0.625, and dragging it to 40 would put it inside, so
    // t stops at 1.
    shape.t = l0 * start.t > l ? 1 : l0 * start.t / l;
}

void FocusRules::DragTiltShiftInner(CFocusShape& shape, const CFocusShape& start, FocusPoint p, bool mirror)
{
    const double l0 = FocusDistance(start.a, start.c);
    const FocusPoint towards = mirror ? FocusMirror(start.c, start.a) : start.a;
    if (l0 == 0) return;
    const double ux = (towards.x - start.c.x) / l0, uy = (towards.y - start.c.y) / l0;
    // A pointer behind the centre counts as 0, so the inner line can reach the centre; kMinimum
    // does not apply here.
    const double along = std::max((p.x - start.c.x) * ux + (p.y - start.c.y) * uy, 0.0);
    shape.t = std::clamp(along / l0, 0.0, 1.0);
}

void FocusRules::DragEllipseAxis(CFocusShape& shape, const CFocusShape& start, CPoint point, bool axisB,
                                 bool mirrored, FocusKeys keys)
{
    const FocusPoint c0 = start.c;
    FocusPoint p{double(point.x), double(point.y)};
    const bool onCentre = LONG(std::lround(c0.x)) == point.x && LONG(std::lround(c0.y)) == point.y;
    if (onCentre || FocusDistance(p, c0) < kMinimum) return;
    if (mirrored) p = {std::trunc(2 * shape.c.x - p.x), std::trunc(2 * shape.c.y - p.y)};
    const FocusPoint x0 = axisB ? start.b : start.a, y0 = axisB ? start.a : start.b;
    // q sets the scale of the other axis. With semi-axes 100 and 50 and the first dragged to 200,
    // a plain drag leaves the other at 50, ctrl measures against the old end and gives 100, and
    // shift gives 200, a circle.
    const FocusPoint q = keys.ctrl ? FocusPoint{std::trunc(x0.x), std::trunc(x0.y)} : p;
    const double toQ = FocusDistance(c0, q), otherLength = FocusDistance(c0, y0);
    if (toQ == 0 || otherLength == 0) return;
    // The other axis turns a quarter with the dragged one: -90 degrees from A, +90 from B
    // (y grows downwards).
    const double vx = p.x - c0.x, vy = p.y - c0.y;
    FocusPoint turned = axisB ? FocusPoint{-vy, vx} : FocusPoint{vy, -vx};
    const double s = keys.shift ? 1.0 : otherLength / toQ;
    (axisB ? shape.b : shape.a) = p;
    (axisB ? shape.a : shape.b) = {c0.x + turned.x * s, c0.y + turned.y * s};
    if (keys.alt) return;
    // An earlier step of the same drag may have changed t while a key was down, so a plain step
    // puts the start value back.
    if (!keys.ctrl && !keys.shift) {
        shape.t = start.t;
        return;
    }
    // The inner ellipse keeps its distance m on the dragged axis: length 100 with t = 0.5 gives m
    // = 50, so dragging to 200 gives t = 0.25, and to 40 gives 1.
    const double m = FocusDistance(c0, x0) * start.t, d = FocusDistance(c0, p);
    shape.t = d > m ? m / d : 1;
}

void FocusRules::DragInnerEllipse(CFocusShape& shape, const CFocusShape& start, CPoint point, bool axisB,
                                  bool mirrored)
{
    const FocusPoint c0 = start.c;
    FocusPoint p{double(point.x), double(point.y)};
    if (p.x == c0.x && p.y == c0.y) return;
    if (mirrored) p = FocusMirror(shape.c, p);
    const FocusPoint x0 = axisB ? start.b : start.a, y0 = axisB ? start.a : start.b;
    const double e = FocusDistance(c0, x0), d = FocusDistance(c0, p);
    if (e == 0) return;
    // With a semi-axis of 100, a pointer at 60 gives t = 0.6; at 100 or beyond, t is 1.
    shape.t = std::min(d, e) / e;
    const double theta = std::atan2(std::round(p.y - c0.y), std::round(p.x - c0.x));
    const FocusPoint g{c0.x + e * std::cos(theta), c0.y + e * std::sin(theta)};
    // The turned vector has length e, so scaling by s restores the other semi-axis to its start
    // length.
    const double vx = g.x - c0.x, vy = g.y - c0.y, s = FocusDistance(c0, y0) / e;
    const FocusPoint turned = axisB ? FocusPoint{-vy, vx} : FocusPoint{vy, -vx};
    (axisB ? shape.b : shape.a) = g;
    (axisB ? shape.a : shape.b) = {c0.x + turned.x * s, c0.y + turned.y * s};
}

void FocusRules::DragLinearLine(CFocusShape& shape, const CFocusShape& start, FocusPoint p, bool throughA)
{
    FocusPoint projection;
    if (throughA) {
        if (FocusOnRay(start.c, start.a, p, projection)) shape.a = projection;
    } else if (FocusOnRay(start.a, start.c, p, projection)) {
        shape.c = projection;
    }
}

std::pair<CPoint, CPoint> FocusRules::ClipPerpendicular(FocusPoint p, FocusPoint q, FocusPoint m, const CRect& rect)
{
    const auto whole = [](double x, double y) { return CPoint(LONG(std::lround(x)), LONG(std::lround(y))); };
    // Both axis-parallel cases must leave before the slope below, which would divide by zero for
    // either.
    if (p.x == q.x) return {whole(rect.left, m.y), whole(rect.right, m.y)};
    if (p.y == q.y) return {whole(m.x, rect.top), whole(m.x, rect.bottom)};
    const double k = -1 / ((q.y - p.y) / (q.x - p.x)), c = m.y - k * m.x;
    const auto end = [&](double x) {
        // An end above or below the rectangle slides along the line to that edge. For the axis (0,
        // 0)-(10, 10), m = (5, 5) and a square from 0 to 100, k = -1 and c = 10: the left end is
        // (0, 10), and the right end moves from (100, -90) to (10, 0).
        double y = k * x + c;
        if (y < rect.top) y = rect.top, x = (y - c) / k;
        else if (y > rect.bottom) y = rect.bottom, x = (y - c) / k;
        return whole(x, y);
    };
    return {end(rect.left), end(rect.right)};
}
