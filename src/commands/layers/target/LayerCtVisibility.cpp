// The Layers menu's entries that hide, show, clip and ungroup layers, and the Layers tab's
// blend-mode list.
#include "src/commands/layers/target/LayerCt.h"

#include "platform/ui/core/CmdUI.h"
#include "src/commands/base/CmdRunner.h"
#include "src/commands/layers/stack/ClipToLayerBelowCmd.h"
#include "src/commands/layers/stack/LayerCommandStrings.h"
#include "src/commands/layers/stack/LayerPropertiesCmds.h"
#include "src/commands/layers/stack/ShowLayerCmds.h"
#include "src/commands/layers/target/LayerRules.h"
#include "src/commands/layers/target/LayersTab.h"
#include "src/document/doc/TavrinDoc.h"

namespace {
// Whether some selected layer is visible itself (its groups aside).
bool AnySelectedVisible(const CTavrinDoc& document)
{
    const CSelection& selection = document.GetSelectedLayers();
    for (int i = 0; i < selection.GetCount(); ++i)
        if (const CLayer* layer = selection.GetLayer(i); layer && layer->IsVisible()) return true;
    return false;
}

bool AnySelectedGroup(const CTavrinDoc& document)
{
    const CSelection& selection = document.GetSelectedLayers();
    for (int i = 0; i < selection.GetCount(); ++i)
        if (const CLayer* layer = selection.GetLayer(i); layer && layer->IsGroup()) return true;
    return false;
}
} // namespace

// Hides the selected layers, or shows them when none of them is visible.
void CLayerCt::OnHideLayers()
{
    const LayerRules rules;
    if (rules.D()) RunOnActiveDocument(new CShowLayerCmd(!AnySelectedVisible(*rules.doc), false));
}

void CLayerCt::OnUpdateHideLayers(CCmdUI* pCmdUI)
{
    const LayerRules rules;
    pCmdUI->Enable(rules.S(1));
    const bool show = rules.D() && !AnySelectedVisible(*rules.doc);
    pCmdUI->SetText(
        LayerCommandStrings::Text(show ? LayerCommandStrings::IDS_SHOW_LAYERS : LayerCommandStrings::IDS_HIDE_LAYERS).c_str());
}

// Clips the active layer to the layer below, or unclips it.
void CLayerCt::OnClipToLayerBelow()
{
    const LayerRules rules;
    if (rules.L()) RunOnActiveDocument(new ClipToLayerBelowCmd(!rules.active->GetClipToLayerBelow()));
}

// A layer clips to the one below unless it is a group or the one below is an unclipped group.
void CLayerCt::OnUpdateClipToLayerBelow(CCmdUI* pCmdUI)
{
    const LayerRules rules;
    const CLayer* below = rules.L() ? rules.doc->GetLayerBelow(rules.active) : nullptr;
    pCmdUI->Enable(below && !rules.active->IsGroup() && !(below->IsGroup() && !below->GetClipToLayerBelow()));
}

void CLayerCt::OnUngroupLayers() { RunOnActiveDocument(new CUngroupLayersCmd); }

void CLayerCt::OnUpdateUngroupLayers(CCmdUI* pCmdUI)
{
    const LayerRules rules;
    pCmdUI->Enable(rules.D() && AnySelectedGroup(*rules.doc));
}

// A blend mode chosen in the Layers tab's list goes to the active layer.
void CLayerCt::OnBlendModeChosen()
{
    const LayerRules rules;
    const int mode = m_tab ? m_tab->GetChosenBlendMode() : -1;
    if (rules.L() && rules.P() && mode >= 0 && mode != rules.active->GetBlendMode())
        RunOnActiveDocument(new CSetLayerBlendModeCmd(mode));
}

// The list shows the active layer's mode and is enabled when that mode can change.
void CLayerCt::OnUpdateBlendModeList(CCmdUI* pCmdUI)
{
    const LayerRules rules;
    pCmdUI->Enable(rules.L() && rules.P());
    if (m_tab && rules.L()) m_tab->ShowBlendMode(rules.active->GetBlendMode());
}
