/*
 * Keeps the program's one set of dialog hooks and lists the open documents, falling back to the
 * active one while no hook is installed.
 */
#include "src/commands/selection/commands/SelectionCommandHooks.h"

#include "src/undo/core/Cmd.h"

SelectionCommandHooks& GetSelectionCommandHooks()
{
    static SelectionCommandHooks hooks;
    return hooks;
}

std::vector<CTavrinDoc*> OpenDocuments()
{
    if (const auto& list = GetSelectionCommandHooks().openDocuments) return list();
    CTavrinDoc* active = CCmd::GetActiveDocument();
    return active ? std::vector<CTavrinDoc*>{active} : std::vector<CTavrinDoc*>{};
}
