#pragma once
// OCCmd: the common library's command base. A command is reference counted: the command
// stack, a running session and a macro may each hold it. The stack asks it whether it is an
// edit, whether it can be undone and whether a later command can be folded into it, and runs
// its undo and redo.
#include "platform/afx/Object.h"
#include "platform/kernel/RefCount.h"

#include <string>

// The count comes first so that the object and its counted part share an address.
class OCCmd : public Kernel::CRefCount, public CObject {
    DECLARE_DYNAMIC(OCCmd)
public:
    OCCmd() = default;
    OCCmd(const OCCmd&) = delete;
    OCCmd& operator=(const OCCmd&) = delete;
    ~OCCmd() override = default;

    // The CObject and counted parts share one stream form.
    void Serialize(CArchive&) override {}

    // The command's name as menus and the history show it; context is 0 for the history and
    // 25 for the Edit menu.
    virtual std::string GetDescription(int context) const = 0;
    // False for commands that change no document content.
    virtual bool IsEdit() const = 0;
    virtual bool CanUndo() const = 0;
    // True when the later command can be folded into this one instead of making a step.
    virtual bool CanMerge(const OCCmd& /*later*/) const { return false; }
    virtual void Merge(OCCmd& /*later*/) {}
    virtual void Undo() = 0;
    virtual void Redo() = 0;
    // Called when the stack drops the command for good (cleared, past the size limit, a cut
    // redo branch): a command still held elsewhere, as a macro step, lets go of its undo data.
    virtual void ReleaseUndoData() {}
};
