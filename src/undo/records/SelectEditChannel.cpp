/*
 * Changes a document's selected channel and edit target together, once the active layer is known
 * to have the plane asked for. The change stands between BeginEdit and EndEdit, and views are told
 * before the edit ends.
 */
#include "src/undo/records/SelectEditChannel.h"

#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/layer/FilterLayer.h"

bool CanSelectEditChannel(const CTavrinDoc& document, int channel)
{
    const CLayer* active = document.GetActiveLayer();
    switch (channel) {
    case EditTarget::LayerMask: return active && active->GetMask();
    case EditTarget::HeightMap: return active && active->GetHeightMap();
    case EditTarget::FilterMask: {
        // The cast gives null both for no active layer and for another kind of layer.
        const auto* filterLayer = dynamic_cast<const CFilterLayer*>(active);
        return filterLayer && filterLayer->GetItemMask(document.GetSelectedFilterGroup());
    }
    default: return true;
    }
}

void SelectEditChannel(CTavrinDoc& document, int channel, bool exclusive)
{
    // Leaving before BeginEdit keeps the begin and end calls paired.
    if (!CanSelectEditChannel(document, channel)) return;
    document.BeginEdit();
    if (document.IsColourChannelIndex(channel)) {
        document.SelectChannel(channel, true, exclusive);
        document.SetEditTarget(EditTarget::LayerPixels);
    } else if (CTavrinDoc::IsAlphaChannelId(channel)) {
        document.SelectChannel(channel, true, exclusive);
        document.SetEditTarget(EditTarget::AlphaChannel);
        document.SetCurrentChannelId(channel);
    } else if (document.GetEditTarget() != channel || channel == EditTarget::LayerPixels) {
        document.SelectChannel(channel, true, exclusive);
        document.SetEditTarget(channel);
    }
    document.SetModifiedAndUpdateAll(Hint::EditTargetChanged);
    document.EndEdit();
}
