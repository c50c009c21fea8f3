/*
 * Renames a filter group and sets the blend mode and opacity of a filter group or filter. In both
 * commands Do finds the target, stores its old values and its layer's id, lets an installed dialog
 * change the new values, and applies them through a helper (Rename or Apply). Undo and Redo call
 * the same helper with the old or the new values, so they depend on an earlier Do. The helpers
 * look the layer up by id each time instead of keeping a pointer to it.
 */
#include "src/commands/layers/stack/FilterLayerOptionsCmds.h"

#include "src/commands/layers/stack/LayerCommandStrings.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/DocumentHints.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/layer/FilterItem.h"
#include "src/document/layer/FilterLayer.h"

IMPLEMENT_SERIAL(SetFilterGroupNameCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CSetFilterLayerBlendOptionsCmd, CCmd, VERSIONABLE_SCHEMA | 11)

namespace {
// One dialog shared by all commands of the class. It is returned by reference so that
// SetNameDialog can assign to it, and is an empty function, tested as false, until then.
SetFilterGroupNameCmd::NameDialog& FilterGroupNameDialog()
{
    static SetFilterGroupNameCmd::NameDialog dialog;
    return dialog;
}

CSetFilterLayerBlendOptionsCmd::OptionsDialog& BlendOptionsDialog()
{
    static CSetFilterLayerBlendOptionsCmd::OptionsDialog dialog;
    return dialog;
}

void UpdateFilterLayer(CTavrinDoc& document, CFilterLayer& layer, int hintCode)
{
    CDocumentLayer hint;
    hint.AddLayer(&layer);
    document.SetModifiedAndUpdateAll(hintCode, &hint);
}
} // namespace

// --- SetFilterGroupNameCmd ---

SetFilterGroupNameCmd::SetFilterGroupNameCmd() { ResetParams(); }

// The default constructor runs first, so ResetParams cannot overwrite the values set here.
SetFilterGroupNameCmd::SetFilterGroupNameCmd(const GUID& layerId, int group) : SetFilterGroupNameCmd()
{
    m_layerId = layerId;
    m_group = group;
}

const CParamSchema<SetFilterGroupNameCmd>& SetFilterGroupNameCmd::Schema()
{
    static const CParamSchema<SetFilterGroupNameCmd> schema(10, {
        ParamField<&SetFilterGroupNameCmd::m_group>("Group", 0),
        ParamField<&SetFilterGroupNameCmd::m_name>("Name", std::string()),
    });
    return schema;
}

void SetFilterGroupNameCmd::CopyFrom(const CCmd& other)
{
    CParamCmd::CopyFrom(other);
    // The layer id is not in the schema, so it is copied by hand. The old name and m_changedId are
    // not copied: a copy has to run Do before it can undo anything.
    if (const auto* source = dynamic_cast<const SetFilterGroupNameCmd*>(&other)) m_layerId = source->m_layerId;
}

void SetFilterGroupNameCmd::SetNameDialog(NameDialog dialog) { FilterGroupNameDialog() = std::move(dialog); }

std::string SetFilterGroupNameCmd::GetDescription(int) const
{
    return LayerCommandStrings::Text(LayerCommandStrings::IDS_RENAME_FILTER_GROUP);
}

int SetFilterGroupNameCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    if (!document) return CmdResult::NothingDone;
    CLayer* found = m_layerId.IsNull() ? document->GetActiveLayer() : document->FindLayerById(m_layerId);
    auto* layer = dynamic_cast<CFilterLayer*>(found);
    FilterGroup* group = layer ? layer->GetFilterGroup(m_group) : nullptr;
    if (!group) return CmdResult::NothingDone;
    m_oldName = group->GetName();
    // Undo and Redo go by this id, so they reach the renamed layer even if another one is active
    // by then.
    m_changedId = layer->GetId();
    // The dialog edits a local string that starts from the group's present name, not from m_name;
    // cancelling therefore leaves m_name as it was.
    std::string name = m_oldName;
    if (FilterGroupNameDialog()) {
        if (!FilterGroupNameDialog()(name)) return CmdResult::Cancelled;
        m_name = name;
    }
    return Rename(m_name);
}

void SetFilterGroupNameCmd::Undo() { Rename(m_oldName); }

void SetFilterGroupNameCmd::Redo() { Rename(m_name); }

int SetFilterGroupNameCmd::Rename(const std::string& name)
{
    CTavrinDoc* document = GetDocument();
    auto* layer = document ? dynamic_cast<CFilterLayer*>(document->FindLayerById(m_changedId)) : nullptr;
    FilterGroup* group = layer ? layer->GetFilterGroup(m_group) : nullptr;
    if (!group) return CmdResult::NothingDone;
    group->SetName(name);
    UpdateFilterLayer(*document, *layer, Hint::FilterItemsChanged);
    return CmdResult::Done;
}

// --- CSetFilterLayerBlendOptionsCmd ---

CSetFilterLayerBlendOptionsCmd::CSetFilterLayerBlendOptionsCmd() { ResetParams(); }

CSetFilterLayerBlendOptionsCmd::CSetFilterLayerBlendOptionsCmd(int group, int item, int blendMode, int opacity)
    : CSetFilterLayerBlendOptionsCmd()
{
    m_group = group;
    m_item = item;
    m_blendMode = DWORD(blendMode);
    m_opacity = opacity;
}

const CParamSchema<CSetFilterLayerBlendOptionsCmd>& CSetFilterLayerBlendOptionsCmd::Schema()
{
    // The group index joined in schema 11, so a step stored with schema 10 has none. Layer id and
    // old values are left out, as Do reads them afresh.
    static const CParamSchema<CSetFilterLayerBlendOptionsCmd> schema(11, {
        ParamField<&CSetFilterLayerBlendOptionsCmd::m_group>("Group", 0).Since(11),
        ParamField<&CSetFilterLayerBlendOptionsCmd::m_item>("Item", -1),
        ParamField<&CSetFilterLayerBlendOptionsCmd::m_blendMode>("BlendMode", DWORD(0)),
        ParamField<&CSetFilterLayerBlendOptionsCmd::m_opacity>("Opacity", 100),
    });
    return schema;
}

std::string CSetFilterLayerBlendOptionsCmd::GetDescription(int) const
{
    return LayerCommandStrings::Text(LayerCommandStrings::IDS_SET_FILTER_LAYER_OPTIONS);
}

int CSetFilterLayerBlendOptionsCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    auto* layer = document && !document->IsQuickMask() ? dynamic_cast<CFilterLayer*>(document->GetActiveLayer()) : nullptr;
    const FilterItem* item = layer ? layer->GetFilterItem(m_group, m_item) : nullptr;
    if (!item) return CmdResult::NothingDone;
    m_layerId = layer->GetId();
    // Read before the dialog opens, since the dialog gets the layer itself and could change it. If
    // the opacity goes from 100 to 40, Undo applies the 100 kept here and Redo the 40 in
    // m_opacity.
    m_oldBlendMode = item->GetBlendMode();
    m_oldOpacity = item->GetOpacity();
    if (IsInteractive() && BlendOptionsDialog()) {
        // The dialog needs an int reference, which the DWORD field cannot give, so the mode goes
        // through a local and back after OK.
        int blendMode = int(m_blendMode);
        if (!BlendOptionsDialog()(*document, *layer, m_group, m_item, blendMode, m_opacity)) return CmdResult::Cancelled;
        m_blendMode = DWORD(blendMode);
    }
    return Apply(int(m_blendMode), m_opacity);
}

void CSetFilterLayerBlendOptionsCmd::SetOptionsDialog(OptionsDialog dialog) { BlendOptionsDialog() = std::move(dialog); }

void CSetFilterLayerBlendOptionsCmd::Undo() { Apply(m_oldBlendMode, m_oldOpacity); }

void CSetFilterLayerBlendOptionsCmd::Redo() { Apply(int(m_blendMode), m_opacity); }

// Unlike Do, this does not ask which layer is active. If the layer is gone or refuses the values,
// the views are not told and the document is not marked modified.
int CSetFilterLayerBlendOptionsCmd::Apply(int blendMode, int opacity)
{
    CTavrinDoc* document = GetDocument();
    auto* layer = document ? dynamic_cast<CFilterLayer*>(document->FindLayerById(m_layerId)) : nullptr;
    if (!layer || !layer->SetBlendOptions(m_group, m_item, blendMode, opacity, true)) return CmdResult::NothingDone;
    UpdateFilterLayer(*document, *layer, Hint::LayerChanged);
    return CmdResult::Done;
}
