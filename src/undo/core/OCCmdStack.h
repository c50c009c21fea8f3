#pragma once
// OCCmdStack: the common library's undo and redo history. Commands run inside transactions:
// Open starts one (nested when one is open), Add puts a command into the innermost one, and
// Close ends it; closing the outermost transaction turns the commands it gathered (those the
// stack wants for undo: undoable edits) into one undo step and forgets the redo steps.
// Abandon ends the innermost transaction without leaving a step. A step is a single command,
// or a group of commands when there are several or the transaction was given a description.
// The history keeps at most the size limit of undo steps, dropping the oldest.
// Every step the stack drops (cleared, past the limit, a cut redo branch, the stack's end)
// is told to release its undo data first, since a macro may still hold it.
#include "src/undo/core/OCCmd.h"

#include <string>
#include <string_view>
#include <vector>

class OCCmdStack : public CObject {
    DECLARE_DYNAMIC(OCCmdStack)
public:
    explicit OCCmdStack(unsigned sizeLimit);
    OCCmdStack(const OCCmdStack&) = delete;
    OCCmdStack& operator=(const OCCmdStack&) = delete;
    ~OCCmdStack() override;

    // A description names the whole step that the outermost transaction makes.
    virtual void Open(std::string_view description = {});
    // Adds to the innermost transaction; without an open one the command is its own step.
    virtual void Add(Kernel::CPtr<OCCmd> command);
    virtual void Close();
    virtual void Abandon();
    // Drops every undo and redo step; open transactions stay open.
    virtual void Clear();
    // Take back the newest step, or redo the next one; nothing while a transaction is open.
    // A step whose undo or redo throws stays where it was.
    virtual void Undo();
    virtual void Redo();

    bool IsEmpty() const { return m_undo.empty() && m_redo.empty(); }
    int UndoSize() const { return int(m_undo.size()); }
    int RedoSize() const { return int(m_redo.size()); }
    bool CanUndo(int n = 0) const { return n >= 0 && n < UndoSize(); }
    bool CanRedo(int n = 0) const { return n >= 0 && n < RedoSize(); }
    // The step n places from the present state (0: the next to undo or redo), or null.
    OCCmd* GetUndo(int n) const;
    OCCmd* GetRedo(int n) const;

    // 0 between transactions, 1 inside one, more while they are nested.
    int GetDepth() const { return int(m_open.size()); }
    int GetSizeLimit() const { return m_sizeLimit; }
    // A negative limit keeps no steps, like 0.
    void SetStackSize(int limit);

protected:
    // Whether a command of a closed transaction belongs in its undo step.
    virtual bool WantForUndo(const OCCmd& command) const { return command.IsEdit() && command.CanUndo(); }

private:
    struct Transaction {
        std::string description;
        std::vector<Kernel::CPtr<OCCmd>> commands;
    };
    void PushStep(Transaction transaction);
    void EnforceSizeLimit();

    std::vector<Transaction> m_open;
    std::vector<Kernel::CPtr<OCCmd>> m_undo; // oldest first
    std::vector<Kernel::CPtr<OCCmd>> m_redo; // the next to redo last
    int m_sizeLimit;
};
