/*
 * Both commands take a flat list of the document's layers, filter it and add what is left to the
 * selection the document owns. All early returns come before BeginEdit, so a command with nothing
 * to add leaves selection and views alone. Between BeginEdit and EndEdit the selection changes
 * first and the views hear of it once, afterwards. Selecting all also sets the current layer anew,
 * while selecting linked layers leaves it.
 */
#include "src/commands/layers/stack/SelectLayersCmds.h"

#include "src/commands/layers/stack/LayerCommandStrings.h"
#include "src/document/doc/FindLayersVisitor.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/HintCodes.h"

IMPLEMENT_SERIAL(CSelectAllLayersCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CSelectLinkedLayersCmd, CCmd, VERSIONABLE_SCHEMA | 10)

namespace {
// Every layer at any depth, children before their group, bottom first.
std::vector<CLayer*> AllLayersOf(CTavrinDoc& document)
{
    std::vector<CLayer*> found;
    CFindLayersVisitor visitor(found, CFindLayersVisitor::AllLayers);
    document.AcceptVisitor(visitor);
    return found;
}

// Adds the layers to the selection, each as anchor in turn.
void SelectAsAnchors(CTavrinDoc& document, const std::vector<CLayer*>& layers)
{
    for (const CLayer* layer : layers) document.GetSelectedLayers().AddLayer(layer, true);
}
} // namespace

std::string CSelectAllLayersCmd::GetDescription(int) const
{
    return LayerCommandStrings::Text(LayerCommandStrings::IDS_SELECT_ALL_LAYERS);
}

int CSelectAllLayersCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    if (!document) return CmdResult::NothingDone;
    std::vector<CLayer*> layers = AllLayersOf(*document);
    // The list runs bottom first, so the background is looked for at its front only. Background,
    // A, B leaves A, B; a lone background leaves an empty list. The empty test must come first, as
    // front() needs an element.
    if (!layers.empty() && document->IsBackgroundLayer(layers.front())) layers.erase(layers.begin());
    if (layers.empty()) return CmdResult::NothingNeeded;
    document->BeginEdit();
    SelectAsAnchors(*document, layers);
    const CSelection& selection = document->GetSelectedLayers();
    // The count is read after the adding, so it includes layers selected before. One selected
    // layer becomes current; with several there is no current layer.
    document->SetCurrentLayer(selection.GetCount() == 1 ? selection.GetFirstLayer() : nullptr);
    document->UpdateAllViews(nullptr, Hint::LayerSelectionChanged);
    document->EndEdit();
    return CmdResult::Done;
}

std::string CSelectLinkedLayersCmd::GetDescription(int) const
{
    return LayerCommandStrings::Text(LayerCommandStrings::IDS_SELECT_LINKED_LAYERS);
}

int CSelectLinkedLayersCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    if (!document) return CmdResult::NothingDone;
    const CSelection& selection = document->GetSelectedLayers();
    bool anyLinked = false;
    for (int i = 0; i < selection.GetCount(); ++i)
        if (const CLayer* layer = selection.GetLayer(i)) anyLinked |= layer->GetLinkGroup() != CLayer::kNoLinkGroup;
    if (!anyLinked) return CmdResult::NothingNeeded;
    // Matches are gathered before anything is added, so both tests see the selection as the user
    // left it. With A and C linked and A selected, Find drops A and C is kept.
    std::vector<CLayer*> linked;
    for (CLayer* layer : AllLayersOf(*document))
        if (selection.Find(layer) < 0 && selection.IsLinkGroupSelected(layer)) linked.push_back(layer);
    if (linked.empty()) return CmdResult::NothingNeeded;
    document->BeginEdit();
    SelectAsAnchors(*document, linked);
    document->UpdateAllViews(nullptr, Hint::LayerSelectionChanged);
    document->EndEdit();
    return CmdResult::Done;
}
