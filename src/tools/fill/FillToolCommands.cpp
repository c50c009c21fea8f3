/*
 * Keeps one table of command makers for the whole program and runs a tool's finished command after
 * setting the document on it.
 */
#include "src/tools/fill/FillToolCommands.h"

#include "src/undo/core/CmdSession.h"

FillToolCommands& GetFillToolCommands()
{
    static FillToolCommands commands;
    return commands;
}

bool RunFillToolCommand(CTavrinDoc* document, Kernel::CPtr<CCmd> command)
{
    if (!document || !command) return false;
    command->SetDocument(document);
    CmdSession session(document);
    session.Execute(std::move(command));
    return true;
}
