/*
 * Switches a layer's mask, height map or effects on and off, with the common part in the
 * CLayerToggleCmd template. A command's Do picks the active layer if it has the thing to switch,
 * and its Apply makes the change and notifies the document. The template remembers the layer's id
 * with one value for undo and one for redo, and Reapply later calls the same Apply with the value
 * it is given. Apply therefore has to work without the checks made in Do.
 */
#include "src/commands/layers/stack/LayerToggleCmds.h"

#include "src/commands/layers/stack/FilterToggleCmds.h"

#include "src/commands/layers/stack/LayerCommandStrings.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/frames/Frame.h"
#include "src/document/frames/FrameItem.h"
#include "src/document/frames/FrameSelection.h"
#include "src/document/hints/DocumentHints.h"
#include "src/document/hints/HintCodes.h"

IMPLEMENT_SERIAL(CEnableMaskCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CEnableHeightMapCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CEnableLayerEffectsCmd, CCmd, VERSIONABLE_SCHEMA | 10)

using LayerCommandStrings::Text;

// Keeps the layer's id instead of a pointer, so that Reapply looks the layer up afresh and cannot
// follow a pointer to a deleted one.
template <class Derived>
void CLayerToggleCmd<Derived>::Remember(const CLayer& layer, bool undoValue, bool redoValue)
{
    m_layerId = layer.GetId();
    m_undoValue = undoValue;
    m_redoValue = redoValue;
}

template <class Derived>
void CLayerToggleCmd<Derived>::CopyFrom(const CCmd& other)
{
    CParamCmd<Derived>::CopyFrom(other);
    // Only the chosen target is copied. The remembered layer and its two values belong to a run of
    // the other command, not to the copy.
    if (const auto* source = dynamic_cast<const CLayerToggleCmd*>(&other)) m_targetId = source->m_targetId;
}

template <class Derived>
CLayer* CLayerToggleCmd<Derived>::TargetLayer() const
{
    CTavrinDoc* document = this->GetDocument();
    if (!document) return nullptr;
    // A null id stands for whichever layer is active at the time of the call. The result can be
    // null, which Switch accepts.
    return m_targetId.IsNull() ? document->GetActiveLayer() : document->FindLayerById(m_targetId);
}

template <class Derived>
int CLayerToggleCmd<Derived>::Switch(CLayer* layer, bool enable)
{
    CTavrinDoc* document = this->GetDocument();
    if (!document || !layer) return CmdResult::NothingDone;
    const int result = static_cast<Derived*>(this)->Apply(*document, *layer, enable);
    // The undo value is taken to be the opposite of the new one: enabling remembers false for undo
    // and true for redo. That holds only if the state really changes. A failed Apply leaves the
    // remembered values alone.
    if (result == CmdResult::Done) Remember(*layer, !enable, enable);
    return result;
}

template <class Derived>
void CLayerToggleCmd<Derived>::Reapply(bool value)
{
    CTavrinDoc* document = this->GetDocument();
    // If the layer is no longer in the document, nothing happens.
    if (CLayer* layer = document ? document->FindLayerById(m_layerId) : nullptr)
        static_cast<Derived*>(this)->Apply(*document, *layer, value);
}

namespace {
// The document's active layer when it passes the test.
template <class Test>
CLayer* ActiveLayerWith(CTavrinDoc* document, Test test)
{
    CLayer* layer = document ? document->GetActiveLayer() : nullptr;
    return layer && test(*layer) ? layer : nullptr;
}

void UpdateLayer(CTavrinDoc& document, int hint, CLayer& layer)
{
    CDocumentLayer changed;
    changed.AddLayer(&layer);
    document.SetModifiedAndUpdateAll(hint, &changed);
}
} // namespace

// --- Mask ---

CEnableMaskCmd::CEnableMaskCmd() { ResetParams(); }
CEnableMaskCmd::CEnableMaskCmd(bool enable) : m_enable(enable) {}
CEnableMaskCmd::~CEnableMaskCmd() = default;

const CParamSchema<CEnableMaskCmd>& CEnableMaskCmd::Schema()
{
    static const CParamSchema<CEnableMaskCmd> schema(10, {ParamField<&CEnableMaskCmd::m_enable>("Enable", true)});
    return schema;
}

std::string CEnableMaskCmd::GetDescription(int) const
{
    return Text(m_enable ? LayerCommandStrings::IDS_ENABLE_MASK : LayerCommandStrings::IDS_DISABLE_MASK);
}

int CEnableMaskCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    CLayer* layer = ActiveLayerWith(document, [](const CLayer& l) { return l.GetMask() != nullptr; });
    // A layer is found only when there is a document, so the pointer needs no test of its own. The
    // selected frames are copied because the user may select others before the command is
    // reapplied, and the same frames must change again.
    if (layer && document->IsAnimated() && document->GetFrameSelection().GetCount() > 0)
        m_frames = std::make_unique<CFrameSelection>(document->GetFrameSelection());
    return Switch(layer, m_enable);
}

int CEnableMaskCmd::Apply(CTavrinDoc& document, CLayer& layer, bool enable)
{
    // Tested again although Do has looked, because Reapply comes straight here and the mask may
    // have been removed since.
    if (!layer.GetMask()) return CmdResult::NothingDone;
    document.BeginEdit();
    layer.SetMaskEnabled(enable);
    // Without a copied frame selection the loop ends at once and only the layer itself changes.
    // Frames that hide the layer keep their own mask state.
    for (int i = 0; m_frames && i < m_frames->GetCount(); ++i)
        if (CFrame* frame = m_frames->GetFrame(i); frame && frame->IsLayerVisible(layer))
            if (FrameItem* item = frame->GetItem(layer)) item->m_maskEnabled = enable;
    UpdateLayer(document, Hint::MaskEnabled, layer);
    document.EndEdit();
    return CmdResult::Done;
}

// --- Height map ---

CEnableHeightMapCmd::CEnableHeightMapCmd() { ResetParams(); }

const CParamSchema<CEnableHeightMapCmd>& CEnableHeightMapCmd::Schema()
{
    static const CParamSchema<CEnableHeightMapCmd> schema(10,
                                                          {ParamField<&CEnableHeightMapCmd::m_enable>("Enable", true)});
    return schema;
}

std::string CEnableHeightMapCmd::GetDescription(int) const
{
    return Text(m_enable ? LayerCommandStrings::IDS_ENABLE_HEIGHT_MAP : LayerCommandStrings::IDS_DISABLE_HEIGHT_MAP);
}

int CEnableHeightMapCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    CLayer* layer = ActiveLayerWith(document, [](const CLayer& l) { return l.GetHeightMap() != nullptr; });
    // A layer already in the wanted state is turned away, since Switch would remember the opposite
    // state for undo and undoing would then flip the height map.
    if (layer && layer->IsHeightMapEnabled() == m_enable) return CmdResult::NothingDone;
    return Switch(layer, m_enable);
}

int CEnableHeightMapCmd::Apply(CTavrinDoc& document, CLayer& layer, bool enable)
{
    if (!layer.GetHeightMap()) return CmdResult::NothingDone;
    document.BeginEdit();
    layer.SetHeightMapEnabled(enable);
    UpdateLayer(document, Hint::HeightMapEnabled, layer);
    document.EndEdit();
    return CmdResult::Done;
}

// --- Layer effects ---

CEnableLayerEffectsCmd::CEnableLayerEffectsCmd() { ResetParams(); }

const CParamSchema<CEnableLayerEffectsCmd>& CEnableLayerEffectsCmd::Schema()
{
    static const CParamSchema<CEnableLayerEffectsCmd> schema(10,
                                                             {ParamField<&CEnableLayerEffectsCmd::m_show>("Show", true)});
    return schema;
}

std::string CEnableLayerEffectsCmd::GetDescription(int) const
{
    return Text(m_show ? LayerCommandStrings::IDS_SHOW_EFFECTS : LayerCommandStrings::IDS_HIDE_EFFECTS);
}

int CEnableLayerEffectsCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    CLayer* layer = ActiveLayerWith(document, [](const CLayer& l) { return l.IsAnyEffectEnabled(); });
    if (!layer) return CmdResult::NothingDone;
    // This command remembers for itself instead of going through Switch: the undo value is the
    // state read from the layer, so showing effects that are already shown is undone to shown. It
    // must be read before Apply overwrites it.
    Remember(*layer, layer->GetEffectsEnabled(), m_show);
    return Apply(*document, *layer, m_show);
}

int CEnableLayerEffectsCmd::Apply(CTavrinDoc& document, CLayer& layer, bool show)
{
    if (!layer.IsAnyEffectEnabled()) return CmdResult::NothingDone;
    layer.SetEffectsEnabled(show);
    // The effects are invalidated before the document is told, so that the redraw does not start
    // from their old state.
    layer.InvalidateEffects();
    document.SetModifiedAndUpdateAll(Hint::LayerChanged);
    return CmdResult::Done;
}

// The template's methods are defined in this source file, so other files can link to them only for
// the classes listed here. A new toggle command needs its own line, placed after those
// definitions.
template class CLayerToggleCmd<CEnableMaskCmd>;
template class CLayerToggleCmd<CEnableHeightMapCmd>;
template class CLayerToggleCmd<CEnableLayerEffectsCmd>;
template class CLayerToggleCmd<CEnableEffectCmd>;
template class CLayerToggleCmd<CEnableFilterMaskCmd>;
template class CLayerToggleCmd<EnableQuenvelFiltersCmd>;
