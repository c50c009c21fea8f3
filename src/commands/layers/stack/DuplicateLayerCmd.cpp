/*
 * Copies the selected layers and places the copies where the user chooses. Do fills a choice with
 * the source as target and a proposed name, lets the dialog change it when run interactively, and
 * has MakeCopies build copies that no document owns yet. A target then leads to AddToDocument, a
 * null target to AddToNewDocument, and both take over the copies. The selection must be sorted
 * before MakeCopies, which keeps its order.
 */
#include "src/commands/layers/stack/DuplicateLayerCmd.h"

#include "src/commands/base/CmdRunner.h"
#include "src/commands/layers/stack/AddLayerCmd.h"
#include "src/commands/layers/stack/LayerCommandHooks.h"
#include "src/commands/layers/stack/LayerCommandStrings.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/params/DocParams.h"
#include "src/document/names/DocumentNameGenerators.h"

#include <map>

IMPLEMENT_SERIAL(CDuplicateLayerCmd, CCmd, VERSIONABLE_SCHEMA | 10)

namespace {
constexpr double kNewDocumentResolution = 96.0;
} // namespace

std::string CDuplicateLayerCmd::GetDescription(int) const
{
    return LayerCommandStrings::Text(LayerCommandStrings::IDS_DUPLICATE_LAYER);
}

int CDuplicateLayerCmd::Do()
{
    CTavrinDoc* source = GetDocument();
    if (!source) return CmdResult::NothingDone;
    CSelection& selection = source->GetSelectedLayers();
    if (selection.GetCount() == 0 || !selection.GetFirstLayer()) return CmdResult::NothingDone;
    LeavePaintToSelectMode(*source);

    DuplicateLayerChoice choice;
    choice.singleLayer = selection.GetCount() == 1;
    choice.copyName = m_name;
    if (choice.singleLayer) {
        choice.layerName = selection.GetFirstLayer()->GetName();
        if (m_name.empty()) choice.copyName = CLayerNameGenerator(source, 0).GenerateCopyName(choice.layerName);
    }
    choice.target = source;
    // Kept aside because the dialog may hand back an empty name, which then falls back to this
    // one. With several layers the name goes unused, as MakeCopies applies it to a single one
    // only.
    const std::string proposed = choice.copyName;
    if (IsInteractive())
        if (const auto& dialog = GetLayerCommandHooks().duplicateLayerDialog; dialog && !dialog(choice))
            return CmdResult::Cancelled;
    const std::string name = choice.copyName.empty() ? proposed : choice.copyName;

    selection.SortToDocumentOrder();
    std::vector<std::unique_ptr<CLayer>> copies = MakeCopies(*source, name, choice.target != nullptr);
    // Outside the source, a link group is kept only if at least two copies share it. Copies with
    // link groups 2, 2 and 5 give the counts 2 and 1, so the third loses its link and the first
    // two stay linked.
    if (choice.target != source) {
        std::map<int, int> linkCounts;
        for (const auto& copy : copies) ++linkCounts[copy->GetLinkGroup()];
        for (const auto& copy : copies)
            if (linkCounts[copy->GetLinkGroup()] == 1) copy->SetLinkGroup(CLayer::kNoLinkGroup);
    }
    if (choice.target) return AddToDocument(*source, *choice.target, std::move(copies));
    return AddToNewDocument(*source, choice.newDocumentTitle, std::move(copies));
}

std::vector<std::unique_ptr<CLayer>> CDuplicateLayerCmd::MakeCopies(CTavrinDoc& source, const std::string& name,
                                                                    bool intoDocument) const
{
    const CSelection& selection = source.GetSelectedLayers();
    // This counts selected layers, not copies: a group selected along with one of its children
    // yields one copy but is not single, so it gets a generated name or, for a new document, keeps
    // its own.
    const bool single = selection.GetCount() == 1;
    std::vector<std::unique_ptr<CLayer>> copies;
    for (int i = 0; i < selection.GetCount(); ++i) {
        const CLayer* layer = selection.GetLayer(i);
        if (!layer || selection.AnySelectedGroupContains(layer)) continue;
        std::unique_ptr<CLayer> copy(layer->Duplicate());
        // Gives the copy an id of its own, since layers are looked up by id.
        copy->RenewGuid();
        if (single)
            copy->SetName(name);
        else if (intoDocument)
            copy->SetName(CLayerNameGenerator(&source, 0).GenerateCopyName(copy->GetName()));
        copies.push_back(std::move(copy));
    }
    return copies;
}

int CDuplicateLayerCmd::AddToDocument(CTavrinDoc& source, CTavrinDoc& target, std::vector<std::unique_ptr<CLayer>> copies)
{
    target.BeginEdit();
    std::vector<CLayer*> added;
    int result = CmdResult::Done;
    for (std::unique_ptr<CLayer>& copy : copies) {
        // The first failure stops the adding but not the method, so EndEdit still matches
        // BeginEdit. Copies already added stay and get selected; the rest are destroyed with the
        // vector.
        if (result != CmdResult::Done) break;
        copy->SetState(copy->GetState() | LayerState::Transparent);
        if (&target != &source) {
            // Centres each copy by itself in the other document. With a target of 800 x 600 and
            // bounds of 200 x 100 at (50, 20), the offset is (300 - 50, 250 - 20) = (250, 230),
            // which puts the copy at (300, 250).
            const CRect bounds = copy->GetBounds();
            copy->Offset(CPoint((target.GetWidth() - bounds.Width()) / 2 - bounds.left,
                                (target.GetHeight() - bounds.Height()) / 2 - bounds.top));
        }
        // Taken before the move below empties copy; it is used for the selection only if the
        // command succeeded.
        CLayer* layer = copy.get();
        result = RunNested(target, new CAddLayerCmd(&target, std::move(copy), LayerCommandStrings::IDS_DUPLICATE_LAYER,
                                                    true, false, true, true));
        if (result == CmdResult::Done) added.push_back(layer);
    }
    CSelection& selection = target.GetSelectedLayers();
    selection.Clear();
    for (CLayer* copy : added) selection.AddLayer(copy, true);
    target.SetModifiedAndUpdateAll(Hint::LayerSelectionChanged);
    target.EndEdit();
    return result;
}

int CDuplicateLayerCmd::AddToNewDocument(CTavrinDoc& source, const std::string& title,
                                         std::vector<std::unique_ptr<CLayer>> copies)
{
    const auto& open = GetLayerCommandHooks().openNewDocument;
    const CDocParams params(1, source.GetWidth(), source.GetHeight(), kNewDocumentResolution, source.GetColourMode(),
                            source.GetBitsPerChannel(), 1, 0);
    CTavrinDoc* document = open ? open(params, title) : nullptr;
    if (!document) return CmdResult::NothingDone;
    // The layer the new document opened with must leave the selection first, because the pointer
    // RemoveLayer returns is dropped here and the layer dies with it.
    if (CLayer* initial = document->GetBottomLayer()) {
        document->GetSelectedLayers().Remove(initial);
        document->RemoveLayer(initial, false);
    }
    document->BeginEdit();
    for (std::unique_ptr<CLayer>& copy : copies) document->AddLayer(std::move(copy), true);
    document->SetModifiedAndUpdateAll(Hint::EverythingChanged);
    document->SetModifiedFlag(true);
    document->EndEdit();
    return CmdResult::Done;
}
