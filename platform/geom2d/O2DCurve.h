#pragma once
// Real-valued curves: O2DParametricBezier evaluates one cubic Bézier segment; O2DDblCurve is
// a path of line and cubic segments from a start point, flattened into integer points.
#include "platform/geom2d/O2DOutline.h"
#include "platform/geom2d/O2DTypes.h"

#include <vector>

class O2DParametricBezier {
public:
    O2DParametricBezier(O2DDblPoint p0, O2DDblPoint p1, O2DDblPoint p2, O2DDblPoint p3) : m_p{p0, p1, p2, p3} {}
    // The point at parameter t in [0, 1].
    O2DDblPoint PointAt(double t) const;
    // The tangent (first derivative) at t.
    O2DDblPoint TangentAt(double t) const;
    // Appends points along the segment (not its start) so that no chord strays more than
    // tolerance from the curve.
    void Flatten(std::vector<O2DDblPoint>& out, double tolerance) const;

private:
    O2DDblPoint m_p[4];
};

class O2DDblCurve {
public:
    explicit O2DDblCurve(O2DDblPoint start = {}) { m_points.push_back(start); }
    void LineTo(O2DDblPoint p);
    void CubicTo(O2DDblPoint c1, O2DDblPoint c2, O2DDblPoint end);
    bool IsClosed() const { return m_points.size() > 1 && m_points.front() == m_points.back(); }
    int GetSegmentCount() const { return int(m_segments.size()); }
    // The curve as a polyline of points rounded to integers (consecutive duplicates dropped).
    O2DArrayPoint Flatten(double tolerance = 0.25) const;

private:
    enum class Kind { Line, Cubic };
    struct Segment {
        Kind kind;
        size_t firstPoint; // index of the segment's start in m_points
    };
    std::vector<O2DDblPoint> m_points;
    std::vector<Segment> m_segments;
};
