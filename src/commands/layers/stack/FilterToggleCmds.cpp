/*
 * Sets a part of a filter layer on or off: a filter group or single filter, a group's mask, or the
 * Quenvel filters. Each command's Do passes its target layer and wanted value to the inherited
 * Switch, while its Apply makes the change on a given layer. Apply first checks that the layer has
 * the part, then that its state differs, and only then changes it and tells the views through one
 * shared helper.
 */
#include "src/commands/layers/stack/FilterToggleCmds.h"

#include "src/commands/layers/stack/LayerCommandStrings.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/DocumentHints.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/layer/FilterLayer.h"

// The 10 matches the number each Schema() passes below. VERSIONABLE_SCHEMA lets loading code see
// the stored number instead of the archive rejecting a different one outright.
IMPLEMENT_SERIAL(CEnableEffectCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CEnableFilterMaskCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(EnableQuenvelFiltersCmd, CCmd, VERSIONABLE_SCHEMA | 10)

using LayerCommandStrings::Text;

namespace {
void TellFilterLayerSwitched(CTavrinDoc& document, int hint, CLayer& layer, bool modified)
{
    // The hint object lives on the stack, so views may use it only during the update call and must
    // not keep its address.
    CDocumentLayer changed;
    changed.AddLayer(&layer);
    // False still refreshes the views, but without going through the call that marks the document
    // modified.
    if (modified)
        document.SetModifiedAndUpdateAll(hint, &changed);
    else
        document.UpdateAllViews(nullptr, hint, &changed);
}
} // namespace

// --- Filter group or filter ---

CEnableEffectCmd::CEnableEffectCmd() { ResetParams(); }

CEnableEffectCmd::CEnableEffectCmd(const GUID& layerId, int group, int item, bool enable)
    : CLayerToggleCmd(layerId), m_group(group), m_item(item), m_enable(enable)
{
}

const CParamSchema<CEnableEffectCmd>& CEnableEffectCmd::Schema()
{
    // Item defaults to 0, a single filter, so a command meant for a whole group must carry -1
    // explicitly.
    static const CParamSchema<CEnableEffectCmd> schema(10, {
        ParamField<&CEnableEffectCmd::m_enable>("Enable", true),
        ParamField<&CEnableEffectCmd::m_group>("Group", 0),
        ParamField<&CEnableEffectCmd::m_item>("Item", 0),
    });
    return schema;
}

std::string CEnableEffectCmd::GetDescription(int) const
{
    using namespace LayerCommandStrings;
    // Item -1 stands for the whole group and takes the group wording; item 0 is already a single
    // filter and takes the effect wording.
    if (m_item == -1) return Text(m_enable ? IDS_ENABLE_FILTER_GROUP : IDS_DISABLE_FILTER_GROUP);
    return Text(m_enable ? IDS_ENABLE_EFFECT : IDS_DISABLE_EFFECT);
}

int CEnableEffectCmd::Do() { return Switch(TargetLayer(), m_enable); }

int CEnableEffectCmd::Apply(CTavrinDoc& document, CLayer& layer, bool enable)
{
    auto* filterLayer = dynamic_cast<CFilterLayer*>(&layer);
    // With item -1 this lookup has to answer for the group itself, otherwise a group switch would
    // end here.
    if (!filterLayer || !filterLayer->GetFilterItem(m_group, m_item)) return CmdResult::NothingDone;
    if (filterLayer->IsFilterEnabled(m_group, m_item) == enable) return CmdResult::NothingNeeded;
    const bool rendered = filterLayer->EnableFilter(m_group, m_item, enable);
    // When rendering fails, rendered is false: the views are told, so a row showing the new state
    // can fall back, but the document is not marked modified and the command answers NothingDone.
    TellFilterLayerSwitched(document, Hint::FilterItemsChanged, layer, rendered);
    return rendered ? CmdResult::Done : CmdResult::NothingDone;
}

// --- Filter group mask ---

CEnableFilterMaskCmd::CEnableFilterMaskCmd() { ResetParams(); }

// No layer id goes to the base, so this form works on the active layer.
CEnableFilterMaskCmd::CEnableFilterMaskCmd(int group, bool enable) : m_group(group), m_enable(enable) {}

const CParamSchema<CEnableFilterMaskCmd>& CEnableFilterMaskCmd::Schema()
{
    // Group defaults to -1 here, unlike CEnableEffectCmd's 0, so the defaults name no particular
    // group.
    static const CParamSchema<CEnableFilterMaskCmd> schema(10, {
        ParamField<&CEnableFilterMaskCmd::m_group>("Group", -1),
        ParamField<&CEnableFilterMaskCmd::m_enable>("Enable", false),
    });
    return schema;
}

std::string CEnableFilterMaskCmd::GetDescription(int) const
{
    using namespace LayerCommandStrings;
    return Text(m_enable ? IDS_ENABLE_FILTER_MASK : IDS_DISABLE_FILTER_MASK);
}

int CEnableFilterMaskCmd::Do() { return Switch(TargetLayer(), m_enable); }

int CEnableFilterMaskCmd::Apply(CTavrinDoc& document, CLayer& layer, bool enable)
{
    auto* filterLayer = dynamic_cast<CFilterLayer*>(&layer);
    // A layer of another kind and a missing group both end as null, so the single check below
    // covers both.
    const FilterGroup* group = filterLayer ? filterLayer->GetFilterGroup(m_group) : nullptr;
    if (!group) return CmdResult::NothingDone;
    if (group->IsMaskEnabled() == enable) return CmdResult::NothingNeeded;
    // Both early returns come before BeginEdit, so neither leaves an edit open. The views are told
    // inside the edit, after the mask has its new state.
    document.BeginEdit();
    filterLayer->EnableFilterMask(m_group, enable);
    TellFilterLayerSwitched(document, Hint::FilterMaskEnabled, layer, true);
    document.EndEdit();
    return CmdResult::Done;
}

// --- Quenvel filters ---

EnableQuenvelFiltersCmd::EnableQuenvelFiltersCmd() { ResetParams(); }

EnableQuenvelFiltersCmd::EnableQuenvelFiltersCmd(const GUID& layerId, bool enable)
    : CLayerToggleCmd(layerId), m_enable(enable)
{
}

const CParamSchema<EnableQuenvelFiltersCmd>& EnableQuenvelFiltersCmd::Schema()
{
    static const CParamSchema<EnableQuenvelFiltersCmd> schema(10, {
        ParamField<&EnableQuenvelFiltersCmd::m_enable>("Enable", true),
    });
    return schema;
}

std::string EnableQuenvelFiltersCmd::GetDescription(int) const
{
    using namespace LayerCommandStrings;
    return Text(m_enable ? IDS_ENABLE_QUENVEL : IDS_DISABLE_QUENVEL);
}

int EnableQuenvelFiltersCmd::Do() { return Switch(TargetLayer(), m_enable); }

int EnableQuenvelFiltersCmd::Apply(CTavrinDoc& document, CLayer& layer, bool enable)
{
    auto* filterLayer = dynamic_cast<CFilterLayer*>(&layer);
    // A filter layer without Quenvel parameters has nothing to switch, which is answered
    // differently from one whose filters already have the wanted state.
    if (!filterLayer || !filterLayer->GetQuenvelParams()) return CmdResult::NothingDone;
    if (filterLayer->IsQuenvelEnabled() == enable) return CmdResult::NothingNeeded;
    document.BeginEdit();
    filterLayer->EnableQuenvel(enable);
    // Sends the same hint as switching an ordinary filter; only the mask switch has a hint of its
    // own.
    TellFilterLayerSwitched(document, Hint::FilterItemsChanged, layer, true);
    document.EndEdit();
    return CmdResult::Done;
}
