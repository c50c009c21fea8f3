/*
 * Measures a segment by projecting onto it and by taking the arctangent of the difference between
 * its ends.
 */
#include "platform/geom2d/O2DStraightLine.h"

#include "platform/geom2d/O2DGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

bool O2DStraightLine::IsPointOnLine(O2DDblPoint point, double tolerance) const
{
    const double dx = m_end.x - m_start.x, dy = m_end.y - m_start.y;
    const double lengthSquared = dx * dx + dy * dy;
    double t = 0.0;
    // Clamping keeps the nearest point on the segment: from (0, 0) to (10, 0), the point (13, 4)
    // gives t = 1.3, cut to 1, so the distance is 5.
    if (lengthSquared > 0.0) t = std::clamp(((point.x - m_start.x) * dx + (point.y - m_start.y) * dy) / lengthSquared, 0.0, 1.0);
    const O2DDblPoint nearest(m_start.x + t * dx, m_start.y + t * dy);
    return O2DGeometry::CalcDist(point, nearest) <= tolerance;
}

double O2DStraightLine::GetAngle() const
{
    const double angle = std::atan2(m_end.y - m_start.y, m_end.x - m_start.x);
    // atan2 answers -π to π; straight up on screen comes out as -π/2 and becomes 3π/2.
    return angle < 0.0 ? angle + 2.0 * std::numbers::pi : angle;
}
