#pragma once
// Where axis-parallel lines go under a transform whose linear part maps each axis onto itself
// (scales and flips) or onto the other (quarter turns), within rounding noise: such transforms
// keep horizontal and vertical lines straight across.
#include <optional>

class O2DLtBase;

struct AxisLineMap {
    // Horizontal lines become vertical ones and the other way round (a quarter turn).
    bool swapped = false;
    // A horizontal line at y goes to y * horizontalFactor + horizontalOffset (an x when the
    // axes swap); a vertical line at x to x * verticalFactor + verticalOffset.
    double horizontalFactor = 1, horizontalOffset = 0;
    double verticalFactor = 1, verticalOffset = 0;
};

// Nothing for a transform that turns lines off the axes or flattens the plane.
std::optional<AxisLineMap> AxisLineMapOf(const O2DLtBase& transform);
