/*
 * Showing and hiding first settles the target layers, then sets their visible flag, carries the
 * change into the selected frames of an animated document and finally applies the current frame
 * back to the layers. Ungrouping collects the selected groups, removes each through
 * RemoveLayerIntoRecord and puts its children into the selection instead. Both commands finish by
 * marking the document modified and updating the views.
 */
#include "src/commands/layers/stack/ShowLayerCmds.h"

#include "src/commands/layers/stack/DeleteLayerCmds.h"
#include "src/commands/layers/stack/LayerCommandStrings.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/frames/Frame.h"
#include "src/document/frames/FrameSelection.h"
#include "src/document/hints/DocumentHints.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/layer/CompositeLayer.h"

IMPLEMENT_SERIAL(CShowLayerCmd, CCmd, VERSIONABLE_SCHEMA | 11)
IMPLEMENT_SERIAL(CUngroupLayersCmd, CCmd, VERSIONABLE_SCHEMA | 10)

namespace {
constexpr int kVisibleStateBit = 0;

// Adds a fresh item for the layer to the frame, or makes its item visible again.
void ShowInFrame(CFrame& frame, const CLayer& layer, CPoint position)
{
    frame.AddItem(layer, position.x, position.y, 100, 0, nullptr, true, true, CPoint());
}
} // namespace

// --- CShowLayerCmd ---

CShowLayerCmd::CShowLayerCmd() { ResetParams(); }

const CParamSchema<CShowLayerCmd>& CShowLayerCmd::Schema()
{
    static const CParamSchema<CShowLayerCmd> schema(11, {
        ParamField<&CShowLayerCmd::m_show>("Show", true),
        ParamField<&CShowLayerCmd::m_name>("Name", std::string()),
        ParamField<&CShowLayerCmd::m_isolate>("Isolate", false).Since(11),
    });
    return schema;
}

std::string CShowLayerCmd::GetDescription(int) const
{
    return LayerCommandStrings::Text(m_show ? LayerCommandStrings::IDS_SHOW_LAYERS : LayerCommandStrings::IDS_HIDE_LAYERS);
}

std::vector<CLayer*> CShowLayerCmd::FindTargets(CTavrinDoc& document)
{
    // A stored name wins over the given layer and the selection. If no layer has that name the
    // result is empty; it does not fall back to the selection.
    if (!m_name.empty()) {
        CLayer* named = document.FindLayerByName(m_name);
        return named ? std::vector<CLayer*>{named} : std::vector<CLayer*>{};
    }
    if (m_layer) {
        // The pointer is cleared as it is read, so it is used for one run only. Later runs find
        // the layer by the name saved here.
        CLayer* given = std::exchange(m_layer, nullptr);
        m_name = given->GetName();
        return {given};
    }
    std::vector<CLayer*> targets;
    const CSelection& selection = document.GetSelectedLayers();
    // Layers already in the wanted state are skipped: with A visible and B hidden, showing acts on
    // B alone. Isolating keeps them all, because there the point is the other layers.
    for (int i = 0; i < selection.GetCount(); ++i)
        if (CLayer* layer = selection.GetLayer(i); layer && (m_isolate || layer->IsVisible() != m_show))
            targets.push_back(layer);
    return targets;
}

int CShowLayerCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    if (!document) return CmdResult::NothingDone;
    const std::vector<CLayer*> targets = FindTargets(*document);
    if (targets.empty()) return CmdResult::NothingDone;
    document->BeginEdit();
    CDocumentLayer hint;
    // Isolation needs exactly one target; with two, the flag has no effect here and both are
    // simply shown or hidden. The layers the toggle changed go into the hint too, so the views
    // learn of them as well as of the target.
    if (m_isolate && targets.size() == 1) {
        std::vector<CLayer*> changed;
        document->ToggleSoloVisibility(*targets.front(), &changed);
        for (CLayer* layer : changed) hint.AddLayer(layer);
    } else {
        document->ForgetSoloVisibility();
    }
    const bool animated = document->IsAnimated();
    const CFrameSelection& frames = document->GetFrameSelection();
    for (CLayer* target : targets) {
        // This comes after the solo toggle, so the target ends with the requested state whatever
        // the toggle did to it.
        target->SetStateFlag(kVisibleStateBit, m_show);
        for (CLayer* group = target->GetParentGroup(); m_show && group; group = group->GetParentGroup())
            group->SetStateFlag(kVisibleStateBit, true);
        // The active layer's own path follows its visibility: it becomes the active path on show,
        // and no path is active after a hide.
        if (target == document->GetActiveLayer() && target->GetPath())
            document->SetActivePathOwner(m_show ? target : nullptr);
        // The loop is skipped for a document that is not animated. Hiding marks the layer's item
        // absent in each selected frame; showing adds items for the layer and for its enclosing
        // groups, which the frame needs as well.
        for (int i = 0; animated && i < frames.GetCount(); ++i) {
            CFrame* frame = frames.GetFrame(i);
            if (!frame) continue;
            if (!m_show) {
                frame->MarkItemAbsent(*target);
                continue;
            }
            ShowInFrame(*frame, *target, target->GetBounds().TopLeft());
            for (CLayer* group = target->GetParentGroup(); group; group = group->GetParentGroup())
                ShowInFrame(*frame, *group, CPoint());
        }
        hint.AddLayer(target);
    }
    // The current frame is applied only after the loop has updated the frames. Earlier, it would
    // put the old visibility back on the layers.
    if (animated && frames.GetCurrentFrame()) document->ApplyFrameToLayers(*frames.GetCurrentFrame());
    document->SetModifiedAndUpdateAll(Hint::LayersShown, &hint);
    document->EndEdit();
    return CmdResult::Done;
}

// --- CUngroupLayersCmd ---

std::string CUngroupLayersCmd::GetDescription(int) const
{
    return LayerCommandStrings::Text(LayerCommandStrings::IDS_DESELECT_LAYERS);
}

int CUngroupLayersCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    if (!document) return CmdResult::NothingDone;
    CSelection& selection = document->GetSelectedLayers();
    // The groups are gathered first because the loop below changes the selection, which would
    // shift the indexes of a loop running over it.
    std::vector<CCompositeLayer*> groups;
    for (int i = 0; i < selection.GetCount(); ++i)
        if (auto* group = dynamic_cast<CCompositeLayer*>(selection.GetLayer(i)); group && group->IsGroup())
            groups.push_back(group);
    if (groups.empty()) return CmdResult::NothingNeeded;
    for (CCompositeLayer* group : groups) {
        // The group leaves the selection before it leaves the document, so the selection does not
        // keep a removed layer.
        selection.Remove(group);
        std::vector<CLayer*> children;
        // The children are listed while the group still holds them, as they are needed for the
        // selection after the group is gone.
        for (int i = 0; i < group->GetCount(); ++i) children.push_back(group->GetLayer(i));
        RemoveLayerIntoRecord(*this, *document, *group, true, false);
        // Last to first, so the bottom child ends as the anchor.
        for (auto child = children.rbegin(); child != children.rend(); ++child) selection.AddLayer(*child, true);
    }
    document->SetModifiedAndUpdateAll(Hint::LayersAddedOrRemoved);
    document->SetModifiedAndUpdateAll(Hint::LayerSelectionChanged);
    return CmdResult::Done;
}
