#pragma once
// A curve in a panel's stored record: its knots as items with "X" and "Y", and its linear flag.
#include "platform/kernel/PropertyList.h"
#include "platform/kernel/Spline.h"

namespace OndixCorvane {

void WriteSplineKnots(IClassProperty& list, const Kernel::CSpline& curve);
// Reads up to maxKnots finite knots, held to 0..1; false (the curve unchanged) when fewer than
// two can be read.
bool ReadSplineKnots(const IClassProperty& list, Kernel::CSpline& curve, int maxKnots);

} // namespace OndixCorvane
