/*
 * Removes layers picked by selection, by being hidden or by being linked. Both commands first
 * collect the layers and refuse when no top-level layer would remain. Then, layer by layer, they
 * note the frames that show it, pass it to RemoveLayerIntoRecord and mark it absent in those
 * frames. The selection is shared document state, so a layer leaves it before it leaves the
 * document. Neither command has an Undo here; the way back is the record added to the command for
 * each layer.
 */
#include "src/commands/layers/stack/DeleteLayerCmds.h"

#include "src/commands/layers/stack/LayerCommandHooks.h"
#include "src/commands/layers/stack/LayerCommandStrings.h"
#include "src/commands/layers/stack/SelectChannelCmd.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/frames/Frame.h"
#include "src/document/hints/DocumentHints.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/layer/CompositeLayer.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoFactory.h"
#include "src/undo/records/UndoRemLayer.h"

#include <algorithm>

IMPLEMENT_SERIAL(CDeleteLayerCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CDeleteLayersCmd, CCmd, VERSIONABLE_SCHEMA | 10)

bool LeavesATopLevelLayer(const CTavrinDoc& document, const std::vector<CLayer*>& layers)
{
    // Only the document's own list is walked: with top-level layer A and group G, a list of A and
    // the children of G still answers true, because G itself is not in it. A document without
    // layers answers false.
    for (int i = 0; i < document.GetLayerCount(); ++i)
        if (std::find(layers.begin(), layers.end(), document.GetLayer(i)) == layers.end()) return true;
    return false;
}

namespace {

// The frames that show the layer, as they stand before it goes.
std::vector<CFrame*> FramesShowing(CTavrinDoc& document, const CLayer& layer)
{
    std::vector<CFrame*> frames;
    for (int i = 0; i < document.GetFrameCount(); ++i)
        if (CFrame* frame = document.GetFrame(i); frame->IsLayerVisible(layer)) frames.push_back(frame);
    return frames;
}

// The hint may be null; the frames are marked all the same. A frame that showed several of the
// deleted layers enters the hint once.
void HideInFrames(const std::vector<CFrame*>& frames, const CLayer& layer, CDocumentFrame* hint)
{
    for (CFrame* frame : frames) {
        frame->MarkItemAbsent(layer);
        if (hint && !hint->ContainsFrame(frame)) hint->AddFrame(frame);
    }
}

// Moves a group's children, top first, to just above the group in its own list, in their
// order; answers their ids.
std::vector<GUID> MoveChildrenOut(CTavrinDoc& document, CCompositeLayer& group)
{
    std::vector<GUID> ids;
    // The ids are read first, because the loop below empties the group.
    for (int i = 0; i < group.GetCount(); ++i) ids.push_back(group.GetLayer(i)->GetId());
    while (group.GetCount() > 0)
        if (std::unique_ptr<CLayer> child = group.RemoveLayer(group.GetLayer(group.GetCount() - 1)))
            document.InsertLayer(std::move(child), group.GetParentGroup(), &group, true);
    return ids;
}

} // namespace

std::unique_ptr<CLayer> RemoveLayerIntoRecord(CCmd& command, CTavrinDoc& document, CLayer& layer, bool keepChildren,
                                              bool chooseNewCurrent)
{
    // Null while undo is off. The children move out either way, so the document changes in the
    // same way with or without a record.
    const Kernel::CPtr<CUndoRemLayer> record = CreateUndoRecord<CUndoRemLayer>(&document, UndoType::RemLayer);
    CCompositeLayer* group = keepChildren ? layer.AsGroup() : nullptr;
    std::vector<GUID> childIds;
    if (group) childIds = MoveChildrenOut(document, *group);
    if (!record) return document.RemoveLayer(&layer, chooseNewCurrent);
    if (group)
        record->AddEmptiedGroup(layer, std::move(childIds), chooseNewCurrent);
    else
        record->AddLayer(layer, false, chooseNewCurrent);
    command.AddUndoEvent(record.get());
    return nullptr;
}

// --- Selected layers ---

std::string CDeleteLayerCmd::GetDescription(int) const
{
    return LayerCommandStrings::Text(LayerCommandStrings::IDS_DELETE_LAYER);
}

int CDeleteLayerCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    if (!document || document->IsQuickMask()) return CmdResult::NothingDone;
    CLayer* active = document->GetActiveLayer();
    CSelection& selection = document->GetSelectedLayers();
    const bool single = selection.GetCount() == 1;
    if (single) {
        if (!active) return CmdResult::NothingDone;
        // A layer inside a group passes, since its group stays at the top level. Without a parent,
        // having no neighbour on either side means it is the only top-level layer.
        if (!active->GetParentGroup() && !document->GetPrevLayer(active) && !document->GetNextLayer(active))
            return CmdResult::NothingDone;
    } else {
        if (selection.GetCount() == 0 || document->GetLayerCount() == 0) return CmdResult::NothingDone;
        bool allTopLevelSelected = true;
        // Nested layers do not count: with top-level A and B, selecting A and a child of B passes,
        // while selecting A and B does not.
        for (int i = 0; i < document->GetLayerCount() && allTopLevelSelected; ++i)
            allTopLevelSelected = selection.Find(document->GetLayer(i)) >= 0;
        if (allTopLevelSelected) return CmdResult::NothingDone;
    }

    bool keep = false;
    if (const CCompositeLayer* group = single ? active->AsGroup() : nullptr) {
        // An empty group skips the question and stays with keep set, which moves no children. For
        // a filled one No keeps the contents, and an answer other than No or Cancel lets them go.
        keep = true;
        if (group->GetCount() > 0) {
            const LayerAnswer answer =
                AskLayerQuestion(LayerCommandStrings::Text(LayerCommandStrings::IDS_DELETE_GROUP_CONTENTS));
            if (answer == LayerAnswer::Cancel) return CmdResult::Cancelled;
            keep = answer == LayerAnswer::No;
        }
    }

    selection.SortToDocumentOrder();
    std::vector<CLayer*> collected;
    // A layer inside a selected group goes with that group, so it must not be removed a second
    // time by itself.
    for (int i = 0; i < selection.GetCount(); ++i)
        if (CLayer* layer = selection.GetLayer(i); layer && !selection.AnySelectedGroupContains(layer))
            collected.push_back(layer);
    selection.Clear();

    CDocumentFrame frames;
    for (CLayer* layer : collected) {
        const std::vector<CFrame*> showing = FramesShowing(*document, *layer);
        // While undo is off, deleted owns the layer until the end of this pass, so the layer still
        // exists when HideInFrames uses it. Ignoring the result would destroy it too early.
        const std::unique_ptr<CLayer> deleted = RemoveLayerIntoRecord(*this, *document, *layer, single && keep, true);
        HideInFrames(showing, *layer, &frames);
    }

    // The selection was emptied above, so the layer that is now current becomes the selected one.
    // For an adjustment layer with a mask the edit target is the mask, otherwise the pixels.
    if (CLayer* current = document->GetCurrentLayer()) {
        selection.AddLayer(current, true);
        const bool adjustmentMask = current->IsAdjustmentLayer() && current->GetMask();
        CSelectChannelCmd channel(adjustmentMask ? EditTarget::LayerMask : EditTarget::LayerPixels, true, false);
        channel.SetDocument(document);
        channel.Do();
    } else {
        CSelectChannelCmd channel(EditTarget::LayerPixels, true, true);
        channel.SetDocument(document);
        channel.Do();
    }
    document->SetModifiedAndUpdateAll(Hint::LayersAddedOrRemoved, &frames);
    return CmdResult::Done;
}

// --- Hidden or linked layers ---

CDeleteLayersCmd::CDeleteLayersCmd() { ResetParams(); }

const CParamSchema<CDeleteLayersCmd>& CDeleteLayersCmd::Schema()
{
    static const CParamSchema<CDeleteLayersCmd> schema(10, {ParamField<&CDeleteLayersCmd::m_which>("Which", DWORD(Hidden))});
    return schema;
}

std::string CDeleteLayersCmd::GetDescription(int) const
{
    if (m_which == Hidden) return LayerCommandStrings::Text(LayerCommandStrings::IDS_DELETE_HIDDEN_LAYERS);
    if (m_which == Linked) return LayerCommandStrings::Text(LayerCommandStrings::IDS_DELETE_LINKED_LAYERS);
    return {};
}

int CDeleteLayersCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    if (!document) return CmdResult::NothingDone;
    std::vector<CLayer*> collected;
    // Any value but Hidden is handled as Linked. A negative link group means not linked; such a
    // layer, or no active layer, leaves the list empty and ends in NothingDone.
    if (m_which != Hidden) {
        const CLayer* active = document->GetActiveLayer();
        if (active && active->GetLinkGroup() >= 0) document->FindLinkedLayers(active->GetLinkGroup(), collected);
    } else {
        document->FindLayersByVisibility(collected, false);
    }
    // A hidden group counts once however many layers it holds: what matters is that some
    // top-level layer stays.
    if (collected.empty() || !LeavesATopLevelLayer(*document, collected)) return CmdResult::NothingDone;

    for (CLayer* layer : collected) {
        const std::vector<CFrame*> showing = FramesShowing(*document, *layer);
        // The selection and the current layer let go of the layer first, so that neither points to
        // one deleted at the end of this pass.
        document->GetSelectedLayers().Remove(layer);
        if (document->GetCurrentLayer() == layer) document->SetCurrentLayer(nullptr);
        const std::unique_ptr<CLayer> deleted = RemoveLayerIntoRecord(*this, *document, *layer, false, false);
        HideInFrames(showing, *layer, nullptr);
    }
    document->SetModifiedAndUpdateAll(Hint::LayersAddedOrRemoved);
    return CmdResult::Done;
}
