// The Layers menu's entries that select layers.
#include "src/commands/layers/target/LayerCt.h"

#include "platform/ui/core/CmdUI.h"
#include "src/commands/base/CmdRunner.h"
#include "src/commands/layers/stack/SelectLayerCmd.h"
#include "src/commands/layers/stack/SelectLayersCmds.h"
#include "src/commands/layers/target/LayerRules.h"
#include "src/document/doc/FindLayersVisitor.h"
#include "src/document/doc/TavrinDoc.h"

#include <algorithm>

namespace {
// Whether some unselected layer shares a link group with a selected one.
bool SomeUnselectedLayerIsLinkedToTheSelection(CTavrinDoc& document)
{
    // The visitor fills the vector with the document's layers, then each is tested against the
    // selection. With A and B linked and just A selected, B gives true; once both are selected,
    // neither counts.
    const CSelection& selection = document.GetSelectedLayers();
    std::vector<CLayer*> layers;
    CFindLayersVisitor visitor(layers, CFindLayersVisitor::AllLayers);
    document.AcceptVisitor(visitor);
    return std::any_of(layers.begin(), layers.end(), [&](const CLayer* layer) {
        return selection.Find(layer) < 0 && selection.IsLinkGroupSelected(layer);
    });
}
} // namespace

void CLayerCt::OnSelectAllLayers() { RunOnActiveDocument(new CSelectAllLayersCmd); }

void CLayerCt::OnUpdateSelectAllLayers(CCmdUI* pCmdUI) { pCmdUI->Enable(LayerRules().D()); }

void CLayerCt::OnSelectLinkedLayers() { RunOnActiveDocument(new CSelectLinkedLayersCmd); }

void CLayerCt::OnUpdateSelectLinkedLayers(CCmdUI* pCmdUI)
{
    const LayerRules rules;
    // S(1) guarantees the document and spares the walk over its layers when nothing is selected.
    pCmdUI->Enable(rules.S(1) && SomeUnselectedLayerIsLinkedToTheSelection(*rules.doc));
}

// The command's number picks the target: 1 is the layer above, 2 the one below, 3 the top and 4
// the bottom.
void CLayerCt::OnSelectLayerAbove() { RunOnActiveDocument(new CSelectLayerCmd(1)); }

void CLayerCt::OnUpdateSelectLayerAbove(CCmdUI* pCmdUI)
{
    const LayerRules rules;
    // GetNextLayer goes upwards, and null from it means there is no layer above to select. L() is
    // tested first because the active layer is its starting point.
    pCmdUI->Enable(rules.L() && rules.doc->GetNextLayer(rules.active) && rules.P());
}

void CLayerCt::OnSelectLayerBelow() { RunOnActiveDocument(new CSelectLayerCmd(2)); }

void CLayerCt::OnUpdateSelectLayerBelow(CCmdUI* pCmdUI)
{
    const LayerRules rules;
    pCmdUI->Enable(rules.L() && rules.doc->GetPrevLayer(rules.active) && rules.P());
}

void CLayerCt::OnSelectTopLayer() { RunOnActiveDocument(new CSelectLayerCmd(3)); }

void CLayerCt::OnSelectBottomLayer() { RunOnActiveDocument(new CSelectLayerCmd(4)); }

void CLayerCt::OnUpdateSelectTopOrBottom(CCmdUI* pCmdUI)
{
    const LayerRules rules;
    // Shared by the top and bottom entries: a document with a top layer also has a bottom one. It
    // does not look at which layer is active, so the entries stay enabled when the target is
    // already active.
    pCmdUI->Enable(rules.D() && rules.doc->GetTopLayer() && rules.P());
}
