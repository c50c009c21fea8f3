#pragma once
// The control points that the gradient descriptors (fill, transparency and colour-curve
// kinds) share: how many a shape has, its default points in a rectangle, the per-mille
// conversion, the affine transform, the archive form and the points a render uses when the
// descriptor's own are not wanted.
#include "platform/kernel/BaseBitmap.h"
#include "platform/win/Geometry.h"

#include <array>

class CArchive;
class VirUVAffine;
struct VirUVStops;

// Shapes of the gradient kinds. The four-colour shape of the fills orders its default corners
// around the rectangle; that of the transparencies row by row.
enum class VirUVShape { Linear, Radial, Conical, Ellipse, Square, Fractal, FourColour, FourColourGrid, ThreeColour };

struct VirUVControlPoints {
    VirUVShape shape = VirUVShape::Linear;
    std::array<CPoint, 4> p{};

    int Count() const;
    // The shape's points placed in the rectangle.
    void SetDefault(const CRect& r);
    // Per-mille coordinates of the rectangle and back; a rectangle without width or height
    // leaves the points as they are.
    void ToRelative(const CRect& r);
    void ToAbsolute(const CRect& r);
    void Transform(const VirUVAffine& map);
    // As Transform, but a result whose axes the fractal texture cannot use keeps the old points.
    void TransformFractal(const VirUVAffine& map);
    // The first three points; two-point shapes answer their first point again as the third.
    void GetThree(CPoint& first, CPoint& second, CPoint& third) const;
    // The first two points, and the third when the shape has one.
    void SetThree(CPoint first, CPoint second, CPoint third);
    // Count() points of 8 bytes each (x then y).
    void Serialize(CArchive& ar);
    bool operator==(const VirUVControlPoints& other) const;
    // The points a render of a width by height target uses without its own points.
    VirUVControlPoints ForTarget(int width, int height) const;
};

// Renders the stops in the shape through the span renderers (linear to square kinds, and the
// patches with their mirrored flag); the fractal shape is not drawn here.
void RenderShapeGradient(Kernel::CBaseBitmap& target, const VirUVControlPoints& points, const VirUVStops& stops,
                         bool mirrored);
