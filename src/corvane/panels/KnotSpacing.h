#pragma once
// Keeps the knots of a tone curve at least two levels of 255 apart inside 0 to 255: levels
// that come too close are pushed forward, then backward, pass after pass. A channel has room
// for 128 knots that way; with more the passes cannot settle, so they stop after as many
// passes as there are knots, and every level is kept inside 0 to 255.
#include "platform/kernel/Spline.h"

namespace OndixCorvane {

// The most knots a curve of the panel holds.
constexpr int kMaxCurveKnots = 128;
// The top level, and the least distance between two knots' levels.
constexpr int kCurveTop = 255;
constexpr int kKnotGap = 2;

// A knot's x as a level of 0 to 255, rounded down.
int KnotLevel(double x);
// Spaces the knots of the curve and recomputes it.
void SpaceKnots(Kernel::CSpline& curve);

} // namespace OndixCorvane
