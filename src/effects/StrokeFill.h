#pragma once
// What a stroke is painted with besides a plain colour: a gradient laid over the layer
// (linear, radial, angle, square, or across the stroke's band) or a tiled pattern. Positions
// are worked out from the layer's bounds in effects coordinates, never from the part being
// rendered, so that a render in tiles equals one of the whole.
#include "platform/win/Geometry.h"
#include "platform/win/WinTypes.h"

#include <vector>

class CArchive;
class IClassProperty;
namespace Kernel {
class CBaseBitmap;
}

// A pattern the stroke tiles: pixels 0xAARRGGBB, row after row from the top.
struct CStrokePattern {
    static constexpr int kMostSide = 4096;
    int width = 0;
    int height = 0;
    std::vector<DWORD> pixels;

    bool operator==(const CStrokePattern&) const = default;
    bool IsEmpty() const { return pixels.empty(); }
    // From a 32-bit bitmap with alpha (BGR or RGB order); empty for any other or one larger
    // than kMostSide on a side.
    static CStrokePattern FromBitmap(const Kernel::CBaseBitmap& bitmap);
    DWORD At(int x, int y) const;

    // Width, height, then the pixels; a size out of range or pixels beyond the data are
    // refused with the archive's exception.
    void Serialize(CArchive& ar);
    // "Width", "Height" and the blob "Pixels" (the pixels as bytes); false, and nothing changed, for a
    // size out of range or bytes that do not match it.
    void GetProperties(IClassProperty& list) const;
    bool SetProperties(const IClassProperty& list);
};

// Where a stroke fill samples its gradient or pattern.
struct CStrokeFillPlace {
    enum Type { Solid = 0, Linear = 1, Radial = 2, Angle = 3, Square = 4, Contour = 5, Pattern = 6 };
    int type = Solid;
    double angle = 0.0; // radians, 0 to the right, counter-clockwise
    double scale = 1.0;
    bool reverse = false;
    CRect bounds; // the layer's, in effects coordinates

    // The gradient position 0..1 of the pixel centre (x, y); across is the place of the pixel
    // across the stroke's band, 0 at its inner side and 1 at its outer one (the contour fill).
    double GradientPosition(int x, int y, double across) const;
    // The pattern's pixel under (x, y): tiles from the bounds' top left, stretched by the scale.
    DWORD PatternPixel(const CStrokePattern& pattern, int x, int y) const;
};
