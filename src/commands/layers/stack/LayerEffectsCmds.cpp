/*
 * Changes the effects of the active layer, either as a whole set or by their scale alone, and
 * redraws the area concerned. Both Do methods follow one path: find the layer, record it for undo
 * (the set command only if asked to), note the old effect bounds, change the effects, and hand the
 * old area to RedrawLayerEffects, which adds the new bounds. The order matters, since the record
 * and the old bounds must be taken before the change.
 */
#include "src/commands/layers/stack/LayerEffectsCmds.h"

#include "src/commands/layers/stack/LayerCommandStrings.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/DocumentHints.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/layer/LayerEffectsComposition.h"
#include "src/effects/LayerEffects.h"
#include "src/undo/records/UndoEffect.h"

#include <cmath>
#include <utility>

IMPLEMENT_SERIAL(CSetLayerEffectsCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(SetLayerEffectsScaleCmd, CCmd, VERSIONABLE_SCHEMA | 10)

namespace {
// Redraws what the effects change, in document space.
void RedrawLayerEffects(CTavrinDoc& document, CLayer& layer, const CRect& changedInEffects,
                        std::shared_ptr<const CLayer> composed = nullptr)
{
    layer.InvalidateEffects();
    HoldEffectsComposition(layer, std::move(composed));
    CDocumentRect changed;
    // The changed area arrives in effects coordinates and is converted to document space, then
    // joined with the bounds the effects have now. That covers effects that shrank as well as
    // those that grew.
    changed.m_rect = layer.FromEffectsCoordinates(changedInEffects) | layer.GetEffectsBounds();
    changed.m_throughLayerEffects = false;
    document.BeginEdit();
    document.SetModifiedAndUpdateAll(Hint::LayerChanged, &changed);
    document.EndEdit();
}
} // namespace

// --- CSetLayerEffectsCmd ---

CSetLayerEffectsCmd::CSetLayerEffectsCmd() { ResetParams(); }

CSetLayerEffectsCmd::CSetLayerEffectsCmd(std::unique_ptr<CLayerEffects> effects, bool merge, bool recordUndo)
    : CSetLayerEffectsCmd()
{
    m_effects = std::move(effects);
    m_merge = merge;
    m_recordUndo = recordUndo;
}

// The header only forward-declares CLayerEffects. The unique_ptr needs the full type to delete the
// set, so the destructor is defined here.
CSetLayerEffectsCmd::~CSetLayerEffectsCmd() = default;

const CParamSchema<CSetLayerEffectsCmd>& CSetLayerEffectsCmd::Schema()
{
    static const CParamSchema<CSetLayerEffectsCmd> schema(10, {
        ParamField<&CSetLayerEffectsCmd::m_merge>("Merge", false),
    });
    return schema;
}

std::string CSetLayerEffectsCmd::GetDescription(int) const
{
    return LayerCommandStrings::Text(LayerCommandStrings::IDS_LAYER_EFFECT);
}

int CSetLayerEffectsCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    CLayer* layer = document ? document->GetActiveLayer() : nullptr;
    if (!layer || !m_effects || layer->IsGroup() || document->IsBackgroundLayer(layer)) return CmdResult::NothingDone;
    if (m_recordUndo) {
        Kernel::CPtr<CUndoEffect> record(new CUndoEffect(document));
        record->SetLayer(*layer);
        AddUndoEvent(record.get());
    }
    // A merge starts from the layer's own set and overwrites only the kinds enabled in m_effects.
    // If the layer has kinds 0 and 2 and the set has 2 enabled and 3 disabled, kind 0 stays, 2 is
    // replaced and 3 is left as it was. Without a merge the set replaces everything, disabled
    // effects included.
    CLayerEffects next = m_merge ? layer->GetLayerEffects() : *m_effects;
    if (m_merge) {
        for (int kind = 0; kind < CLayerEffect::kKindCount; ++kind)
            if (const CLayerEffect* effect = m_effects->GetEffect(kind); effect && effect->IsEnabled())
                next.SetEffect(*effect);
    }
    const CRect before = layer->ToEffectsCoordinates(layer->GetEffectsBounds());
    layer->OpenLayerEffects();
    const CRect changed = layer->GetLayerEffects().SetEffects(next);
    layer->CloseLayerEffects();
    // A composition goes with the first run only: a redo composes again.
    RedrawLayerEffects(*document, *layer, changed | before, std::exchange(m_composed, nullptr));
    return CmdResult::Done;
}

void CSetLayerEffectsCmd::Serialize(CArchive& ar)
{
    const int stored = Schema().SerializeSchema(ar);
    CCmd::Serialize(ar);
    if (ar.IsStoring()) {
        // A missing set is written as a default one, because the reading branch rejects a null
        // object.
        CLayerEffects none;
        ar.WriteObject(m_effects ? m_effects.get() : &none);
    } else {
        m_effects.reset(static_cast<CLayerEffects*>(ar.ReadOwnedObject(RUNTIME_CLASS(CLayerEffects))));
        if (!m_effects) throw CArchiveException(CArchiveException::genericException);
    }
    Schema().SerializeFields(ar, *this, stored);
}

void CSetLayerEffectsCmd::CopyFrom(const CCmd& other)
{
    CParamCmd::CopyFrom(other);
    if (const auto* source = dynamic_cast<const CSetLayerEffectsCmd*>(&other)) {
        // The copy gets a set of its own, so the two commands do not share one. A waiting
        // composition is not copied.
        m_effects = source->m_effects ? std::make_unique<CLayerEffects>(*source->m_effects) : nullptr;
        m_recordUndo = source->m_recordUndo;
    }
}

// --- SetLayerEffectsScaleCmd ---

SetLayerEffectsScaleCmd::SetLayerEffectsScaleCmd() { ResetParams(); }

const CParamSchema<SetLayerEffectsScaleCmd>& SetLayerEffectsScaleCmd::Schema()
{
    static const CParamSchema<SetLayerEffectsScaleCmd> schema(10, {
        ParamField<&SetLayerEffectsScaleCmd::m_scale>("Scale", 1.0).Range(CLayerEffects::kMinScale, CLayerEffects::kMaxScale).Finite(),
    });
    return schema;
}

std::string SetLayerEffectsScaleCmd::GetDescription(int) const
{
    return LayerCommandStrings::Text(LayerCommandStrings::IDS_LAYER_EFFECT);
}

int SetLayerEffectsScaleCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    CLayer* layer = document ? document->GetActiveLayer() : nullptr;
    // Scales within 1e-6 count as equal: going from 1.0 to 1.0000005 changes and records nothing,
    // while 1.01 goes ahead.
    if (!layer || std::abs(m_scale - layer->GetLayerEffects().GetScale()) <= 1e-6) return CmdResult::NothingDone;
    Kernel::CPtr<CUndoEffect> record(new CUndoEffect(document));
    record->SetLayer(*layer);
    AddUndoEvent(record.get());
    const CRect before = layer->ToEffectsCoordinates(layer->GetEffectsBounds());
    layer->GetLayerEffects().SetScale(m_scale);
    RedrawLayerEffects(*document, *layer, before);
    return CmdResult::Done;
}
