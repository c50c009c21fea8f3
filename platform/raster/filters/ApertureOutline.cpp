/*
 * Builds a closed polygon or bent-edged outline around the origin and measures how far it lies
 * from there in a given direction. Build turns one vertex step by step and joins each pair by a
 * chord or by an arc, whose centre CircumCentre finds. Reach then walks neighbouring pairs of the
 * finished list, so the points must stay in order, with the closing point present. Nothing is kept
 * between calls.
 */
#include "platform/raster/filters/ApertureOutline.h"

#include <algorithm>
#include <cmath>

namespace {

// With y growing downwards, a positive angle turns clockwise on screen.
AperturePoint ApRotate(AperturePoint p, AperturePoint about, double radians)
{
    const double c = std::cos(radians), s = std::sin(radians);
    const double x = p.x - about.x, y = p.y - about.y;
    return {about.x + x * c - y * s, about.y + x * s + y * c};
}

// The bent edge from p1 to p2 (p1 already in the outline): kArcSteps points ending at p2.
void ApAppendBladeArc(std::vector<AperturePoint>& outline, AperturePoint p1, AperturePoint p2, double radius,
                      int curvature)
{
    const AperturePoint m{(p1.x + p2.x) / 2, (p1.y + p2.y) / 2};
    const double h = std::hypot(m.x, m.y);
    // The edge's middle moves from the chord's distance h towards the circle: with radius 100, h
    // 80 and curvature 50 it lies at 90.
    const double x = curvature * (radius - h) / 100 + h;
    // When h is 0, as with two blades, the middle has no outward direction and the edge stays
    // straight.
    const AperturePoint q = h > 0 ? AperturePoint{m.x * x / h, m.y * x / h} : m;
    const std::optional<AperturePoint> o = ApertureOutline::CircumCentre(p1, q, p2);
    if (!o) {
        // A straight edge: the same number of points along the chord.
        for (int i = 1; i <= ApertureOutline::kArcSteps; ++i) {
            const double f = double(i) / ApertureOutline::kArcSteps;
            outline.push_back({p1.x + f * (p2.x - p1.x), p1.y + f * (p2.y - p1.y)});
        }
        return;
    }
    const double ux = p1.x - o->x, uy = p1.y - o->y, vx = p2.x - o->x, vy = p2.y - o->y;
    const double cosine = (ux * vx + uy * vy) / (std::hypot(ux, uy) * std::hypot(vx, vy));
    // Rounding can push the cosine just past 1, where acos would give NaN.
    const double beta = std::acos(std::clamp(cosine, -1.0, 1.0));
    for (int i = 1; i < ApertureOutline::kArcSteps; ++i)
        outline.push_back(ApRotate(p1, *o, i * beta / ApertureOutline::kArcSteps));
    // The exact end point is stored, not a rotated one, so the next edge starts where this one
    // stops.
    outline.push_back(p2);
}

} // namespace

std::optional<AperturePoint> ApertureOutline::CircumCentre(AperturePoint a, AperturePoint b, AperturePoint c)
{
    const double d = 2 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
    const double scale = std::max({std::fabs(a.x), std::fabs(a.y), std::fabs(b.x), std::fabs(b.y), std::fabs(c.x),
                                   std::fabs(c.y), 1.0});
    // The determinant grows with the square of the coordinates, and so does the tolerance: for
    // coordinates up to 100 it is 1e-5.
    if (std::fabs(d) <= 1e-9 * scale * scale) return std::nullopt;
    const double a2 = a.x * a.x + a.y * a.y, b2 = b.x * b.x + b.y * b.y, c2 = c.x * c.x + c.y * c.y;
    return AperturePoint{(a2 * (b.y - c.y) + b2 * (c.y - a.y) + c2 * (a.y - b.y)) / d,
                         (a2 * (c.x - b.x) + b2 * (a.x - c.x) + c2 * (b.x - a.x)) / d};
}

// Six blades give 7 points when straight and 61 when bent; fewer than one blade gives an empty
// outline.
std::vector<AperturePoint> ApertureOutline::Build(double radius, int blades, int curvature, double angle)
{
    std::vector<AperturePoint> outline;
    if (blades < 1) return outline;
    const double step = 6.28318 / blades;
    AperturePoint vertex{0, -radius};
    if (angle != 0) vertex = ApRotate(vertex, {}, angle);
    const AperturePoint first = vertex;
    outline.push_back(first);
    for (int i = 1; i < blades; ++i) {
        const AperturePoint next = ApRotate(vertex, {}, step);
        if (curvature == 0) outline.push_back(next);
        else ApAppendBladeArc(outline, vertex, next, radius, curvature);
        vertex = next;
    }
    if (curvature == 0) outline.push_back(first);
    else ApAppendBladeArc(outline, vertex, ApRotate(vertex, {}, step), radius, curvature);
    return outline;
}

double ApertureOutline::Reach(const std::vector<AperturePoint>& outline, double dx, double dy)
{
    const double length = std::hypot(dx, dy);
    if (length == 0) return 0;
    // With unit length, t below is a distance in the outline's own units.
    dx /= length;
    dy /= length;
    // The nearest crossing of the ray from (0, 0) with an edge of the outline.
    double nearest = 0;
    bool found = false;
    for (size_t i = 0; i + 1 < outline.size(); ++i) {
        const AperturePoint p = outline[i], q = outline[i + 1];
        const double ex = q.x - p.x, ey = q.y - p.y;
        const double denominator = dx * ey - dy * ex;
        if (denominator == 0) continue;
        const double t = (p.x * ey - p.y * ex) / denominator; // along the ray
        const double u = (p.x * dy - p.y * dx) / denominator; // along the edge
        // The slack on u keeps a ray through a vertex from slipping between its two edges.
        if (t < 0 || u < -1e-12 || u > 1 + 1e-12) continue;
        if (!found || t < nearest) nearest = t;
        found = true;
    }
    return found ? nearest : 0;
}
