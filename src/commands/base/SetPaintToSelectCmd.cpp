/*
 * Toggles the document's quick-mask mode. Do makes an undo event and then switches; Undo and Redo
 * share SwapRecord, where the event returned by one call becomes the one the next call runs, so
 * they have to alternate.
 */
#include "src/commands/base/SetPaintToSelectCmd.h"

#include "platform/schema/OCFF.h"
#include "src/commands/base/CommandBaseStrings.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/HintCodes.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoFactory.h"
#include "src/undo/records/UndoPaintOnSelection.h"

IMPLEMENT_SERIAL(CSetPaintToSelectCmd, CCmd, VERSIONABLE_SCHEMA | 10)

std::string CSetPaintToSelectCmd::GetDescription(int) const
{
    return CommandBaseStrings::Text(CommandBaseStrings::IDS_PAINT_TO_SELECT);
}

void CSetPaintToSelectCmd::Serialize(CArchive& ar)
{
    int schema = kSchema;
    OCFF::SerializeSchema(ar, schema);
    CCmd::Serialize(ar);
    OCFF::Serialize(ar, m_on);
}

void CSetPaintToSelectCmd::CopyFrom(const CCmd& other)
{
    CCmd::CopyFrom(other);
    if (const auto* source = dynamic_cast<const CSetPaintToSelectCmd*>(&other)) m_on = source->m_on;
}

int CSetPaintToSelectCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    if (!document || document->IsQuickMask() == m_on) return CmdResult::NothingDone;
    // Made before SetQuickMask, while the document still has the state that undo must bring back.
    m_record = CUndoFactory::CreateUndoEvent(document, UndoType::PaintOnSelection);
    // The test above has shown that the present mode differs from m_on, so its negation is m_on.
    if (!document->SetQuickMask(!document->IsQuickMask(), PaintToSelectLook())) return CmdResult::NothingDone;
    document->SetModifiedAndUpdateAll(Hint::QuickMaskSwitched);
    return CmdResult::Done;
}

void CSetPaintToSelectCmd::SwapRecord()
{
    if (m_record) m_record = m_record->Undo();
}

void CSetPaintToSelectCmd::Undo() { SwapRecord(); }

void CSetPaintToSelectCmd::Redo() { SwapRecord(); }
