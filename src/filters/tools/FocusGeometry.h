#pragma once
// The focus shape of the depth-of-field filter as its tool edits it, in document pixels: a
// centre C, an axis point A, a second axis point B (elliptical type) and the inner ratio t.
// The drag rules work from the shape at the start of the drag, so that a drag can go out and
// come back. A zero semi-axis or a zero start length leaves the shape unchanged.
#include "platform/win/Geometry.h"

struct FocusPoint {
    double x = 0, y = 0;
};

struct CFocusShape {
    enum Type { Linear = 0, Radial = 1, LayerMask = 2, Uniform = 3, TiltShift = 4, Elliptical = 5 };
    int type = Radial;
    FocusPoint c, a, b;
    double t = 0.5;
};

// Which keys are down during a drag step.
struct FocusKeys {
    bool ctrl = false, shift = false, alt = false;
};

namespace FocusRules {
// Line and ring drags keep at least this many document pixels from the fixed point.
constexpr double kMinimum = 10;

// The ring of the radial type dragged to P: A lies straight right of C at the distance to P.
void DragRing(CFocusShape& shape, FocusPoint p);
// An outer tilt-shift line dragged to P (mirror: the line through A'); the inner lines keep
// their distance from the centre while they can.
void DragTiltShiftOuter(CFocusShape& shape, const CFocusShape& start, FocusPoint p, bool mirror);
// An inner tilt-shift line dragged to P: t follows it, 0 to 1.
void DragTiltShiftInner(CFocusShape& shape, const CFocusShape& start, FocusPoint p, bool mirror);
// An outer handle of the ellipse dragged to P: axisB for B (else A), mirrored for A' or B'.
void DragEllipseAxis(CFocusShape& shape, const CFocusShape& start, CPoint p, bool axisB, bool mirrored,
                     FocusKeys keys);
// An inner handle of the ellipse dragged to P: t follows the distance and the ellipse turns
// towards the pointer, both semi-axes keeping their lengths.
void DragInnerEllipse(CFocusShape& shape, const CFocusShape& start, CPoint p, bool axisB, bool mirrored);
// A linear-gradient line dragged to P: the line through C (throughA false) or through A, kept
// kMinimum from the other end of the axis.
void DragLinearLine(CFocusShape& shape, const CFocusShape& start, FocusPoint p, bool throughA);
// The line through m perpendicular to the axis p-q, cut at the rectangle's edges.
std::pair<CPoint, CPoint> ClipPerpendicular(FocusPoint p, FocusPoint q, FocusPoint m, const CRect& rect);
} // namespace FocusRules
