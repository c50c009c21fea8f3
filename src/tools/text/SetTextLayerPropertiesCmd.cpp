/*
 * Runs one text engine command on the document between BeginEdit and EndEdit. For an undoable edit
 * it first gives the command to a text-edit record, which later decides whether two steps can
 * become one. The text root is updated once the edit is closed.
 */
#include "src/tools/text/SetTextLayerPropertiesCmd.h"

#include "platform/prosel/Commands.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/tools/text/TextToolStrings.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoFactory.h"
#include "src/undo/records/UndoTextEdit.h"

CSetTextLayerPropertiesCmd::CSetTextLayerPropertiesCmd(Prosel::CCmdWithSelection* command, bool undoable)
    : m_command(command), m_undoable(undoable)
{
}

CSetTextLayerPropertiesCmd::~CSetTextLayerPropertiesCmd() = default;

std::string CSetTextLayerPropertiesCmd::GetDescription(int) const
{
    return OCResString(TextToolStrings::SetTextLayerProperties, TextToolStrings::Module()).str();
}

bool CSetTextLayerPropertiesCmd::CanMerge(const OCCmd& later) const
{
    const auto* other = dynamic_cast<const CSetTextLayerPropertiesCmd*>(&later);
    // Both steps need a record; one made without undo, or from a command that is no edit, has none
    // and stays separate.
    return other && m_record && other->m_record && m_record->CanMerge(*other->m_record);
}

void CSetTextLayerPropertiesCmd::Merge(OCCmd& later)
{
    if (CanMerge(later)) m_record->Merge(*static_cast<CSetTextLayerPropertiesCmd&>(later).m_record);
}

int CSetTextLayerPropertiesCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    if (!document || !m_command) return CmdResult::NothingDone;
    document->BeginEdit();
    // The record is attached before the command runs. A command that is no edit gets no record,
    // yet still marks the document modified when m_undoable is set.
    if (m_undoable && m_command->IsEdit()) {
        m_record = CreateUndoRecord<CUndoTextEdit>(document, UndoType::TextEdit);
        if (m_record) {
            m_record->SetCommand(m_command.get(), true);
            AddUndoEvent(m_record.get());
        }
    }
    m_command->Do();
    if (m_undoable) document->SetModifiedFlag(true);
    document->EndEdit();
    if (Prosel::CRoot* root = document->GetTextRoot()) root->FastUpdate();
    return CmdResult::Done;
}
