#pragma once
// What a stroke is painted with besides a plain colour: a gradient laid over the layer
// (linear, radial, angle, square, or across the stroke's band) or a tiled pattern. Positions
// are worked out from the layer's bounds in effects coordinates, never from the part being
// rendered, so that a render in tiles equals one of the whole.
#include "platform/win/Geometry.h"
#include "platform/win/WinTypes.h"
#include "src/effects/FXTextureBitmap.h"

// Where a stroke fill samples its gradient or pattern; what every pixel shares (the centre,
// the half sizes, the angle's cosine and sine) is worked out once.
class CStrokeFillPlace {
public:
    enum Type { Solid = 0, Linear = 1, Radial = 2, Angle = 3, Square = 4, Contour = 5, Pattern = 6 };
    // angle: radians, 0 to the right, counter-clockwise; bounds: the layer's, in effects coordinates.
    CStrokeFillPlace(int type, double angle, double scale, bool reverse, const CRect& bounds);

    // The gradient position 0..1 of the pixel centre (x, y); across is the place of the pixel
    // across the stroke's band, 0 at its inner side and 1 at its outer one (the contour fill).
    double GradientPosition(int x, int y, double across) const;
    // The pattern's pixel under (x, y): tiles from the bounds' top left, stretched by the scale.
    DWORD PatternPixel(const CFXTextureBitmap& pattern, int x, int y) const;

private:
    int m_type;
    double m_angle, m_scale;
    bool m_reverse;
    CRect m_bounds;
    double m_cx, m_cy, m_cos, m_sin, m_halfW, m_halfH;
};
