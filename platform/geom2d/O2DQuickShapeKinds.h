#pragma once
// The table of quick-shape kinds: number, name, parameters and the outline maker, which
// draws the shape into the unit square (y down) with the given parameter values.
#include "platform/geom2d/O2DQuickShape.h"
#include "platform/geom2d/O2DTypes.h"

#include <vector>

namespace QuickShapeKinds {

using Contour = std::vector<O2DDblPoint>;
// Contours filled together by the even-odd rule.
using Element = std::vector<Contour>;
// Elements added together.
using Shape = std::vector<Element>;

struct ParamDef {
    int minimum;
    int maximum;
    int value;
    int edge;
};

struct KindDef {
    int kind;
    const char* name;
    std::vector<ParamDef> params;
    // Values (one per parameter, in range) and the number of steps for a full circle.
    Shape (*make)(const std::vector<int>& values, int steps);
};

// The definition of a kind, or null.
const KindDef* Find(int kind);
const std::vector<int>& Numbers();

} // namespace QuickShapeKinds
