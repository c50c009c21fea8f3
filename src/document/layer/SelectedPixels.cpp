/*
 * Moves selected pixels within one bitmap by lifting a copy, clearing the old place and blending
 * the copy back through the new selection. Selections and the transform are in document space
 * while the bitmap starts at its own corner, so rectangles are shifted by that corner before they
 * reach the bitmap.
 */
#include "src/document/layer/SelectedPixels.h"

#include "platform/raster/filters/Deformer.h"
#include "src/util/region/Region.h"

const CRegion* RegionAtDepth(const CRegion& region, int bitDepth, std::optional<CRegion>& converted)
{
    // The answer points either at the argument or into the slot, so both must outlive its use.
    if (region.GetBitDepth() == bitDepth) return &region;
    converted.emplace(region);
    return converted->SetBitDepth(bitDepth) ? &*converted : nullptr;
}

CRect MoveSelectedPixels(LockedBitmap& bitmap, CPoint topLeft, const CRegion& oldSelection,
                         const CRegion& newSelection, const O2DLtBase& transform, DWORD background)
{
    // Copied before the erase, since the blend below must read the original pixels and not the
    // background.
    Kernel::CPtr<LockedBitmap> lifted = bitmap.Clone();
    if (!lifted) return CRect();
    const CRect bounds = bitmap.GetBounds() + topLeft;
    CRect changed;

    std::optional<CRegion> convertedOld;
    const CRegion* erase = RegionAtDepth(oldSelection, bitmap.GetBitsPerChannel(), convertedOld);
    const CRect erased = oldSelection.GetBounds() & bounds;
    // In the deformer's copy mode the pixels stay where they were as well.
    const bool cut = CDeformer::Instance().GetSelectionMode() != CDeformer::kSelectionCopy;
    if (cut && erase && erase->GetBitmap() && !erased.IsRectEmpty()) {
        LockedBitmap* mask = erase->GetBitmap();
        // Both clips cover the same document area in their own coordinates. With the bitmap at
        // (10,10), the mask at (30,20) and the area starting at (30,20), they start at (20,10) and
        // (0,0). The mask may belong to the caller's selection, so its clip is put back.
        const CRect bitmapClip = bitmap.SetClipRect(erased - topLeft);
        const CRect maskClip = mask->SetClipRect(erased - erase->GetTopLeft());
        bitmap.ClearMasked(mask, background, 7);
        mask->SetClipRect(maskClip);
        bitmap.SetClipRect(bitmapClip);
        changed = erased;
    }

    const CRect placed = newSelection.GetBounds() & bounds;
    const LockedBitmap* newMask = newSelection.GetBitmap();
    if (!newMask || placed.IsRectEmpty()) return changed;
    // Steps apply in order: bitmap to document, the move, then back. With the corner at x 10 and a
    // move of 20, pixel 5 goes to 15, 35 and then 25.
    O2DLtGeneral liftedToBitmap = O2DLtTranslate(topLeft);
    liftedToBitmap += transform;
    liftedToBitmap += O2DLtTranslate(-topLeft.x, -topLeft.y);
    BlendSettings settings;
    settings.mode = BlendMode::Copy;
    settings.mask.bitmap = newMask;
    settings.mask.offset = CPoint(placed.TopLeft() - newSelection.GetTopLeft());
    // An 8-bit default is widened for a 16-bit mask: 255 * 257 = 65535.
    settings.mask.defaultValue = newSelection.GetDefaultValue() * (newMask->GetBitsPerChannel() == 16 ? 257 : 1);
    if (BlendLayerLT(bitmap, placed - topLeft, *lifted, liftedToBitmap, settings)) changed |= placed;
    return changed;
}
