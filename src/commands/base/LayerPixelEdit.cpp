/*
 * Brings a layer, its undo record and the views into line once its pixels have changed.
 */
#include "src/commands/base/LayerPixelEdit.h"

#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/layer/Layer.h"
#include "src/undo/core/Cmd.h"
#include "src/undo/records/UndoDiff.h"

void FinishLayerPixelEdit(CCmd& command, CTavrinDoc& document, CLayer& layer, CUndoDiff* record)
{
    document.BeginEdit();
    // The old bounds must go before trimming, and trimming must precede EndLayerEdit, which
    // records the final layer.
    layer.InvalidateContentBounds();
    document.TrimLayerToContent(layer);
    if (record) {
        record->EndLayerEdit(&layer, nullptr);
        command.AddUndoEvent(record);
    }
    document.SetModifiedAndUpdateAll(Hint::LayerChanged);
    document.EndEdit();
}
