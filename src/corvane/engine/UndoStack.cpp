/*
 * Passes each record from one list to the other as it is undone or redone; the newest record of a
 * list goes first.
 */
#include "src/corvane/engine/UndoStack.h"

#include "src/corvane/engine/Corvane.h"

namespace OndixCorvane {

void UndoStack::AddUndo(std::unique_ptr<UndoBase> record)
{
    m_redo.clear();
    m_undo.push_back(std::move(record));
}

void UndoStack::Undo()
{
    if (m_undo.empty()) return;
    std::unique_ptr<UndoBase> record = std::move(m_undo.back());
    m_undo.pop_back();
    // The record has left the undo list but not yet joined the redo list while it runs.
    record->Undo();
    m_redo.push_back(std::move(record));
}

void UndoStack::Redo()
{
    if (m_redo.empty()) return;
    std::unique_ptr<UndoBase> record = std::move(m_redo.back());
    m_redo.pop_back();
    record->Redo();
    m_undo.push_back(std::move(record));
}

void UndoCrop::Undo()
{
    InUndoScope scope;
    m_session.SetCrop(m_before);
}

void UndoCrop::Redo()
{
    InUndoScope scope;
    m_session.SetCrop(m_after);
}

} // namespace OndixCorvane
