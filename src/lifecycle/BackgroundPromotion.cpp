/*
 * Turns a layer into an ordinary one named "Layer 1" at opacity 100, recording it first for undo.
 */
#include "src/lifecycle/BackgroundPromotion.h"

#include "src/document/layer/Layer.h"
#include "src/lifecycle/DocumentLayerDefaults.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoEditLayerProperties.h"
#include "src/undo/records/UndoFactory.h"

Kernel::CPtr<CUndoEvent> PromoteBackgroundLayer(CTavrinDoc& document, CLayer& layer)
{
    auto record = CreateUndoRecord<CUndoEditLayerProperties>(&document, UndoType::EditLayerProperties);
    // Must come before the setters, which overwrite the old values. Without a record the layer is
    // still changed.
    if (record) record->AddLayer(layer, false);
    layer.SetStateFlag(3, true);
    layer.SetName(DocumentLayerDefaults::DefaultName(true));
    layer.SetOpacity(100);
    layer.SetBlendMode(0);
    return Kernel::CPtr<CUndoEvent>(record.get());
}
