/*
 * Collects the visible layers that precede the active one in its own list, then renders them in
 * that order into a temporary canvas layer and hands over its bitmap. Gathering them before
 * drawing lets the progress range be set to their number at the start.
 */
#include "src/filterdialogs/base/CompositeBelow.h"

#include "platform/common/OCProgress.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/CompositeLayer.h"
#include "src/document/layer/Layer.h"
#include "src/util/bitmap/LockedBitmap.h"

#include <vector>

Kernel::CPtr<LockedBitmap> BuildCompositeBelow(const CTavrinDoc& document, OCProgress* progress)
{
    CLayer canvas;
    if (!canvas.CreateBitmap(document.GetSize(), document.GetColourMode(), document.GetBitsPerChannel(), true))
        return nullptr;
    const CLayer* active = document.GetActiveLayer();
    const CCompositeLayer* group = active ? active->GetParentGroup() : nullptr;
    // For a layer in a group the walk starts at the group's first entry, so layers beneath the
    // group itself are not drawn. With no active layer it runs to the end of the document's list.
    CLayer* layer = group ? (group->GetCount() > 0 ? group->GetLayer(0) : nullptr) : document.GetBottomLayer();
    std::vector<CLayer*> below;
    for (; layer && layer != active; layer = document.GetNextLayer(layer))
        if (layer->GetState() & LayerState::Visible) below.push_back(layer);
    if (progress) {
        progress->SetRange(0, int(below.size()), 1, false);
        progress->Start();
    }
    for (CLayer* visible : below) {
        visible->RenderIntoLayer(canvas);
        if (progress) progress->Step();
    }
    if (progress) progress->Finish();
    return canvas.DetachBitmap();
}
