/*
 * Swaps a layer's effects with the ones kept in the record, and answers a record that holds the
 * replaced effects so the swap can be reversed.
 */
#include "src/undo/records/UndoEffect.h"

#include "platform/schema/OCFF.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/DocumentHints.h"
#include "src/document/hints/HintCodes.h"

IMPLEMENT_SERIAL(CUndoEffect, CUndoLayerRecord, 1)

void CUndoEffect::SetLayer(const CLayer& layer)
{
    m_layerId = layer.GetId();
    m_effects = layer.GetLayerEffects();
}

Kernel::CPtr<CUndoEvent> CUndoEffect::Undo()
{
    CLayer* layer = FindLayer();
    if (!layer) return nullptr;
    Kernel::CPtr<CUndoEffect> inverse(new CUndoEffect(m_document));
    // Must copy the present effects before SetEffects overwrites them, or the inverse would hold
    // the restored ones.
    inverse->SetLayer(*layer);
    layer->OpenLayerEffects();
    layer->GetLayerEffects().SetEffects(m_effects);
    layer->CloseLayerEffects();
    layer->InvalidateEffects();
    CDocumentRect changed;
    changed.m_throughLayerEffects = false;
    m_document->BeginEdit();
    m_document->SetModifiedAndUpdateAll(Hint::LayerChanged, &changed);
    m_document->EndEdit();
    return inverse;
}

void CUndoEffect::Serialize(CArchive& ar)
{
    CUndoEvent::Serialize(ar);
    m_effects.Serialize(ar);
    OCFF::Serialize(ar, m_layerId);
}
