/*
 * Runs the preferences dialog through its hook. Without a hook Do shows nothing and still returns
 * Done, so callers cannot tell the two cases apart.
 */
#include "src/commands/file/commands/PreferencesCmd.h"

#include "src/commands/file/FileCommandIds.h"
#include "src/commands/file/commands/FileCommandHooks.h"
#include "src/commands/file/commands/FileCommandStrings.h"

IMPLEMENT_SERIAL(CPreferencesCmd, CCmd, VERSIONABLE_SCHEMA | 10)

std::string CPreferencesCmd::GetDescription(int) const { return FileCommandStrings::CommandTooltip(ID_FILE_PREFERENCES); }

int CPreferencesCmd::Do()
{
    if (const auto& run = GetFileCommandHooks().runPreferences) run();
    return CmdResult::Done;
}
