// The Layers menu's rows that create, group, promote, rasterize, merge, align and distribute layers
// and that add filter groups, clear effects, deselect layers and manage vector masks.
#include "src/commands/layers/target/LayerCt.h"

#include "platform/common/ResString.h"
#include "platform/ui/core/CmdUI.h"
#include "src/commands/base/CmdRunner.h"
#include "src/commands/layers/LayerCommandIds.h"
#include "src/commands/layers/edit/AlignCmds.h"
#include "src/commands/layers/edit/EffectsCmds.h"
#include "src/commands/layers/edit/FilterGroupCmds.h"
#include "src/commands/layers/edit/LayerEditStrings.h"
#include "src/commands/layers/edit/MergeCmds.h"
#include "src/commands/layers/edit/NewLayerCmds.h"
#include "src/commands/layers/edit/VectorMaskCmds.h"
#include "src/commands/layers/stack/LayerCommandStrings.h"
#include "src/commands/layers/target/LayerRules.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/CompositeLayer.h"

#include <vector>

namespace {

// The selection may become a group: some layer selected, the background not among them.
bool CanGroupSelected(const LayerRules& rules)
{
    // D() has to stay first, since the later terms dereference rules.doc. The background blocks
    // grouping when it is both the bottom layer and selected: with the background and one other
    // layer selected the result is false, with just the other layer it is true. Find returns a
    // negative index for a layer that is not selected.
    return rules.D() && rules.P() && rules.A() && rules.S(1) &&
           !(rules.doc->IsBackgroundLayer(rules.doc->GetBottomLayer()) &&
             rules.doc->GetSelectedLayers().Find(rules.doc->GetBottomLayer()) >= 0);
}

// The menu text Merge Down has when the active layer is no clipping base.
std::string MergeDownText()
{
    // The resource may hold two parts split by a line break, and the part after the first break is
    // the one wanted: "A\nB" gives "B". Text without a break is returned whole.
    const std::string text = OCResString(ID_LAYER_MERGE_DOWN).str();
    const std::size_t lineBreak = text.find('\n');
    return lineBreak == std::string::npos ? text : text.substr(lineBreak + 1);
}

// Clears the interactive flag before the command is run, and hands the command on in a smart
// pointer.
Kernel::CPtr<CCmd> WithoutDialog(CCmd* command)
{
    command->SetInteractive(false);
    return Kernel::CPtr<CCmd>(command);
}

} // namespace

void CLayerCt::OnNewLayer() { RunOnActiveDocument(new CNewLayerCmd); }

void CLayerCt::OnUpdateNewLayer(CCmdUI* pCmdUI)
{
    const LayerRules rules;
    pCmdUI->Enable(rules.D() && rules.A());
}

void CLayerCt::OnNewGroup() { RunOnActiveDocument(new CNewLayerGroupCmd(false)); }

void CLayerCt::OnNewGroupFromSelected() { RunOnActiveDocument(new CNewLayerGroupCmd(true)); }

// Same command as New Group From Selected, but run non-interactively.
void CLayerCt::OnGroupLayers() { RunOnActiveDocument(WithoutDialog(new CNewLayerGroupCmd(true))); }

void CLayerCt::OnUpdateNewGroup(CCmdUI* pCmdUI)
{
    const LayerRules rules;
    pCmdUI->Enable(rules.D() && rules.P() && rules.A());
}

// The temporary LayerRules lives until the end of the full expression, so the reference passed to
// CanGroupSelected stays valid.
void CLayerCt::OnUpdateNewGroupFromSelected(CCmdUI* pCmdUI) { pCmdUI->Enable(CanGroupSelected(LayerRules())); }

void CLayerCt::OnPromote() { RunOnActiveDocument(new CPromoteToLayerCmd(true)); }

void CLayerCt::OnUpdatePromote(CCmdUI* pCmdUI)
{
    const LayerRules rules;
    // Promotion applies to the background layer alone; an ordinary layer leaves the entry
    // disabled.
    pCmdUI->Enable(rules.L() && rules.doc->IsBackgroundLayer(rules.active));
}

void CLayerCt::OnRasterize() { RunOnActiveDocument(new CRenderLayerCmd); }

void CLayerCt::OnUpdateRasterize(CCmdUI* pCmdUI)
{
    const LayerRules rules;
    pCmdUI->Enable(rules.L() && (rules.active->IsVectorLayer() || rules.active->IsFilterLayer()));
}

void CLayerCt::OnMergeMask() { RunOnActiveDocument(new CMergeMaskCmd); }

void CLayerCt::OnUpdateMergeMask(CCmdUI* pCmdUI)
{
    const LayerRules rules;
    // M() is true only with an active layer, so IsGroup can be called without testing L() as well.
    pCmdUI->Enable(rules.P() && rules.M() && !rules.active->IsGroup());
}

void CLayerCt::OnMergeDown() { RunOnActiveDocument(new CMergeDownCmd); }

void CLayerCt::OnUpdateMergeDown(CCmdUI* pCmdUI)
{
    const LayerRules rules;
    // A clipping base changes the entry's text and enables it at once; the tests on the layer
    // below do not apply to it.
    if (rules.L() && rules.active->IsClippingBase()) {
        pCmdUI->SetText(LayerEditStrings::Text(LayerEditStrings::IDS_MERGE_CLIPPING_GROUP).c_str());
        pCmdUI->Enable(true);
        return;
    }
    // The text is set again on every update, because an earlier update may have left the clipping
    // group's text in place.
    pCmdUI->SetText(MergeDownText().c_str());
    // below is null without an active layer or without a layer beneath it. Testing it first in the
    // next line therefore also protects the use of rules.active there.
    const CLayer* below = rules.L() ? rules.doc->GetPrevLayer(rules.active) : nullptr;
    pCmdUI->Enable(below && rules.active->IsVisible() && below->IsVisible() && below->IsRasterLayer() && rules.P());
}

void CLayerCt::OnMergeVisible() { RunOnActiveDocument(new CMergeVisibleLayersCmd); }

void CLayerCt::OnUpdateMergeVisible(CCmdUI* pCmdUI)
{
    const LayerRules rules;
    std::vector<CLayer*> visible;
    // When a condition fails the list stays empty, so the size test alone disables the entry. One
    // visible layer found is still too few; two enable it.
    if (rules.P() && rules.L() && rules.active->IsVisible()) rules.doc->FindLayersByVisibility(visible, true);
    pCmdUI->Enable(visible.size() >= 2);
}

void CLayerCt::OnMergeSelected() { RunOnActiveDocument(new CMergeSelectedLayersCmd); }

void CLayerCt::OnUpdateMergeSelected(CCmdUI* pCmdUI)
{
    const LayerRules rules;
    pCmdUI->Enable(rules.S(2) && rules.P());
}

void CLayerCt::OnMergeGroup() { RunOnActiveDocument(new CMergeLayerGroupCmd); }

void CLayerCt::OnUpdateMergeGroup(CCmdUI* pCmdUI)
{
    const LayerRules rules;
    // AsGroup yields null for a layer that is no group, and a group without children disables the
    // entry too, as there is nothing to merge.
    const CCompositeLayer* group = rules.L() ? rules.active->AsGroup() : nullptr;
    pCmdUI->Enable(rules.P() && group && group->GetCount() > 0);
}

void CLayerCt::OnMergeAll() { RunOnActiveDocument(new CMergeAllCmd); }

void CLayerCt::OnUpdateMergeAll(CCmdUI* pCmdUI)
{
    const LayerRules rules;
    // P() already implies a document, so rules.doc can be used. With two or more layers the entry
    // is enabled whatever is active; with a single layer it is enabled when that active layer is
    // not the background.
    pCmdUI->Enable(rules.P() &&
                   (rules.doc->GetLayerCount() > 1 || (rules.L() && !rules.doc->IsBackgroundLayer(rules.active))));
}

// The command takes an index counted from ID_ALIGN_TOP, which gives 0, the next id giving 1. The
// align ids must therefore stay consecutive and in the order the command expects.
void CLayerCt::OnAlign(UINT id) { RunOnActiveDocument(new CAlignLayersCmd(int(id - ID_ALIGN_TOP))); }

void CLayerCt::OnUpdateAlign(CCmdUI* pCmdUI)
{
    const LayerRules rules;
    pCmdUI->Enable(rules.D() && CanArrange(*rules.doc, 2));
}

void CLayerCt::OnDistribute(UINT id)
{
    // As with aligning, the index is the distance from the first id, so ID_DISTRIBUTE_TOP_EDGES
    // gives 0 and renumbering these ids would change which distribution runs.
    RunOnActiveDocument(new CDistributeLinkedLayersCmd(int(id - ID_DISTRIBUTE_TOP_EDGES)));
}

void CLayerCt::OnUpdateDistribute(CCmdUI* pCmdUI)
{
    const LayerRules rules;
    // CanArrange is asked with 3 here and with 2 for aligning. D() must come first because the
    // document is dereferenced for the call.
    pCmdUI->Enable(rules.D() && CanArrange(*rules.doc, 3));
}

void CLayerCt::OnAddFilterGroup() { RunOnActiveDocument(new AddFilterGroup); }

void CLayerCt::OnUpdateAddFilterGroup(CCmdUI* pCmdUI)
{
    const LayerRules rules;
    pCmdUI->Enable(rules.L() && rules.active->IsFilterLayer());
}

void CLayerCt::OnClearEffects()
{
    const LayerRules rules;
    // Tests again at the moment of the command, so that no command is run on a layer without an
    // enabled effect.
    if (rules.L() && rules.active->IsAnyEffectEnabled()) RunOnActiveDocument(new CClearLayerEffectsCmd);
}

void CLayerCt::OnUpdateClearEffects(CCmdUI* pCmdUI)
{
    const LayerRules rules;
    pCmdUI->Enable(rules.P() && rules.L() && rules.active->IsAnyEffectEnabled());
}

void CLayerCt::OnDeselectLayers() { RunOnActiveDocument(new CDeselectLayersCmd); }

void CLayerCt::OnUpdateDeselectLayers(CCmdUI* pCmdUI)
{
    const LayerRules rules;
    pCmdUI->Enable(rules.S(1));
}

// --- Vector masks ---

void CLayerCt::OnVectorMaskRevealAll() { RunOnActiveDocument(new CreateVectorMaskCmd(true)); }

void CLayerCt::OnVectorMaskHideAll() { RunOnActiveDocument(new CreateVectorMaskCmd(false)); }

void CLayerCt::OnUpdateAddVectorMask(CCmdUI* pCmdUI)
{
    const LayerRules rules;
    // A layer that already has a path cannot be given a new vector mask, and B() keeps the
    // background out.
    pCmdUI->Enable(rules.L() && rules.B() && !rules.active->GetPath());
}

void CLayerCt::OnVectorMaskFromPath() { RunOnActiveDocument(new CreateVectorMaskFromPathCmd); }

void CLayerCt::OnUpdateVectorMaskFromPath(CCmdUI* pCmdUI)
{
    const LayerRules rules;
    // Here the path comes from the document's active path, so the rule asks for that and not for
    // the layer's own path.
    pCmdUI->Enable(rules.L() && rules.B() && rules.doc->GetActivePath());
}

void CLayerCt::OnVectorMaskDelete() { RunOnActiveDocument(new DeleteVectorMaskCmd); }

void CLayerCt::OnVectorMaskRasterize() { RunOnActiveDocument(new RasterizeVectorMaskCmd); }

void CLayerCt::OnUpdateVectorMaskCommand(CCmdUI* pCmdUI)
{
    const LayerRules rules;
    pCmdUI->Enable(rules.L() && rules.active->GetPath());
}

void CLayerCt::OnVectorMaskEnable()
{
    const LayerRules rules;
    // One entry serves both directions: the new state is the opposite of the current one, so an
    // enabled mask passes false and a disabled one passes true.
    if (rules.L() && rules.active->GetPath())
        RunOnActiveDocument(new EnableVectorMaskCmd(!rules.active->IsVectorMaskEnabled()));
}

void CLayerCt::OnUpdateVectorMaskEnable(CCmdUI* pCmdUI)
{
    const LayerRules rules;
    const bool enabled = rules.P() && rules.L() && rules.active->GetPath();
    pCmdUI->Enable(enabled);
    // Without a usable vector mask, on is true and the greyed entry reads as Disable. The !enabled
    // test also stops the expression before rules.active is dereferenced when there is no active
    // layer.
    const bool on = !enabled || rules.active->IsVectorMaskEnabled();
    pCmdUI->SetText(LayerCommandStrings::Text(on ? LayerCommandStrings::IDS_DISABLE_MASK_MENU
                                                 : LayerCommandStrings::IDS_ENABLE_MASK_MENU)
                        .c_str());
}

void CLayerCt::OnVectorMaskLink()
{
    const LayerRules rules;
    // The command receives the opposite of the present link state, so choosing the entry twice
    // returns to the first state.
    if (rules.L() && rules.active->GetPath())
        RunOnActiveDocument(new LinkVectorMaskCmd(!rules.active->IsVectorMaskLinked(), nullptr));
}

void CLayerCt::OnUpdateVectorMaskLink(CCmdUI* pCmdUI)
{
    const LayerRules rules;
    const bool enabled = rules.P() && rules.L() && rules.active->GetPath();
    pCmdUI->Enable(enabled);
    // A disabled entry falls back to the Unlink text, and rules.active is read only when enabled
    // has shown that it exists.
    const bool linked = !enabled || rules.active->IsVectorMaskLinked();
    pCmdUI->SetText(LayerCommandStrings::Text(linked ? LayerCommandStrings::IDS_UNLINK_MASK_MENU
                                                     : LayerCommandStrings::IDS_LINK_MASK_MENU)
                        .c_str());
}
