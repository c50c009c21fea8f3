#pragma once
// OCCmdGroup: one history step made of several commands (or of one command under a
// description of its own). Undo runs the commands from the last to the first, redo from the
// first to the last.
#include "src/undo/core/OCCmd.h"

#include <vector>

class OCCmdGroup : public OCCmd {
    DECLARE_DYNAMIC(OCCmdGroup)
public:
    OCCmdGroup(std::string description, std::vector<Kernel::CPtr<OCCmd>> commands);

    // The given description, else the first command's.
    std::string GetDescription(int context) const override;
    bool IsEdit() const override { return true; }
    bool CanUndo() const override { return true; }
    void Undo() override;
    void Redo() override;
    void ReleaseUndoData() override;

    const std::vector<Kernel::CPtr<OCCmd>>& GetCommands() const { return m_commands; }

private:
    std::string m_description;
    std::vector<Kernel::CPtr<OCCmd>> m_commands;
};
