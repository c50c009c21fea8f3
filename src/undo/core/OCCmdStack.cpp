/*
 * Gathers commands in nested transactions and turns an outermost one that closes into at most one
 * undo step. Commands travel outwards through Close until PushStep filters them, cuts the redo
 * branch and trims the oldest steps. Undo and Redo then move a step from the back of one list to
 * the back of the other.
 */
#include "src/undo/core/OCCmdStack.h"

#include "src/undo/core/OCCmdGroup.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(OCCmdStack, CObject)

namespace {

// Drops the steps in the range, each letting go of its undo data first: a step may live on
// elsewhere (as a macro step) and must not keep records or files of this history.
void DropSteps(std::vector<Kernel::CPtr<OCCmd>>& steps, std::vector<Kernel::CPtr<OCCmd>>::iterator first,
               std::vector<Kernel::CPtr<OCCmd>>::iterator last)
{
    for (auto it = first; it != last; ++it) (*it)->ReleaseUndoData();
    steps.erase(first, last);
}

void DropAll(std::vector<Kernel::CPtr<OCCmd>>& steps)
{
    DropSteps(steps, steps.begin(), steps.end());
}

} // namespace

// Capped at the largest int, so a bigger limit cannot turn negative in the conversion.
OCCmdStack::OCCmdStack(unsigned sizeLimit) : m_sizeLimit(int(std::min<unsigned>(sizeLimit, 0x7FFFFFFF))) {}

OCCmdStack::~OCCmdStack()
{
    DropAll(m_undo);
    DropAll(m_redo);
}

void OCCmdStack::Open(std::string_view description)
{
    m_open.push_back({std::string(description), {}});
}

void OCCmdStack::Add(Kernel::CPtr<OCCmd> command)
{
    if (!command) return;
    if (m_open.empty()) {
        PushStep({{}, {std::move(command)}});
        return;
    }
    m_open.back().commands.push_back(std::move(command));
}

void OCCmdStack::Close()
{
    if (m_open.empty()) return;
    Transaction closed = std::move(m_open.back());
    m_open.pop_back();
    if (!m_open.empty()) {
        // Inner commands join the outer transaction's step.
        auto& outer = m_open.back().commands;
        // Only the commands move outwards; the description of an inner transaction is dropped.
        outer.insert(outer.end(), closed.commands.begin(), closed.commands.end());
        return;
    }
    PushStep(std::move(closed));
}

void OCCmdStack::Abandon()
{
    // Commands of inner transactions that already closed into this one are discarded with it,
    // while outer transactions keep theirs.
    if (!m_open.empty()) m_open.pop_back();
}

void OCCmdStack::PushStep(Transaction transaction)
{
    // Filtering comes before the redo steps are dropped, so a transaction without undoable edits
    // leaves the redo branch intact.
    std::erase_if(transaction.commands, [this](const Kernel::CPtr<OCCmd>& c) { return !WantForUndo(*c); });
    if (transaction.commands.empty()) return;
    DropAll(m_redo);
    if (transaction.commands.size() == 1 && transaction.description.empty()) {
        Kernel::CPtr<OCCmd>& command = transaction.commands.front();
        // Only a lone command without a description can merge. The number of steps then stays the
        // same, so the size limit needs no check.
        if (!m_undo.empty() && m_undo.back()->CanMerge(*command)) {
            m_undo.back()->Merge(*command);
            return;
        }
        m_undo.push_back(std::move(command));
    } else {
        m_undo.push_back(
            Kernel::CPtr<OCCmd>(new OCCmdGroup(std::move(transaction.description), std::move(transaction.commands))));
    }
    EnforceSizeLimit();
}

void OCCmdStack::Clear()
{
    DropAll(m_undo);
    DropAll(m_redo);
}

void OCCmdStack::Undo()
{
    if (!m_open.empty() || m_undo.empty()) return;
    // This reference keeps the step alive while it moves between the lists, which change only
    // after its undo has returned.
    Kernel::CPtr<OCCmd> step = m_undo.back();
    step->Undo();
    m_undo.pop_back();
    m_redo.push_back(std::move(step));
}

void OCCmdStack::Redo()
{
    if (!m_open.empty() || m_redo.empty()) return;
    Kernel::CPtr<OCCmd> step = m_redo.back();
    step->Redo();
    m_redo.pop_back();
    m_undo.push_back(std::move(step));
}

OCCmd* OCCmdStack::GetUndo(int n) const
{
    // The newest step is at the back: with three steps, n = 0 gives index 2 and n = 2 gives index
    // 0.
    return CanUndo(n) ? m_undo[m_undo.size() - 1 - size_t(n)].get() : nullptr;
}

OCCmd* OCCmdStack::GetRedo(int n) const
{
    return CanRedo(n) ? m_redo[m_redo.size() - 1 - size_t(n)].get() : nullptr;
}

void OCCmdStack::SetStackSize(int limit)
{
    m_sizeLimit = std::max(limit, 0);
    EnforceSizeLimit();
}

void OCCmdStack::EnforceSizeLimit()
{
    if (m_undo.size() <= size_t(m_sizeLimit)) return;
    // With five steps and a limit of 3 the first two go; with a limit of 0 even the step just
    // pushed is dropped.
    DropSteps(m_undo, m_undo.begin(), m_undo.end() - m_sizeLimit);
}
