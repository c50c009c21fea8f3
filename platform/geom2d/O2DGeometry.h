#pragma once
// Geometric queries on outlines and points.
#include "platform/geom2d/O2DCurve.h"
#include "platform/geom2d/O2DOutline.h"
#include "platform/geom2d/O2DTypes.h"

#include <cstdint>

namespace O2DGeometry {

// True when the point lies inside the outline: with nonZero the winding rule decides, else
// the even-odd rule, over all polygons of all elements together.
bool IsPointInRegion(O2DDblPoint point, const O2DOutline& outline, bool nonZero);

// The distance between two points.
double CalcDist(O2DDblPoint a, O2DDblPoint b);

// Copies the trail without redundant points (closer than minDistance to the point kept
// before, or on the straight line through the two kept before) and answers how many remain;
// source and dest may be the same. Types, when given, follow their points.
int Clean(const CPoint* source, CPoint* dest, int count, int reserved, int minDistance, std::uint16_t* types);

// Fits cubic segments through the trail within tolerance (in the trail's units), splitting
// at corners sharper than cornerAngle degrees and using at most maxSegments segments per
// run; the tangents, when given, fix the directions at the ends. False for fewer than two
// distinct points.
bool FitCurve(O2DCurve& curve, const O2DArrayPoint& trail, bool closed, int tolerance, int reserved1,
              int cornerAngle, int reserved2, int reserved3, int maxSegments, const O2DDblPoint* startTangent,
              const O2DDblPoint* endTangent);

} // namespace O2DGeometry
