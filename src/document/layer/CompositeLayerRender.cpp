// A group layer compositing its children: straight into the target (pass-through) or
// through a temporary layer that takes the group's opacity, blend mode and mask (isolated).
#include "src/document/layer/CompositeLayer.h"

#include "src/document/layer/LayerBlend.h"
#include "src/document/layer/LayerDocument.h"
#include "src/util/region/Region.h"

using namespace LayerBlend;

namespace {

// Children that draw on their own: visible and not clipped (a clipped child is drawn by the
// layer it is clipped to).
bool DrawsOnItsOwn(const CLayer& child)
{
    return child.IsVisible() && !child.GetClipToLayerBelow();
}
} // namespace

bool CCompositeLayer::IsPassThrough() const
{
    // A mask that is switched off does not force isolation.
    if (GetBlendMode() != BlendMode::Normal || GetOpacity() != 100 || (IsMaskEnabled() && GetMask())) return false;
    // Such a child acts on what lies beneath it. Drawn straight into the target it would also
    // reach the picture below the group; isolation confines it to the group's own children. A
    // child's opacity does not matter here.
    for (const auto& child : m_children)
        if (child->IsVisible() && (child->GetBlendMode() != BlendMode::Normal || child->IsAdjustmentLayer()))
            return false;
    return true;
}

void CCompositeLayer::RenderRectInto(int x, int y, int width, int height, CLayer& target, int sourceX, int sourceY)
{
    for (const auto& child : m_children)
        if (DrawsOnItsOwn(*child)) child->RenderRectInto(x, y, width, height, target, sourceX, sourceY);
}

void CCompositeLayer::RenderIntoLayer(CLayer& target)
{
    RenderInto(target, O2DLtGeneral(), true);
}

void CCompositeLayer::RenderIntoInsideRegion(CLayer& target, const CRegion& region)
{
    for (const auto& child : m_children)
        if (child->IsVisible()) child->RenderIntoInsideRegion(target, region);
}

void CCompositeLayer::RenderInto(CLayer& target, const O2DLtBase& transform, bool withAttachment)
{
    if (!target.GetBitmap() || m_children.empty()) return;
    if (IsPassThrough()) {
        for (const auto& child : m_children)
            if (DrawsOnItsOwn(*child)) child->RenderInto(target, transform, true);
        return;
    }
    const ILayerDocument* document = GetDocument();
    // The document supplies the colour mode and depth of the temporary layer, so an isolated group
    // without one draws nothing, while a pass-through group does not need it.
    if (!document) return;
    const CRect bounds = target.GetBounds();
    CLayer isolated;
    if (!isolated.CreateBitmap(bounds.Size(), document->GetColourMode(), document->GetBitsPerChannel(), true)) return;
    // Placed at the target's corner, the temporary layer covers the same area, and the children
    // can be drawn with the same transform as for the target.
    isolated.MoveTo(bounds.TopLeft());
    isolated.SetOpacity(unsigned(GetOpacity()));
    isolated.SetBlendMode(GetBlendMode());
    // For this mode the children are drawn over a copy of the target's pixels instead of over the
    // new bitmap alone.
    if (GetBlendMode() == BlendMode::Crossfade)
        isolated.CopyRectFromLayer(bounds.left, bounds.top, bounds.Width(), bounds.Height(), target, bounds.left,
                                   bounds.top);
    for (const auto& child : m_children)
        if (DrawsOnItsOwn(*child)) child->RenderInto(isolated, transform, true);
    if (const CRegion* mask = GetMask(); mask && IsMaskEnabled()) {
        auto region = std::make_unique<CRegion>(mask->GetBitDepth());
        // The rectangle is moved to the origin because the mask is resampled into target pixels: a
        // 200 by 100 target at (10, 20) asks for (0, 0)-(200, 100). Attaching the result at the
        // target's corner puts it back in place.
        Kernel::CPtr<LockedBitmap> values =
            MaskInTargetSpace(*mask, OffsetTransform(target, transform, *mask), bounds - bounds.TopLeft());
        if (!values) return;
        region->AttachBitmap(bounds.TopLeft(), values.get());
        region->SetDefaultValue(mask->GetDefaultValue());
        // The attachment goes into the temporary region before that is handed over, so its effect
        // on the mask is part of this composite.
        if (withAttachment && GetAttachment()) GetAttachment()->RenderIntoRegion(*region, transform);
        isolated.SetMask(std::move(region));
    }
    // Opacity, mode and mask act once, on the finished composite. With the group at 50 percent,
    // overlapping opaque children therefore do not show through one another, as they would if each
    // were faded by itself.
    isolated.RenderIntoLayer(target);
}
