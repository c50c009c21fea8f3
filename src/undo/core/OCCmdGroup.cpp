/*
 * Lets several commands act as one history step by passing undo, redo and release on to each of
 * them.
 */
#include "src/undo/core/OCCmdGroup.h"

IMPLEMENT_DYNAMIC(OCCmdGroup, OCCmd)

OCCmdGroup::OCCmdGroup(std::string description, std::vector<Kernel::CPtr<OCCmd>> commands)
    : m_description(std::move(description)), m_commands(std::move(commands))
{
}

std::string OCCmdGroup::GetDescription(int context) const
{
    // An empty group returns its own description even when that is empty, so front() is never
    // called on an empty list.
    if (!m_description.empty() || m_commands.empty()) return m_description;
    return m_commands.front()->GetDescription(context);
}

void OCCmdGroup::Undo()
{
    // Later commands may build on earlier ones, so A, B, C is undone as C, B, A.
    for (auto it = m_commands.rbegin(); it != m_commands.rend(); ++it) (*it)->Undo();
}

void OCCmdGroup::Redo()
{
    for (const Kernel::CPtr<OCCmd>& command : m_commands) command->Redo();
}

void OCCmdGroup::ReleaseUndoData()
{
    for (const Kernel::CPtr<OCCmd>& command : m_commands) command->ReleaseUndoData();
}
