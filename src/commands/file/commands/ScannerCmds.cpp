/*
 * Forwards the two scanner commands to the hooks of the main window and turns their answers into
 * command results. An unset hook is treated like one that answered false.
 */
#include "src/commands/file/commands/ScannerCmds.h"

#include "platform/common/OCMessage.h"
#include "src/commands/file/FileCommandIds.h"
#include "src/commands/file/commands/FileCommandHooks.h"
#include "src/commands/file/commands/FileCommandStrings.h"

IMPLEMENT_SERIAL(CAcquireCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CSelectSourceCmd, CCmd, VERSIONABLE_SCHEMA | 10)

std::string CAcquireCmd::GetDescription(int) const { return FileCommandStrings::CommandTooltip(ID_FILE_ACQUIRE); }

int CAcquireCmd::Do()
{
    const auto& acquire = GetFileCommandHooks().acquire;
    // A failure is returned without a message here, unlike in CSelectSourceCmd::Do.
    return acquire && acquire() ? CmdResult::Done : CmdResult::NothingDone;
}

std::string CSelectSourceCmd::GetDescription(int) const
{
    return FileCommandStrings::CommandTooltip(ID_FILE_SELECT_SOURCE);
}

int CSelectSourceCmd::Do()
{
    const auto& selectSource = GetFileCommandHooks().selectSource;
    // The unset hook and the false answer both fall through to the message, so the user gets the
    // same text for either.
    if (selectSource && selectSource()) return CmdResult::Done;
    OCShowMessage(OCMessageKind::Information, FileCommandStrings::Text(FileCommandStrings::IDS_NO_SCANNER));
    return CmdResult::NothingDone;
}
