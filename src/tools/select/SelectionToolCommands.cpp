/*
 * Keeps the single table of command makers, built on first use, and runs a finished command on the
 * active document, which is set before the session executes it.
 */
#include "src/tools/select/SelectionToolCommands.h"

#include "src/undo/core/Cmd.h"
#include "src/undo/core/CmdSession.h"
#include "src/view/toolbase/ActiveView.h"

SelectionToolCommands& GetSelectionToolCommands()
{
    static SelectionToolCommands commands;
    return commands;
}

bool RunSelectionToolCommand(Kernel::CPtr<CCmd> command)
{
    CTavrinDoc* document = GetActiveDocument();
    if (!command || !document) return false;
    command->SetDocument(document);
    CmdSession session(document);
    session.Execute(std::move(command));
    return true;
}
