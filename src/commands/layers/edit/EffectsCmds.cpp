/*
 * Resets the active layer's effects to a default set, or empties the layer selection. Clearing
 * runs in a fixed order: record the old effects, replace them, copy the result into the selected
 * animation frames, then redraw the area the replacement reported. Deselecting changes no layer
 * data, so it just tells the views.
 */
#include "src/commands/layers/edit/EffectsCmds.h"

#include "src/commands/layers/edit/LayerEditStrings.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/frames/Frame.h"
#include "src/document/frames/FrameSelection.h"
#include "src/document/hints/DocumentHints.h"
#include "src/document/hints/HintCodes.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoEffect.h"
#include "src/undo/records/UndoFactory.h"

IMPLEMENT_SERIAL(CClearLayerEffectsCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CDeselectLayersCmd, CCmd, VERSIONABLE_SCHEMA | 10)

std::string CClearLayerEffectsCmd::GetDescription(int) const
{
    return LayerEditStrings::Text(LayerEditStrings::IDS_CLEAR_LAYER_EFFECTS);
}

int CClearLayerEffectsCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    CLayer* layer = document ? document->GetActiveLayer() : nullptr;
    if (!layer || layer->IsGroup() || document->IsBackgroundLayer(layer)) return CmdResult::NothingDone;
    // Made before the effects are replaced, while the layer still has the old ones for undo to
    // restore.
    if (const auto record = CreateUndoRecord<CUndoEffect>(document, UndoType::Effect)) {
        record->SetLayer(*layer);
        AddUndoEvent(record.get());
    }
    CLayerEffects* effects = layer->OpenLayerEffects();
    // SetEffects returns the area touched by the change; if no effects could be opened, the area
    // stays empty.
    const CRect changed = effects ? effects->SetEffects(CTavrinLayerEffects()) : CRect();
    layer->CloseLayerEffects();
    if (document->IsAnimated()) {
        CFrameSelection& frames = document->GetFrameSelection();
        for (int i = 0; i < frames.GetCount(); ++i) {
            CFrame* frame = frames.GetFrame(i);
            // Frames that hide the layer, or have no item for it, keep their stored effects.
            FrameItem* item = frame && frame->IsLayerVisible(*layer) ? frame->GetItem(*layer) : nullptr;
            // Each item gets its own copy, so a later change to one frame's effects does not reach
            // the layer or the other frames.
            if (item) item->m_effects = std::make_unique<CLayerEffects>(layer->GetLayerEffects());
        }
    }
    // Only what the effects covered is drawn again.
    const CRect area = layer->FromEffectsCoordinates(changed);
    CDocumentRect hint(&area);
    hint.m_throughLayerEffects = false;
    hint.m_invalidateLayerCaches = false;
    document->SetModifiedAndUpdateAll(Hint::PixelsChanged, &hint);
    return CmdResult::Done;
}

std::string CDeselectLayersCmd::GetDescription(int) const
{
    return LayerEditStrings::Text(LayerEditStrings::IDS_DESELECT_LAYERS);
}

int CDeselectLayersCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    if (!document || document->GetSelectedLayers().GetCount() == 0) return CmdResult::NothingDone;
    document->GetSelectedLayers().Clear();
    document->SetCurrentLayer(nullptr);
    // Views are notified without marking the document as modified.
    document->UpdateAllViews(nullptr, Hint::LayerSelectionChanged);
    return CmdResult::Done;
}
