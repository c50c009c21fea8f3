#include "src/undo/records/SelectEditChannel.h"

#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/HintCodes.h"

void SelectEditChannel(CTavrinDoc& document, int channel, bool exclusive)
{
    const CLayer* active = document.GetActiveLayer();
    if ((channel == EditTarget::LayerMask && !(active && active->GetMask())) ||
        (channel == EditTarget::HeightMap && !(active && active->GetHeightMap())) || channel == EditTarget::FilterMask)
        return;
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
