#pragma once
// CMacroItem: a macro of the macro gallery, its name and its steps (recorded commands) in the
// order they play.
#include "src/galleries/core/GalleryItem.h"
#include "src/undo/core/Cmd.h"

#include <vector>

class CMacroItem : public CGalleryItem {
    DECLARE_SERIAL(CMacroItem)
public:
    CMacroItem() = default;
    // A copy holds clones of the other macro's steps.
    CMacroItem(const CMacroItem& other);

    const std::vector<Kernel::CPtr<CCmd>>& GetCommands() const { return m_commands; }
    int FindCommand(const CCmd* command) const;
    void AppendCommand(CCmd* command) { m_commands.emplace_back(command); }
    // Right after `after`, or first when `after` is not a step of this macro.
    void InsertCommand(CCmd* command, const CCmd* after);
    bool RemoveCommand(const CCmd* command);

    Kernel::CPtr<CGalleryItem> Clone() const override { return new CMacroItem(*this); }
    void Assign(const CGalleryItem& other) override;
    // Archive form: int32 schema 10, the item's name part, the step count, each step as an
    // object. Reading refuses a missing or unknown step (the archive exception).
    void Serialize(CArchive& ar) override;

private:
    std::vector<Kernel::CPtr<CCmd>> m_commands;
};
