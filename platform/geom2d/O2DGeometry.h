#pragma once
// Geometric queries on outlines and points.
#include "platform/geom2d/O2DOutline.h"
#include "platform/geom2d/O2DTypes.h"

namespace O2DGeometry {

// True when the point lies inside the outline: with nonZero the winding rule decides, else
// the even-odd rule, over all polygons of all elements together.
bool IsPointInRegion(O2DDblPoint point, const O2DOutline& outline, bool nonZero);

// The distance between two points.
double CalcDist(O2DDblPoint a, O2DDblPoint b);

} // namespace O2DGeometry
