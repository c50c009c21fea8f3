#pragma once
// VirUVAffine: the drawing engine's affine map of six single-precision coefficients. A point
// (x, y) maps to (x * m11 + y * m21 + dx, x * m12 + y * m22 + dy). The descriptors' Transform
// takes one, and the gradient renderers use one to map target pixels into a unit square.
#include "platform/win/Geometry.h"

class VirUVAffine {
public:
    float m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;

    // The map sending (x0, y0) to a, (x1, y0) to b and (x0, y1) to c; false (map unchanged)
    // when x1 equals x0 or y1 equals y0.
    bool SetFromAxes(CPoint origin, int x1, int y1, CPoint a, CPoint b, CPoint c);
    // The inverse map; false (map unchanged) when the determinant is below 1e-10 in size.
    bool Invert();
    // The mapped point, each coordinate rounded half away from zero.
    CPoint Apply(CPoint p) const;
    // The bounding box of the four mapped corners.
    CRect TransformRect(const CRect& r) const;
};
