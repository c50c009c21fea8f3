/*
 * Hands the stored file list to the print studio through its hook. An empty list is passed on as
 * it is, and a missing hook is the one case that gives NothingDone.
 */
#include "src/commands/file/commands/PrintLayoutCmd.h"

#include "platform/ui/core/AfxCommandIds.h"
#include "src/commands/file/commands/FileCommandHooks.h"
#include "src/commands/file/commands/FileCommandStrings.h"

IMPLEMENT_SERIAL(CPrintLayoutCmd, CCmd, VERSIONABLE_SCHEMA | 10)

std::string CPrintLayoutCmd::GetDescription(int) const { return FileCommandStrings::CommandTooltip(ID_FILE_PRINT); }

int CPrintLayoutCmd::Do()
{
    const FileCommandHooks& hooks = GetFileCommandHooks();
    if (!hooks.runPrintStudio) return CmdResult::NothingDone;
    hooks.runPrintStudio(m_files);
    return CmdResult::Done;
}
