/*
 * Evaluates cubic segments and turns a path of lines and cubics into an integer polyline. The path
 * keeps one shared point list, and a segment records only the index of its start, which is also
 * the end of the segment before it. Flattening walks the segments in order, lets each cubic append
 * its own samples, and rounds once the whole path is sampled.
 */
#include "platform/geom2d/O2DCurve.h"

#include <algorithm>
#include <cmath>

O2DDblPoint O2DParametricBezier::PointAt(double t) const
{
    const double u = 1 - t;
    return m_p[0] * (u * u * u) + m_p[1] * (3 * u * u * t) + m_p[2] * (3 * u * t * t) + m_p[3] * (t * t * t);
}

O2DDblPoint O2DParametricBezier::TangentAt(double t) const
{
    const double u = 1 - t;
    return (m_p[1] - m_p[0]) * (3 * u * u) + (m_p[2] - m_p[1]) * (6 * u * t) + (m_p[3] - m_p[2]) * (3 * t * t);
}

void O2DParametricBezier::Flatten(std::vector<O2DDblPoint>& out, double tolerance) const
{
    // The control polygon bounds the second differences; enough steps keep the chord error
    // (at most 1/8 of the second difference per step squared) within the tolerance.
    const O2DDblPoint d1 = m_p[0] - m_p[1] * 2 + m_p[2];
    const O2DDblPoint d2 = m_p[1] - m_p[2] * 2 + m_p[3];
    const double dd = 6 * std::max(std::hypot(d1.x, d1.y), std::hypot(d2.x, d2.y));
    // With a longer second difference of 12, dd is 72; at tolerance 0.25 that gives sqrt(72 / 2) =
    // 6 steps.
    const double steps = std::ceil(std::sqrt(dd / (8 * std::max(tolerance, 1e-6))));
    // At least one step, so that a straight cubic (dd of 0) still appends its end point.
    const int n = int(std::clamp(steps, 1.0, 1000.0));
    for (int i = 1; i <= n; ++i) out.push_back(PointAt(double(i) / n));
}

void O2DDblCurve::LineTo(O2DDblPoint p)
{
    // The index is taken before the push, while the last point is still the segment's start.
    m_segments.push_back({Kind::Line, m_points.size() - 1});
    m_points.push_back(p);
}

void O2DDblCurve::CubicTo(O2DDblPoint c1, O2DDblPoint c2, O2DDblPoint end)
{
    m_segments.push_back({Kind::Cubic, m_points.size() - 1});
    m_points.insert(m_points.end(), {c1, c2, end});
}

O2DArrayPoint O2DDblCurve::Flatten(double tolerance) const
{
    std::vector<O2DDblPoint> flat{m_points.front()};
    for (const Segment& s : m_segments) {
        const O2DDblPoint* p = &m_points[s.firstPoint];
        if (s.kind == Kind::Line)
            flat.push_back(p[1]);
        else
            O2DParametricBezier(p[0], p[1], p[2], p[3]).Flatten(flat, tolerance);
    }
    O2DArrayPoint result;
    for (const O2DDblPoint& p : flat) {
        const CPoint q = p.Round();
        if (result.empty() || result.back() != q) result.push_back(q);
    }
    return result;
}
