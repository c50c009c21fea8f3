#pragma once
// O2DStraightLine: the segment between two points, with y growing downwards.
#include "platform/geom2d/O2DTypes.h"

class O2DStraightLine {
public:
    O2DStraightLine(O2DDblPoint start, O2DDblPoint end) : m_start(start), m_end(end) {}

    // Whether the point lies within the tolerance of the segment (of its start when the
    // segment has no length).
    bool IsPointOnLine(O2DDblPoint point, double tolerance) const;
    // The direction from start to end in radians, 0 to 2π: 0 points right, π/2 down.
    double GetAngle() const;

private:
    O2DDblPoint m_start;
    O2DDblPoint m_end;
};
