#pragma once
// Response curves: a curve over normalised pressure, x the pen's pressure and y what the tools
// get, both from 0 to 1, held as an O2DCurve in units of 1/10000. Curves run from x = 0 to
// x = 1 through on-curve points joined by cubic segments.
#include "platform/geom2d/O2DCurve.h"
#include "platform/geom2d/O2DTypes.h"

#include <memory>
#include <vector>

inline constexpr int kResponseCurveUnit = 10000;

// The curve unit nearest to a normalised value, halves upward.
int ToCurveUnits(double value);

// A curve through the on-curve points, each segment a cubic whose control points lie at a
// third and two thirds of the way, so that the segment is straight and read evenly along x.
std::unique_ptr<O2DCurve> MakeResponseCurve(const std::vector<O2DDblPoint>& nodes);
// The straight curve from (0, 0) to (1, 1).
std::unique_ptr<O2DCurve> MakeDiagonalCurve();

// Whether the curve is the straight diagonal from (0, 0) to (1, 1), which changes nothing.
bool IsIdentityCurve(const O2DCurve& curve);
