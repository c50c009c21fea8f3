/*
 * Holds the one shared table of command makers in a function-local static, built on first use, and
 * runs a made command with or without undo.
 */
#include "src/tools/imagemaps/ImageMapToolCommands.h"

#include "src/undo/core/Cmd.h"
#include "src/undo/core/CmdSession.h"

ImageMapToolCommands& GetImageMapToolCommands()
{
    static ImageMapToolCommands commands;
    return commands;
}

bool RunImageMapCommand(CTavrinDoc* document, Kernel::CPtr<CCmd> command, bool undo)
{
    if (!document || !command) return false;
    command->SetDocument(document);
    if (undo)
        CmdSession(document).Execute(command);
    else
        command->Do();
    return true;
}
