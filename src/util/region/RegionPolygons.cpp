// Regions made from polygons and outlines whose points are in 1/divisor pixel units.
#include "src/util/region/Region.h"

#include "src/util/intensity/IPolygon.h"

namespace {
// Supersampling factor of antialiased fills.
constexpr int kAntialiasFactor = 8;

// Replaces the region's bitmap with the filled polygons; counts splits points into consecutive
// polygons. The mask is only as large as the points' box in pixels, so the shapes are drawn
// shifted to (0, 0) and the region is then moved back by the same amount.
bool FillPolygons(CRegion& region, const O2DArrayPoint& points, const std::vector<int>& counts, int fillRule,
                  bool antialias, int divisor, int bitDepth)
{
    if (divisor <= 0 || points.empty()) return false;
    // Span ends are inclusive, so the mask reaches one point unit past the largest point.
    CRect box = points.GetBBox();
    box.right += 1;
    box.bottom += 1;
    const O2DLtScale toPixels(1.0 / divisor);
    const CRect area = toPixels.ApplyToMaxRect(box);
    if (!region.SetBitDepth(bitDepth)) return false;
    Kernel::CPtr<LockedBitmap> mask = CRegion::NewMaskBitmap(area.Width(), area.Height(), 0, bitDepth);
    if (!mask) return false;
    // Scale first, then shift: area is already in whole pixels, so the opposite order would scale
    // the shift too.
    O2DLtGeneral transform = toPixels;
    transform += O2DLtTranslate(-area.left, -area.top);
    CIPolygon polygon;
    polygon.SetFillRule(fillRule);
    polygon.RasterisePolygons(mask.get(), points.data(), counts.data(), int(counts.size()), transform,
                              antialias ? kAntialiasFactor : 1);
    region.SetBitmap(mask.get());
    region.Offset(area.TopLeft());
    region.InvalidateEdges();
    return true;
}
} // namespace

bool CRegion::SetFromPolygon(const O2DArrayPoint& points, int fillRule, bool antialias, int divisor, int bitDepth)
{
    return FillPolygons(*this, points, {int(points.size())}, fillRule, antialias, divisor, bitDepth);
}

bool CRegion::SetFromPolyPolygon(const O2DPolyPolygon& element, int fillRule, bool antialias, int divisor,
                                 int bitDepth)
{
    return FillPolygons(*this, element.GetPoints(), element.GetCounts(), fillRule, antialias, divisor, bitDepth);
}

bool CRegion::SetFromOutline(const O2DOutline& outline, int fillRule, bool antialias, int divisor, int bitDepth)
{
    if (outline.IsEmpty()) return true;
    // The first element replaces what the region held and the later ones are added to it, so the
    // fill rule applies inside one element and not between them. An empty outline leaves the
    // region as it was.
    if (!SetFromPolyPolygon(outline.GetAt(0), fillRule, antialias, divisor, bitDepth)) return false;
    for (int i = 1; i < outline.GetSize(); ++i) {
        // The fill sets bitDepth on element, so the 8 given here does not last.
        CRegion element(8);
        if (!element.SetFromPolyPolygon(outline.GetAt(i), fillRule, antialias, divisor, bitDepth)) return false;
        if (!Combine(element, Add)) return false;
    }
    return true;
}
