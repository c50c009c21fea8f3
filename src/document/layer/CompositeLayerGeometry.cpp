// Where a group layer is: everything it does to its place goes to its children and its mask.
#include "src/document/layer/CompositeLayer.h"

#include "src/util/region/Region.h"

CRect CCompositeLayer::GetBounds() const
{
    CRect bounds;
    // The union skips empty rectangles, so a child without an area does not stretch the bounds to
    // the origin.
    for (const auto& child : m_children) bounds |= child->GetBounds();
    return bounds;
}

CRect CCompositeLayer::GetContentBounds(int plane, bool withEffects) const
{
    CRect bounds;
    for (const auto& child : m_children) bounds |= child->GetContentBounds(plane, withEffects);
    return bounds;
}

void CCompositeLayer::Offset(CPoint distance)
{
    for (const auto& child : m_children) child->Offset(distance);
    if (CRegion* mask = GetMask()) mask->Offset(distance);
}

bool CCompositeLayer::Transform(const O2DLtBase& transform, bool parentSpace)
{
    // A failure partway leaves the earlier children transformed and the mask untouched; nothing is
    // rolled back.
    for (const auto& child : m_children)
        if (!child->Transform(transform, parentSpace)) return false;
    if (CRegion* mask = GetMask()) mask->Transform(transform, parentSpace);
    return true;
}

bool CCompositeLayer::ConvertFormat(int colourMode, int bitsPerChannel)
{
    for (const auto& child : m_children)
        if (!child->ConvertFormat(colourMode, bitsPerChannel)) return false;
    CRegion* mask = GetMask();
    return !mask || mask->SetBitDepth(bitsPerChannel);
}

void CCompositeLayer::Crop(const CRect& rect, bool cut)
{
    for (const auto& child : m_children) child->Crop(rect, cut);
    if (CRegion* mask = GetMask()) {
        // Cutting trims the mask where it lies. Otherwise the mask moves so that the rectangle's
        // corner becomes the origin: a corner at (30, 20) shifts it by (-30, -20).
        if (cut) mask->ClipToRect(rect);
        else mask->Offset(-rect.TopLeft());
    }
    InvalidateContentBounds();
}

void CCompositeLayer::MoveTo(CPoint topLeft)
{
    // The distance is taken once, before the loop, because the position is derived from the
    // children and changes as they move. Bounds starting at (15, 40) sent to (10, 50) give (-5,
    // 10).
    const CPoint distance = topLeft - CSize(GetPosition().x, GetPosition().y);
    for (const auto& child : m_children) child->Offset(distance);
}
