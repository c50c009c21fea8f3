// The adjustment layer's three render operations. Each applies the adjustment straight to
// the target when nothing has to be blended, else to a copy of the target that is then
// blended back with the layer's settings.
#include "src/document/layer/AdjustmentLayer.h"

#include "src/document/layer/LayerBlend.h"
#include "src/util/region/Region.h"

using namespace LayerBlend;

namespace {

// A mask that is present but switched off counts as no mask, both for the direct path and for the
// blends.
bool AdjMaskOn(const CLayer& layer)
{
    return layer.IsMaskEnabled() && layer.GetMask();
}

// The region laid over the whole target: straight when the target is in document space,
// else resampled into target pixels (kept in holder).
bool AdjMaskOver(const CRegion& region, const CLayer& target, const O2DLtBase& transform, bool invert,
                 Kernel::CPtr<LockedBitmap>& holder, BlendMask& mask)
{
    // A region without a bitmap takes this way under every transform, as it has no pixels to
    // resample.
    if (transform.IsIdentity() || !region.GetBitmap()) {
        // The offset is the target's corner seen from the region's: a target at (10, 20) and a
        // region at (4, 5) give (6, 15).
        mask = MaskOf(region, target.GetTopLeft() - region.GetTopLeft(), invert);
        return true;
    }
    const LockedBitmap* targetBitmap = target.GetBitmap();
    // The holder belongs to the caller because the BlendMask gets only a raw pointer to the
    // bitmap; it must stay alive until the blend is done.
    holder = MaskInTargetSpace(region, OffsetTransform(target, transform, region), targetBitmap->GetBounds());
    if (!holder) return false;
    mask = BlendMask{holder.get(), CPoint(0, 0), 0, invert};
    return true;
}

} // namespace

// True only when a blend would add nothing to the adjusted pixels. The three switches let each
// render operation leave out the settings its own blend does not use; a check wrongly left out
// would make the direct path ignore that setting.
bool CAdjustmentLayer::IsDirect(bool checkClipping, bool checkVectorMask, bool checkChannels)
{
    return GetBlendMode() == BlendMode::Normal && GetOpacity() == 100 && !GetBlendRanges().IsActive() &&
           !AdjMaskOn(*this) && !(checkClipping && IsClippingBase()) &&
           !(checkVectorMask && IsVectorMaskEnabled() && GetVectorMaskRegion()) &&
           !(checkChannels && GetColourChannelMask() != 7);
}

std::unique_ptr<CLayer> CAdjustmentLayer::AdjustedCopy(const CLayer& target, bool opaque) const
{
    // The adjustment runs on a copy so that the target still holds the unadjusted pixels when the
    // two are blended.
    std::unique_ptr<CLayer> copy = target.CopyRectToNewLayer(target.GetBounds());
    LockedBitmap* bitmap = copy ? copy->GetBitmap() : nullptr;
    if (!bitmap) return nullptr;
    ApplyTo(bitmap);
    // A 32-bit copy is made fully opaque after the filter has run, so that its alpha does not
    // weaken the blend. RenderInto leaves this out for an overlay, whose alpha stays as the
    // adjustment left it.
    if (opaque && bitmap->GetBitsPerPixel() == 32) bitmap->SetAlphaInRect(bitmap->GetBounds(), 255);
    return copy;
}

void CAdjustmentLayer::RenderInto(CLayer& target, const O2DLtBase& transform, bool withAttachment)
{
    LockedBitmap* targetBitmap = target.GetBitmap();
    if (!targetBitmap || !GetParams()) return;
    if (IsDirect(true, true, true)) {
        ApplyTo(targetBitmap);
        return;
    }
    std::unique_ptr<CLayer> copy = AdjustedCopy(target, !IsOverlay());
    if (!copy) return;
    // Clipped layers are drawn onto the adjusted copy before the blend, so this layer's opacity
    // and masks act on them too.
    if (IsClippingBase()) RenderClippedLayersInto(*copy, transform);

    BlendSettings settings = BaseSettings(*this, target, OpacityByte(GetOpacity()));
    settings.lockTransparency = !IsOverlay();
    const CRegion* mask = AdjMaskOn(*this) ? GetMask() : nullptr;
    const CRegion* vectorMask = IsVectorMaskEnabled() ? GetVectorMaskRegion() : nullptr;
    Kernel::CPtr<LockedBitmap> maskPixels, vectorPixels;
    const bool invert = GetInvertMaskWhenBlending();
    if (!mask && !vectorMask) {
        // With neither mask the lock also holds for an overlay, replacing the exception made for
        // it above.
        settings.lockTransparency = true;
    } else if (mask && withAttachment && GetAttachment() && GetAttachmentPlane() == LayerPlane::Mask) {
        // The stroke being painted on the mask joins it for this render.
        maskPixels = MaskInTargetSpace(*mask, OffsetTransform(target, transform, *mask), targetBitmap->GetBounds());
        // From here on a mask that cannot be resampled ends the render with the target unchanged,
        // rather than blending as if there were no mask.
        if (!maskPixels) return;
        // The borrowed layer sits at the target's corner over the resampled mask, so the stroke
        // falls on the same target pixels as the mask values it joins.
        CBorrowedBitmapLayer stroke(maskPixels.get(), target.GetTopLeft(), false);
        GetAttachment()->RenderInto(stroke.Get(), transform, false);
        settings.mask = BlendMask{maskPixels.get(), CPoint(0, 0), 0, invert};
    } else {
        if (mask && !AdjMaskOver(*mask, target, transform, invert, maskPixels, settings.mask)) return;
        // A vector mask on its own takes the first slot; it moves to the second only beside a
        // layer mask. The invert setting is never passed on for it.
        BlendMask& vectorSlot = mask ? settings.secondMask : settings.mask;
        if (vectorMask && !AdjMaskOver(*vectorMask, target, transform, false, vectorPixels, vectorSlot)) return;
        if (mask && vectorMask) settings.channels = 7;
    }
    targetBitmap->BlendLayer(copy->GetBitmap(), settings);
}

void CAdjustmentLayer::RenderIntoLayer(CLayer& target)
{
    LockedBitmap* targetBitmap = target.GetBitmap();
    if (!targetBitmap || !GetParams()) return;
    // The channel mask is not checked because the blend below sets its channels to 7 whatever the
    // layer holds.
    if (IsDirect(true, true, false)) {
        ApplyTo(targetBitmap);
        return;
    }
    std::unique_ptr<CLayer> copy = AdjustedCopy(target, true);
    if (!copy) return;
    if (IsClippingBase()) RenderClippedLayersInto(*copy, O2DLtGeneral());

    BlendSettings settings = BaseSettings(*this, target, OpacityByte(GetOpacity()));
    settings.lockTransparency = true;
    settings.channels = 7;
    const CRegion* mask = AdjMaskOn(*this) ? GetMask() : nullptr;
    const CRegion* vectorMask = IsVectorMaskEnabled() ? GetVectorMaskRegion() : nullptr;
    // The blend is limited to where the copy and the masks in use overlap, in document
    // coordinates. With a target of (10, 10)-(110, 110) and a mask of (50, 40)-(200, 90) the
    // rectangle is (50, 40)-(110, 90), which is (40, 30)-(100, 80) in target pixels.
    CRect rect = copy->GetBounds();
    if (mask) rect &= mask->GetBounds();
    if (vectorMask) rect &= vectorMask->GetBounds();
    if (rect.IsRectEmpty()) return;
    // The mask is inverted only beside the vector mask.
    const bool invert = vectorMask && GetInvertMaskWhenBlending();
    // The offset starts at the common rectangle, not at the target's corner, because the blend
    // begins there.
    if (mask) settings.mask = MaskOf(*mask, rect.TopLeft() - mask->GetTopLeft(), invert);
    BlendMask& vectorSlot = mask ? settings.secondMask : settings.mask;
    if (vectorMask) vectorSlot = MaskOf(*vectorMask, rect.TopLeft() - vectorMask->GetTopLeft(), false);
    targetBitmap->BlendLayer(rect - target.GetTopLeft(), copy->GetBitmap(), rect - copy->GetTopLeft(), settings);
}

void CAdjustmentLayer::RenderRectInto(int x, int y, int width, int height, CLayer& target, int sourceX, int sourceY)
{
    LockedBitmap* targetBitmap = target.GetBitmap();
    if (!targetBitmap || !GetParams()) return;
    // Clipping, vector mask and channel settings are not used by this operation, so none of them
    // keeps it from the direct path.
    if (IsDirect(false, false, false)) {
        ApplyTo(targetBitmap);
        return;
    }
    std::unique_ptr<CLayer> copy = AdjustedCopy(target, true);
    if (!copy) return;
    // The copy takes over this layer's mode, opacity and mask, so that the base class's rectangle
    // render can do the blending.
    copy->SetBlendMode(GetBlendMode());
    copy->SetOpacity(unsigned(GetOpacity()));
    if (AdjMaskOn(*this)) {
        // Lent for the call: a region over the same mask bitmap at the same place.
        const CRegion& mask = *GetMask();
        auto lent = std::make_unique<CRegion>(mask.GetBitDepth());
        lent->AttachBitmap(mask.GetTopLeft(), mask.GetBitmap());
        // A new region has its own default value, so the mask's must be carried over for the
        // places its bitmap does not cover.
        lent->SetDefaultValue(mask.GetDefaultValue());
        copy->SetMask(std::move(lent));
        copy->SetInvertMaskWhenBlending(GetInvertMaskWhenBlending());
    }
    // The qualified call picks the base render whatever the copy's class is.
    copy->CLayer::RenderRectInto(x, y, width, height, target, sourceX, sourceY);
}
