/*
 * Undoes and redoes a text edit with one engine command that successive records share: each undo
 * runs it one way and answers a record holding the same command with the direction flipped. Two
 * records merge only when both hold a command and the engine agrees to join them.
 */
#include "src/undo/records/UndoTextEdit.h"

#include "platform/prosel/Commands.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/undo/core/UndoArchive.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoFactory.h"

IMPLEMENT_SERIAL(CUndoTextEdit, CUndoEvent, VERSIONABLE_SCHEMA | 10)

namespace {
constexpr int kTextEditSchema = 10;
} // namespace

CUndoTextEdit::CUndoTextEdit() = default;
CUndoTextEdit::CUndoTextEdit(CTavrinDoc* document) : CUndoEvent(document, 0) {}
CUndoTextEdit::~CUndoTextEdit() = default;

void CUndoTextEdit::SetCommand(Prosel::OCCmd* command, bool undoes)
{
    m_command = command;
    m_undoes = undoes;
}

bool CUndoTextEdit::CanMerge(const CUndoEvent& other) const
{
    const auto* text = dynamic_cast<const CUndoTextEdit*>(&other);
    return text && m_command && text->m_command && m_command->CanMerge(*text->m_command);
}

void CUndoTextEdit::Merge(const CUndoEvent& other)
{
    if (CanMerge(other)) m_command->Merge(*static_cast<const CUndoTextEdit&>(other).m_command);
}

Kernel::CPtr<CUndoEvent> CUndoTextEdit::Undo()
{
    if (!m_command) return nullptr;
    const auto inverse = CreateUndoRecord<CUndoTextEdit>(m_document, UndoType::TextEdit);
    // The opposite record takes the flipped flag before the command runs, so undoing that record
    // runs the other call.
    if (inverse) inverse->SetCommand(m_command.get(), !m_undoes);
    if (m_undoes)
        m_command->Undo();
    else
        m_command->Redo();
    if (m_document && m_document->GetTextRoot()) m_document->GetTextRoot()->FastUpdate();
    return inverse;
}

void CUndoTextEdit::Serialize(CArchive& ar)
{
    CUndoEvent::Serialize(ar);
    // A record read back has no command, so its Undo answers null.
    UndoArchive::SerializeSchema(ar, kTextEditSchema);
}
