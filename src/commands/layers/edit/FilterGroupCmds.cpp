/*
 * Adds and deletes filter groups, their masks and single filters on the active layer, which must
 * be a filter layer. The commands share one pattern: find the layer, check the stored indices,
 * save an undo record, change the layer and send a hint that names it. Group selection and edit
 * target belong to the document rather than the layer, so the commands also adjust those when a
 * group or mask they refer to comes or goes. Layer pixels serve as the edit target to fall back
 * on.
 */
#include "src/commands/layers/edit/FilterGroupCmds.h"

#include "src/commands/layers/edit/LayerEditStrings.h"
#include "src/commands/layers/stack/SelectChannelCmd.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/DocumentHints.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/layer/FilterLayer.h"
#include "src/document/layer/LayerStrings.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoChangeChannel.h"
#include "src/undo/records/UndoFactory.h"
#include "src/undo/records/UndoFilterLayer.h"
#include "src/undo/records/UndoQuenvel.h"
#include "src/util/region/Region.h"
#include "src/view/docview/TavrinView.h"
#include "src/document/names/DocumentNameGenerators.h"

IMPLEMENT_SERIAL(AddFilterGroup, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CAddFilterMaskCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CDeleteFilterMaskCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CDeleteFilterCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(DeleteQuenvelFiltersCmd, CCmd, VERSIONABLE_SCHEMA | 10)

namespace {

// Gives null for a missing document, no active layer or a layer of another kind, so callers need
// one test before they use both the document and the layer.
CFilterLayer* ActiveFilterLayer(CTavrinDoc* document)
{
    CLayer* layer = document ? document->GetActiveLayer() : nullptr;
    return layer && layer->IsFilterLayer() ? dynamic_cast<CFilterLayer*>(layer) : nullptr;
}

// Group indices are stored in the commands and may be replayed on a layer with fewer groups, so
// each use is checked first. With two groups, 0 and 1 pass; -1 and 2 do not.
bool HasGroup(const CFilterLayer& layer, int group) { return group >= 0 && group < layer.GetFilterGroupCount(); }

void UpdateFilterLayer(CTavrinDoc& document, CFilterLayer& layer, int hint)
{
    CDocumentLayer object;
    object.AddLayer(&layer);
    document.SetModifiedAndUpdateAll(hint, &object);
}

// Makes the layer pixels the edit target, outside the step.
void SelectLayerPixels(CTavrinDoc& document, bool show, bool exclusive)
{
    // The channel command runs directly, without a session, so it has to be given its document
    // here.
    CSelectChannelCmd channel(EditTarget::LayerPixels, show, exclusive);
    channel.SetDocument(&document);
    channel.Do();
}

} // namespace

// --- Add Filter Group ---

AddFilterGroup::AddFilterGroup() { ResetParams(); }

const CParamSchema<AddFilterGroup>& AddFilterGroup::Schema()
{
    static const CParamSchema<AddFilterGroup> schema(10, {
        ParamField<&AddFilterGroup::m_opacity>("Opacity", 100),
        ParamField<&AddFilterGroup::m_blendMode>("BlendMode", DWORD(0)),
    });
    return schema;
}

std::string AddFilterGroup::GetDescription(int) const
{
    return LayerEditStrings::Text(LayerEditStrings::IDS_ADD_FILTER_GROUP);
}

int AddFilterGroup::Do()
{
    CTavrinDoc* document = GetDocument();
    CFilterLayer* layer = ActiveFilterLayer(document);
    if (!layer) return CmdResult::NothingDone;
    document->BeginEdit();
    const CRegion* selection = document->GetSelectionRegion();
    // The group gets its own copy of the selection as its mask, or no mask when nothing is
    // selected. Later changes to the selection therefore leave the group alone.
    std::unique_ptr<CRegion> mask = selection && !selection->IsEmpty() ? std::make_unique<CRegion>(*selection) : nullptr;
    layer->AddFilterGroup(std::make_unique<FilterGroup>(FilterGroupNameGenerator(*layer).GenerateName(), m_opacity,
                                                        int(m_blendMode), std::move(mask)));
    // The new group is the last one: with two groups before, the count is now 3 and the index 2.
    const int index = layer->GetFilterGroupCount() - 1;
    document->SetSelectedFilterGroup(index);
    Kernel::CPtr<CUndoAddFilter> record(new CUndoAddFilter(document));
    // Unlike the deleting commands, this one fills its record after the change, because the index
    // is known only now. The item is -1 since a whole group was added, not one filter in it.
    record->SetItem(layer, index, -1);
    AddUndoEvent(record.get());
    // The selected group has just changed, so painting must not go on in the mask that was being
    // edited before.
    if (document->GetEditTarget() == EditTarget::FilterMask) SelectLayerPixels(*document, false, true);
    UpdateFilterLayer(*document, *layer, Hint::FilterAdded);
    document->EndEdit();
    return CmdResult::Done;
}

// --- Add Filter Mask ---

CAddFilterMaskCmd::CAddFilterMaskCmd() { ResetParams(); }

// Delegating first sets the schema's defaults, which the arguments then replace.
CAddFilterMaskCmd::CAddFilterMaskCmd(int group, bool reveal, bool fromSelection) : CAddFilterMaskCmd()
{
    m_group = group;
    m_reveal = reveal;
    m_fromSelection = fromSelection;
}

const CParamSchema<CAddFilterMaskCmd>& CAddFilterMaskCmd::Schema()
{
    static const CParamSchema<CAddFilterMaskCmd> schema(10, {
        ParamField<&CAddFilterMaskCmd::m_group>("Group", 0),
        ParamField<&CAddFilterMaskCmd::m_reveal>("Reveal", true),
        ParamField<&CAddFilterMaskCmd::m_fromSelection>("FromSelection", false),
    });
    return schema;
}

std::string CAddFilterMaskCmd::GetDescription(int) const
{
    return LayerEditStrings::Text(LayerEditStrings::IDS_ADD_FILTER_MASK);
}

int CAddFilterMaskCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    CFilterLayer* layer = ActiveFilterLayer(document);
    if (!layer || !HasGroup(*layer, m_group)) return CmdResult::NothingDone;
    document->BeginEdit();
    // The record notes the group before SetFilterMask below replaces what it had.
    Kernel::CPtr<CUndoAddFilterMask> record(new CUndoAddFilterMask(document));
    record->SetGroup(layer, m_group);
    AddUndoEvent(record.get());

    const CRegion* selection = document->GetSelectionRegion();
    std::unique_ptr<CRegion> mask;
    // Asking for a mask from the selection when there is none falls through to the plain mask
    // below, so the command still succeeds.
    if (m_fromSelection && selection && !selection->IsEmpty()) {
        mask = std::make_unique<CRegion>(*selection);
        if (!m_reveal) {
            mask->Invert();
            mask->SetDefaultValue(0);
        }
    } else {
        // A revealing mask is filled with 255 and a hiding one with 0. The same value becomes the
        // default, so that positions outside the canvas agree with those inside.
        const BYTE value = m_reveal ? 255 : 0;
        mask = std::make_unique<CRegion>(document->GetBitsPerChannel());
        if (!mask->Create(document->GetCanvasRect(), value, document->GetBitsPerChannel())) {
            // The bracket was opened by hand, so this early return has to close it as well.
            document->EndEdit();
            return CmdResult::NothingDone;
        }
        mask->SetDefaultValue(value);
    }
    layer->SetFilterMask(m_group, std::move(mask));
    // Must come before SetEditTarget: the record is built while the old edit target is still
    // current, and undo returns to that one.
    AddUndoEvent(Kernel::CPtr<CUndoChangeChannel>(new CUndoChangeChannel(document)).get());
    document->SetEditTarget(EditTarget::FilterMask);
    document->SetSelectedFilterGroup(m_group);
    // Two notices go out because two things changed: the layer got a mask, and editing now goes to
    // that mask.
    UpdateFilterLayer(*document, *layer, Hint::FilterMaskAdded);
    document->SetModifiedAndUpdateAll(Hint::EditTargetChanged);
    document->EndEdit();
    return CmdResult::Done;
}

// --- Delete Filter Mask ---

CDeleteFilterMaskCmd::CDeleteFilterMaskCmd() { ResetParams(); }

CDeleteFilterMaskCmd::CDeleteFilterMaskCmd(int group) : CDeleteFilterMaskCmd() { m_group = group; }

const CParamSchema<CDeleteFilterMaskCmd>& CDeleteFilterMaskCmd::Schema()
{
    static const CParamSchema<CDeleteFilterMaskCmd> schema(10, {ParamField<&CDeleteFilterMaskCmd::m_group>("Group", 0)});
    return schema;
}

std::string CDeleteFilterMaskCmd::GetDescription(int) const
{
    return LayerEditStrings::Text(LayerEditStrings::IDS_DELETE_FILTER_MASK);
}

int CDeleteFilterMaskCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    CFilterLayer* layer = ActiveFilterLayer(document);
    if (!layer || !HasGroup(*layer, m_group)) return CmdResult::NothingDone;
    document->BeginEdit();
    // Taken while the mask still exists; after the deletion there would be nothing left to save.
    if (const auto record = CreateUndoRecord<CUndoDeleteFilterMask>(document, UndoType::DeleteFilterMask)) {
        record->SetGroup(layer, m_group);
        AddUndoEvent(record.get());
    }
    layer->DeleteFilterMask(m_group);
    // The mask being edited may be the one just removed, so the edit target moves to the layer
    // pixels.
    if (document->GetEditTarget() == EditTarget::FilterMask) SelectLayerPixels(*document, true, false);
    // The view can also be displaying the mask as a channel, separately from the edit target, so
    // that is switched off too. There may be no active view, in which case this is skipped.
    if (CTavrinView* view = CTavrinView::GetMDIActiveView(); view && view->IsChannelVisible(EditTarget::FilterMask))
        view->SetChannelVisible(EditTarget::FilterMask, false, false);
    UpdateFilterLayer(*document, *layer, Hint::FilterDeleted);
    document->EndEdit();
    return CmdResult::Done;
}

// --- Delete Filter ---

CDeleteFilterCmd::CDeleteFilterCmd() { ResetParams(); }

CDeleteFilterCmd::CDeleteFilterCmd(int group, int item) : CDeleteFilterCmd()
{
    m_group = group;
    m_item = item;
}

const CParamSchema<CDeleteFilterCmd>& CDeleteFilterCmd::Schema()
{
    static const CParamSchema<CDeleteFilterCmd> schema(10, {
        ParamField<&CDeleteFilterCmd::m_group>("Group", 0),
        ParamField<&CDeleteFilterCmd::m_item>("Item", 0),
    });
    return schema;
}

std::string CDeleteFilterCmd::GetDescription(int) const
{
    return LayerEditStrings::Text(LayerEditStrings::IDS_DELETE_FILTER);
}

int CDeleteFilterCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    CFilterLayer* layer = ActiveFilterLayer(document);
    if (!layer || !HasGroup(*layer, m_group)) return CmdResult::NothingDone;
    const FilterGroup* group = layer->GetFilterGroup(m_group);
    // An item of -1 stands for the whole group, otherwise it must be the index of a filter in it.
    // In a group of three, -1 and 0 to 2 are accepted, while 3 or -2 does nothing.
    if (!group || (m_item != -1 && (m_item < 0 || m_item >= group->GetCount()))) return CmdResult::NothingDone;
    document->BeginEdit();
    Kernel::CPtr<CUndoDeleteFilter> record(new CUndoDeleteFilter(document));
    // Receives the same pair of indices as DeleteFilter below, and before it, while they still
    // name the filter to be saved.
    record->SetItem(layer, m_group, m_item);
    AddUndoEvent(record.get());
    // Done before the deletion, so that the edit target no longer depends on a mask of the group
    // when the group may disappear.
    SelectLayerPixels(*document, true, true);
    layer->DeleteFilter(m_group, m_item);
    // Deleting a group shifts the indices of those after it, so the selection is reset to none
    // instead of pointing at a neighbour.
    document->SetSelectedFilterGroup(-1);
    UpdateFilterLayer(*document, *layer, Hint::FilterDeleted);
    document->EndEdit();
    return CmdResult::Done;
}

// --- Delete Quenvel ---

std::string DeleteQuenvelFiltersCmd::GetDescription(int) const
{
    return LayerEditStrings::Text(LayerEditStrings::IDS_DELETE_QUENVEL);
}

int DeleteQuenvelFiltersCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    CFilterLayer* layer = ActiveFilterLayer(document);
    // A filter layer without these parameters has nothing to delete, so no empty step is made.
    if (!layer || !layer->GetQuenvelParams()) return CmdResult::NothingDone;
    if (const auto record = CreateUndoRecord<UndoDeleteQuenvelFilters>(document, UndoType::DeleteQuenvelFilters)) {
        // The record has to see the layer before DeleteQuenvelFilters removes what undo must bring
        // back.
        record->SetLayer(layer);
        AddUndoEvent(record.get());
    }
    layer->DeleteQuenvelFilters();
    UpdateFilterLayer(*document, *layer, Hint::FilterDeleted);
    return CmdResult::Done;
}
