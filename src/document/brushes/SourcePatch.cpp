/*
 * Collects document pixels in a temporary layer placed at the requested rectangle and hands that
 * layer's bitmap to the caller. The source is the visible composite, the active layer's pixels, or
 * a layer made from the edit target.
 */
#include "src/document/brushes/SourcePatch.h"

#include "src/document/doc/EditTarget.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/flattener/DocumentFlattener.h"
#include "src/document/layer/Layer.h"

Kernel::CPtr<LockedBitmap> BuildSourcePatch(CTavrinDoc& document, const CRect& rect, bool allLayers, bool maskOff)
{
    if (rect.IsRectEmpty()) return nullptr;
    CLayer patch;
    if (!patch.CreateBitmap(rect.Size(), document.GetEditColourMode(), document.GetBitsPerChannel(), true))
        return nullptr;
    // Placed here, the patch maps document pixel (rect.left, rect.top) to its own (0, 0).
    patch.Offset(rect.TopLeft());
    CLayer* active = document.GetActiveLayer();
    if (allLayers) {
        CRegion* mask = active ? active->GetMask() : nullptr;
        const bool switchOff = maskOff && mask && active->IsMaskEnabled() &&
                               document.GetEditTarget() == EditTarget::LayerMask;
        // The layer belongs to the document, so its mask is off for this one draw and has to be on
        // again afterwards.
        if (switchOff) active->SetMaskEnabled(false);
        CDocumentFlattener(&document).DrawVisibleLayers(patch);
        if (switchOff) active->SetMaskEnabled(true);
    } else if (document.GetEditTarget() == EditTarget::LayerPixels) {
        if (active) patch.CopyRectFromLayer(rect.left, rect.top, rect.Width(), rect.Height(), *active, rect.left, rect.top);
    } else if (const std::unique_ptr<CLayer> edited = document.CreateEditTargetLayer()) {
        edited->RenderInto(patch, O2DLtGeneral(), false);
    }
    return patch.DetachBitmap();
}
