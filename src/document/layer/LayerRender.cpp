// A layer compositing itself into another layer: by rectangle, through a transform, into
// regions and through a selection.
#include "src/document/layer/Layer.h"

#include "src/document/layer/LayerBlend.h"
#include "src/util/region/Region.h"

using namespace LayerBlend;

// The rectangle is in document coordinates and is cut to both layers. With active effects it isn't
// used: the whole target is passed on.
void CLayer::RenderRectInto(int x, int y, int width, int height, CLayer& target, int, int)
{
    if (!m_bitmap || !target.GetBitmap()) return;
    if (m_EffectsEnabled && IsAnyEffectEnabled()) {
        RenderWithEffectsInto(target);
        return;
    }
    const CRect rect = target.GetBounds() & GetBounds() & CRect(x, y, x + width, y + height);
    if (rect.IsRectEmpty()) return;
    // A layer that others are clipped to can't be blended directly, because its opacity and mode
    // must apply to the finished group.
    if (!IsClippingBase()) {
        BlendRect(*this, target, rect, OpacityByte(m_Opacity));
        return;
    }
    // The clipping group: this layer's pixels of the rectangle with the clipped layers painted
    // over them, then composited with this layer's settings.
    CLayer group;
    if (!group.CreateBitmapForRect(rect, m_bitmap->GetBitsPerPixel(), m_bitmap->GetColourOrder())) return;
    group.GetBitmap()->Clear(IsTransparent() ? 0x00FFFFFF : 0xFFFFFFFF);
    // Replaces the flag CreateBitmapForRect derived from the colour order, so that the group is as
    // transparent as this layer.
    group.SetStateFlag(3, IsTransparent());
    group.CopyRectFromLayer(rect.left, rect.top, rect.Width(), rect.Height(), *this, rect.left, rect.top);
    // The pixels were copied without these settings, which then apply once to the whole group: at
    // opacity 50, clipped layers are painted over full-strength pixels and the result goes in at
    // 50.
    group.m_Opacity = m_Opacity;
    group.m_BlendMode = m_BlendMode;
    group.m_InvertMaskWhenBlending = m_InvertMaskWhenBlending;
    if (m_BlendRanges.IsActive()) group.m_BlendRanges = m_BlendRanges;
    if (m_MaskEnabled && m_Mask) {
        // The mask is shared for the call: a region over the same bitmap at the same place.
        auto shared = std::make_unique<CRegion>(m_Mask->GetBitDepth());
        shared->AttachBitmap(m_Mask->GetTopLeft(), m_Mask->GetBitmap());
        shared->SetDefaultValue(m_Mask->GetDefaultValue());
        group.SetMask(std::move(shared));
    }
    RenderClippedLayersInto(group, O2DLtGeneral());
    group.RenderIntoLayer(target);
}

void CLayer::RenderIntoLayer(CLayer& target)
{
    const CRect bounds = target.GetBounds();
    const CPoint source = GetEffectsBounds().TopLeft();
    RenderRectInto(bounds.left, bounds.top, bounds.Width(), bounds.Height(), target, source.x, source.y);
}

// The transform leads from target to source coordinates, which is why its inverse is needed to
// find where this layer lands. A transform without an inverse draws nothing.
void CLayer::RenderInto(CLayer& target, const O2DLtBase& transform, bool withAttachment)
{
    O2DLtBase inverse;
    if (!m_bitmap || !target.GetBitmap() || !transform.GetInverse(inverse)) return;
    // Uses the effects bounds, so a layer whose effects alone reach the target isn't skipped.
    const CRect reach = inverse.ApplyToMaxRect(GetEffectsBounds()) & target.GetBounds();
    if (reach.IsRectEmpty()) return;
    if (withAttachment && m_attachment && !IsClippingBase()) {
        RenderWithAttachmentInto(target, transform, true);
    } else if (transform.IsIdentity()) {
        // RenderIntoLayer sorts out effects and clipping itself, so this test comes before those
        // two.
        RenderIntoLayer(target);
    } else if (m_EffectsEnabled && IsAnyEffectEnabled()) {
        RenderTransformedWithEffectsInto(target, transform);
    } else if (IsClippingBase()) {
        RenderClippingGroupInto(target, transform);
    } else {
        BlendTransformed(*this, target, transform, reach, OpacityByte(m_Opacity), !IsVectorLayer() || IsTextLayer());
    }
}

// The region's bitmap is wrapped as a layer at the region's own place, so the drawing lands
// directly in the region.
void CLayer::RenderRectIntoRegion(int x, int y, int width, int height, CRegion& region, int sourceX, int sourceY)
{
    if (!region.GetBitmap()) return;
    CBorrowedBitmapLayer layer(region.GetBitmap(), region.GetTopLeft(), true);
    RenderRectInto(x, y, width, height, layer.Get(), sourceX, sourceY);
}

void CLayer::RenderIntoRegion(CRegion& region, const O2DLtBase& transform)
{
    if (!region.GetBitmap()) return;
    CBorrowedBitmapLayer layer(region.GetBitmap(), region.GetTopLeft(), true);
    RenderInto(layer.Get(), transform, true);
}

// Renders into a duplicate of the target and then blends that back through the region, so the
// target's pixels outside the region's bounds stay untouched.
void CLayer::RenderIntoInsideRegion(CLayer& target, const CRegion& region)
{
    LockedBitmap* targetBitmap = target.GetBitmap();
    if (!m_bitmap || !targetBitmap || !region.GetBitmap()) return;
    std::unique_ptr<CLayer> copy = target.CopyRectToNewLayer(target.GetBounds());
    if (!copy) return;
    RenderIntoLayer(*copy);
    // The rectangle stays in document coordinates; mask, target and copy each subtract their own
    // top left below.
    const CRect rect = target.GetBounds() & copy->GetBounds() & region.GetBounds();
    if (rect.IsRectEmpty()) return;
    // The duplicate holds this layer composited with its opacity and blend mode already: it
    // goes back over the target as it is, only through the region.
    BlendSettings settings;
    settings.mask = MaskOf(region, rect.TopLeft() - region.GetTopLeft(), false);
    targetBitmap->BlendLayer(rect - target.GetTopLeft(), copy->GetBitmap(), rect - copy->GetTopLeft(), settings);
}

// Draws the bare pixels at full strength in normal mode: the layer's opacity, blend mode and mask
// play no part. The attachment goes straight into the target afterwards, on top of them.
void CLayer::CopyInto(CLayer& target, const O2DLtBase& transform)
{
    LockedBitmap* targetBitmap = target.GetBitmap();
    O2DLtBase sourceToTarget;
    if (!m_bitmap || !targetBitmap || !OffsetTransform(target, transform, *this).GetInverse(sourceToTarget)) return;
    targetBitmap->BlendLayerTransformed(m_bitmap.get(), sourceToTarget, 255, BlendMode::Normal);
    if (m_attachment) m_attachment->RenderInto(target, transform, true);
}
