/*
 * Switches an effect by replacing it: Do clones the layer's current effect, sets the enabled flag
 * on the clone and hands that to the layer's effect set. The undo record is given the layer before
 * the change, and the views are updated after it.
 */
#include "src/commands/layers/stack/ShowEffectCmd.h"

#include "src/commands/layers/stack/LayerCommandStrings.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/DocumentHints.h"
#include "src/document/hints/HintCodes.h"
#include "src/effects/LayerEffects.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoEffect.h"
#include "src/undo/records/UndoFactory.h"

IMPLEMENT_SERIAL(CShowEffectCmd, CCmd, VERSIONABLE_SCHEMA | 10)

void CShowEffectCmd::CopyFrom(const CCmd& other)
{
    CCmd::CopyFrom(other);
    // For a command of another type the cast gives null and the fields keep their values.
    if (const auto* source = dynamic_cast<const CShowEffectCmd*>(&other)) {
        m_effectIndex = source->m_effectIndex;
        m_show = source->m_show;
    }
}

std::string CShowEffectCmd::GetDescription(int) const
{
    return LayerCommandStrings::Text(LayerCommandStrings::IDS_ADD_DEPTH_MAP);
}

int CShowEffectCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    CLayer* layer = document ? document->GetActiveLayer() : nullptr;
    const CLayerEffect* current = layer ? layer->GetLayerEffects().GetEffect(m_effectIndex) : nullptr;
    if (!current) return CmdResult::NothingDone;
    // The record gets the layer while its effects are still unchanged, so this must stay ahead of
    // SetEffect. If no record is created, the effect is switched all the same, without an undo
    // event.
    if (const auto record = CreateUndoRecord<CUndoEffect>(document, UndoType::Effect)) {
        record->SetLayer(*layer);
        AddUndoEvent(record.get());
    }
    const std::unique_ptr<CLayerEffect> changed = current->Clone();
    changed->SetEnabled(m_show);
    layer->OpenLayerEffects();
    layer->GetLayerEffects().SetEffect(*changed);
    layer->CloseLayerEffects();
    layer->InvalidateEffects();
    CDocumentLayer hint;
    hint.AddLayer(layer);
    document->SetModifiedAndUpdateAll(Hint::LayerChanged, &hint);
    return CmdResult::Done;
}
