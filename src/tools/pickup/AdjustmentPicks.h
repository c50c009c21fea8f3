#pragma once
// What a picked colour does to an adjustment's parameters when no dialog takes it: the black
// or white point of a curves or levels adjustment, a knot on one tone curve, or the centre of
// a hue range. Colours are 0xAABBGGRR; each call answers whether it changed anything.
#include "platform/win/WinTypes.h"

class CCurvesParams;
class CFilterParams;
class CHSLParams;

namespace Kernel {
class CSpline;
}

namespace AdjustmentPicks {

// Moves a curve's two end knots to the levels a and b (0 to 255), keeping them in order with
// a gap of at least two levels; the knots' values stay.
void SetSplineEndKnots(Kernel::CSpline& curve, int a, int b);
// The red, green and blue curves (curves) or input levels (levels) of a black or white point
// pick; curves lose every other edit. False for other parameters.
bool PickEndPoint(CFilterParams& params, DWORD colour, bool blackPoint);
// A knot on the curve of the channel (0 master by luminance, 1 red, 2 green, 3 blue) at the
// picked tone, on the curve as it is; false for another channel.
bool AddCurveKnot(CCurvesParams& params, int channel, DWORD colour);
// Turns the hue range (0 master, 1 to 6 the colour ranges) so that its middle lies on the hue
// of the colour, keeping its widths; false for another range.
bool CentreHueRange(CHSLParams& params, int range, DWORD colour);

} // namespace AdjustmentPicks
