/*
 * Moves the selection region to a stored top-left point and makes that undoable. The constructor
 * converts the point from the base unit to the preferred unit, and Do converts it back and rounds
 * it. Do also takes the undo record, which Undo and Redo then exchange through SwapRecord.
 */
#include "src/view/toolbase/MoveSelectionCmd.h"

#include "platform/schema/OCFF.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/HintCodes.h"
#include "src/settings/Preferences.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoFactory.h"
#include "src/util/region/Region.h"
#include "src/util/units/UnitTable.h"
#include "src/view/toolbase/ToolBaseStrings.h"

IMPLEMENT_SERIAL(CMoveSelectionCmd, CCmd, VERSIONABLE_SCHEMA | 10)

CMoveSelectionCmd::CMoveSelectionCmd(CPoint topLeft, bool recordUndo)
    : m_unit(DWORD(GetPreferences().GetPrintLayoutPageUnits())), m_recordUndo(recordUndo)
{
    m_position = ConvertPoint(O2DDblPoint(topLeft), kBaseUnit, int(m_unit));
}

void CMoveSelectionCmd::MoveRegion(CRegion& region, CPoint topLeft)
{
    // The extent is emptied during the move so that it cannot clip the region, then put back.
    const CRect extent = region.GetExtent();
    region.SetExtent(CRect());
    region.MoveTo(topLeft);
    region.SetExtent(extent);
}

std::string CMoveSelectionCmd::GetDescription(int) const
{
    return OCResString(ToolBaseStrings::MoveSelection, ToolBaseStrings::Module());
}

void CMoveSelectionCmd::Serialize(CArchive& ar)
{
    int schema = kSchema;
    OCFF::SerializeSchema(ar, schema);
    CCmd::Serialize(ar);
    OCFF::SerializeAsDWord(ar, m_unit);
    OCFF::Serialize(ar, m_position.x);
    OCFF::Serialize(ar, m_position.y);
}

// The undo record is not copied, so the copy has nothing to undo until its own Do has run.
void CMoveSelectionCmd::CopyFrom(const CCmd& other)
{
    CCmd::CopyFrom(other);
    if (const auto* source = dynamic_cast<const CMoveSelectionCmd*>(&other)) {
        m_unit = source->m_unit;
        m_position = source->m_position;
        m_recordUndo = source->m_recordUndo;
    }
}

int CMoveSelectionCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    CRegion* selection = document ? document->GetSelectionRegion() : nullptr;
    if (!selection || selection->IsEmpty()) return CmdResult::NothingDone;
    // The record must be taken before the region moves, since it has to hold the old position.
    if (m_recordUndo) m_record = CUndoFactory::CreateUndoEvent(document, UndoType::SelectionPos);
    document->BeginEdit();
    document->SetModifiedAndUpdateAll(Hint::SelectionAboutToMove);
    MoveRegion(*selection, ConvertPoint(m_position, int(m_unit), kBaseUnit).Round());
    document->SetModifiedAndUpdateAll(Hint::SelectionMoved);
    document->EndEdit();
    return CmdResult::Done;
}

void CMoveSelectionCmd::SwapRecord()
{
    // Undo on the record returns its inverse, which is kept for the next swap; an unrecorded move
    // has no record and stays as it is.
    if (m_record) m_record = m_record->Undo();
}

void CMoveSelectionCmd::Undo() { SwapRecord(); }

void CMoveSelectionCmd::Redo() { SwapRecord(); }
