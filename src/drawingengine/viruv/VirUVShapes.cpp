/*
 * Places, converts and compares the two to four control points of a gradient and hands them to the
 * span renderer of their shape. The shape decides through Count() how many of the four slots are
 * in use, and the conversions, the transform, the archive form and the comparison go no further
 * than that. The shape therefore has to be set before points are loaded or converted.
 */
#include "src/drawingengine/viruv/VirUVShapes.h"

#include "platform/afx/Archive.h"
#include "src/drawingengine/viruv/VirUVAffine.h"
#include "src/drawingengine/viruv/VirUVFractal.h"
#include "src/drawingengine/viruv/VirUVSpans.h"

#include <algorithm>
#include <cstdint>

int VirUVControlPoints::Count() const
{
    switch (shape) {
    case VirUVShape::Linear:
    case VirUVShape::Radial:
    case VirUVShape::Conical: return 2;
    case VirUVShape::FourColour:
    case VirUVShape::FourColourGrid: return 4;
    default: return 3;
    }
}

void VirUVControlPoints::SetDefault(const CRect& r)
{
    const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    switch (shape) {
    // Assigning a shorter list resets the remaining slots too, so no point of an earlier shape
    // lingers in them.
    case VirUVShape::Linear: p = {CPoint(r.left, cy), CPoint(r.right, cy)}; break;
    case VirUVShape::Radial:
    case VirUVShape::Conical: p = {CPoint(cx, cy), CPoint(r.right, cy)}; break;
    case VirUVShape::FourColour:
        p = {CPoint(r.left, r.bottom), CPoint(r.left, r.top), CPoint(r.right, r.top), CPoint(r.right, r.bottom)};
        break;
    case VirUVShape::FourColourGrid:
        p = {CPoint(r.left, r.bottom), CPoint(r.right, r.bottom), CPoint(r.left, r.top), CPoint(r.right, r.top)};
        break;
    case VirUVShape::ThreeColour: p = {CPoint(r.left, r.bottom), CPoint(r.right, r.bottom), CPoint(r.left, r.top)}; break;
    default: p = {CPoint(cx, cy), CPoint(r.right, cy), CPoint(cx, r.top)}; break;
    }
}

// Works in 64 bits so that the product with 1000 cannot overflow. In a rectangle from 100 to 500,
// x = 250 becomes 150 * 1000 / 400 = 375.
void VirUVControlPoints::ToRelative(const CRect& r)
{
    const std::int64_t w = std::int64_t(r.right) - r.left, h = std::int64_t(r.bottom) - r.top;
    if (w == 0 || h == 0) return;
    for (int i = 0; i < Count(); ++i)
        p[i] = CPoint(int((std::int64_t(p[i].x) - r.left) * 1000 / w), int((std::int64_t(p[i].y) - r.top) * 1000 / h));
}

// The inverse of ToRelative up to truncation: an offset of 100 in a width of 300 is stored as 333
// and comes back as 99.
void VirUVControlPoints::ToAbsolute(const CRect& r)
{
    const std::int64_t w = std::int64_t(r.right) - r.left, h = std::int64_t(r.bottom) - r.top;
    for (int i = 0; i < Count(); ++i)
        p[i] = CPoint(int(r.left + w * p[i].x / 1000), int(r.top + h * p[i].y / 1000));
}

void VirUVControlPoints::Transform(const VirUVAffine& map)
{
    for (int i = 0; i < Count(); ++i) p[i] = map.Apply(p[i]);
}

void VirUVControlPoints::TransformFractal(const VirUVAffine& map)
{
    // The check needs the transformed points, so the old ones are saved first and put back as a
    // whole when it fails.
    const std::array<CPoint, 4> before = p;
    Transform(map);
    if (!FractalAxesUsable(p[0], p[1], p[2])) p = before;
}

void VirUVControlPoints::GetThree(CPoint& first, CPoint& second, CPoint& third) const
{
    first = p[0];
    second = p[1];
    third = Count() == 2 ? p[0] : p[2];
}

// Ignoring the third point for two-point shapes lets the answer of GetThree be passed back
// unchanged. A fourth point is left as it was.
void VirUVControlPoints::SetThree(CPoint first, CPoint second, CPoint third)
{
    p[0] = first;
    p[1] = second;
    if (Count() > 2) p[2] = third;
}

// Neither the shape nor a count is written, so loading with another shape than the one stored
// would read the wrong number of bytes.
void VirUVControlPoints::Serialize(CArchive& ar)
{
    for (int i = 0; i < Count(); ++i) {
        if (ar.IsStoring()) ar << p[i];
        else ar >> p[i];
    }
}

bool VirUVControlPoints::operator==(const VirUVControlPoints& other) const
{
    // The shape is compared first, which makes this Count() valid for both sides; unused slots may
    // differ.
    return shape == other.shape && std::equal(p.begin(), p.begin() + Count(), other.p.begin());
}

VirUVControlPoints VirUVControlPoints::ForTarget(int width, int height) const
{
    const int w2 = width / 2, h2 = height / 2;
    VirUVControlPoints out = *this;
    switch (shape) {
    case VirUVShape::Linear: out.p = {CPoint(0, h2), CPoint(width, h2)}; break;
    // The edge point lies on the nearer border: a 200 by 100 target gives centre (100, 50) and
    // edge (100, 100), a radius of 50.
    case VirUVShape::Radial: out.p = {CPoint(w2, h2), height < width ? CPoint(w2, height) : CPoint(width, h2)}; break;
    case VirUVShape::Conical: out.p = {CPoint(w2, h2), CPoint(std::min(width, height) / 2, h2)}; break;
    case VirUVShape::FourColour:
    case VirUVShape::FourColourGrid:
    // The first point is the top left corner, with one axis along the top and the other down the
    // left side.
    case VirUVShape::ThreeColour: out.p = {CPoint(0, 0), CPoint(width, 0), CPoint(0, height)}; break;
    default: out.p = {CPoint(w2, h2), CPoint(width, h2), CPoint(w2, height)}; break;
    }
    return out;
}

void RenderShapeGradient(Kernel::CBaseBitmap& target, const VirUVControlPoints& points, const VirUVStops& stops,
                         bool mirrored)
{
    const auto& p = points.p;
    switch (points.shape) {
    case VirUVShape::Linear: VirUVSpans::RenderLinearGradient(target, p[0], p[1], stops); break;
    case VirUVShape::Radial: VirUVSpans::RenderRadialGradient(target, p[0], p[1], stops); break;
    case VirUVShape::Conical: VirUVSpans::RenderConicalGradient(target, p[0], p[1], stops); break;
    case VirUVShape::Ellipse: VirUVSpans::RenderEllipseGradient(target, p[0], p[1], p[2], stops); break;
    case VirUVShape::Square: VirUVSpans::RenderSquareGradient(target, p[0], p[1], p[2], stops); break;
    case VirUVShape::FourColour:
    case VirUVShape::FourColourGrid:
        // Three points fix the patch, as the fourth corner follows from the parallelogram. The
        // stops contribute their colours here, not their positions.
        VirUVSpans::RenderFourColour(target, p[0], p[1], p[2], stops.colours, mirrored);
        break;
    case VirUVShape::ThreeColour: VirUVSpans::RenderThreeColour(target, p[0], p[1], p[2], stops.colours, mirrored); break;
    case VirUVShape::Fractal: break;
    }
}
