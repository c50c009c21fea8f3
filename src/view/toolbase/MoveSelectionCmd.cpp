#include "src/view/toolbase/MoveSelectionCmd.h"

#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/HintCodes.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoFactory.h"
#include "src/undo/records/UndoSelection.h"
#include "src/util/region/Region.h"
#include "src/view/toolbase/ToolBaseStrings.h"

IMPLEMENT_DYNCREATE(CMoveSelectionCmd, CCmd)

void CMoveSelectionCmd::MoveRegion(CRegion& region, CPoint topLeft)
{
    const CRect extent = region.GetExtent();
    region.SetExtent(CRect());
    region.MoveTo(topLeft);
    region.SetExtent(extent);
}

std::string CMoveSelectionCmd::GetDescription(int) const
{
    return OCResString(ToolBaseStrings::MoveSelection, ToolBaseStrings::Module());
}

int CMoveSelectionCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    CRegion* selection = document ? document->GetSelectionRegion() : nullptr;
    if (!selection || selection->IsEmpty()) return CmdResult::NothingDone;
    if (m_recordUndo)
        if (const auto record = CreateUndoRecord<CUndoSelectionPos>(document, UndoType::SelectionPos))
            AddUndoEvent(record.get());
    document->BeginEdit();
    document->SetModifiedAndUpdateAll(Hint::SelectionAboutToMove);
    MoveRegion(*selection, m_topLeft);
    document->SetModifiedAndUpdateAll(Hint::SelectionMoved);
    document->EndEdit();
    return CmdResult::Done;
}
