/*
 * Selects the whole canvas, clears the selection or brings back a cleared one, working on the
 * document's region objects. All three commands first find the document and leave before touching
 * it if there is nothing to work on. They then add the undo record while the old selection is
 * still in place, and make the edit between the about-to-change and changed notifications.
 * Deselect and Reselect work as a pair through the document's reselect region: the first stores a
 * copy there, the second takes it out. Select All clears that region.
 */
#include "src/commands/selection/commands/WholeSelectionCmds.h"

#include "src/commands/selection/commands/SelectionCommandStrings.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/HintCodes.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoFactory.h"
#include "src/util/region/Region.h"

IMPLEMENT_SERIAL(CSelectAllCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CDeselectSelectionCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CReselectSelectionCmd, CCmd, VERSIONABLE_SCHEMA | 10)

namespace {

void AddSelectionRecord(CCmd& command, CTavrinDoc* document)
{
    // Without a record from the factory the command still goes ahead, with no event added.
    if (const auto record = CUndoFactory::CreateUndoEvent(document, UndoType::SelectionEdit))
        command.AddUndoEvent(record.get());
}

} // namespace

std::string CSelectAllCmd::GetDescription(int) const
{
    return SelectionCommandStrings::Text(SelectionCommandStrings::IDS_SELECT_ALL);
}

int CSelectAllCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    if (!document) return CmdResult::NothingDone;
    AddSelectionRecord(*this, document);
    document->SetModifiedAndUpdateAll(Hint::SelectionAboutToChange);
    // If the document holds no region nothing is filled, yet the reselect region is still cleared
    // and the result is Done.
    if (CRegion* selection = document->GetSelectionRegion())
        selection->Create(document->GetCanvasRect(), 255, document->GetBitsPerChannel());
    document->SetReselectRegion(nullptr);
    document->SetModifiedAndUpdateAll(Hint::SelectionChanged);
    return CmdResult::Done;
}

std::string CDeselectSelectionCmd::GetDescription(int) const
{
    return SelectionCommandStrings::Text(SelectionCommandStrings::IDS_DESELECT_SELECTION);
}

int CDeselectSelectionCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    if (!document) return CmdResult::NothingDone;
    CRegion* selection = document->GetSelectionRegion();
    // Leaving here also protects an earlier remembered selection: a second Deselect in a row would
    // otherwise overwrite it with an empty mask.
    if (!selection || selection->IsEmpty()) return CmdResult::NothingNeeded;
    AddSelectionRecord(*this, document);
    document->SetModifiedAndUpdateAll(Hint::SelectionAboutToChange);
    // The copy has to come before Empty(), which clears this same region in place.
    document->SetReselectRegion(std::make_unique<CRegion>(*selection));
    selection->Empty();
    document->SetModifiedAndUpdateAll(Hint::SelectionChanged);
    return CmdResult::Done;
}

std::string CReselectSelectionCmd::GetDescription(int) const
{
    return SelectionCommandStrings::Text(SelectionCommandStrings::IDS_RESELECT);
}

int CReselectSelectionCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    if (!document || !document->GetReselectRegion()) return CmdResult::NothingDone;
    std::unique_ptr<CRegion> region = document->TakeReselectRegion();
    // The mask was kept apart from the live selection, so it is fitted to the present canvas
    // before it is put back.
    region->SetExtent(document->GetCanvasRect());
    AddSelectionRecord(*this, document);
    document->SetModifiedAndUpdateAll(Hint::SelectionAboutToChange);
    document->SetSelectionRegion(std::move(region));
    // The local pointer was moved from in the line above, so the region is reached through the
    // document.
    document->GetSelectionRegion()->CropToContent();
    document->SetModifiedAndUpdateAll(Hint::SelectionChanged);
    return CmdResult::Done;
}
