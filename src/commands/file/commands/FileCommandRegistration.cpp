/*
 * Adds the command classes of the File menu to the registry that the caller passes in. It keeps no
 * state of its own, so each registry that is to know these commands needs its own call.
 */
#include "src/commands/file/commands/FileCommandRegistration.h"

#include "src/commands/file/commands/BatchCmd.h"
#include "src/commands/file/commands/CloseDocumentCmd.h"
#include "src/commands/file/commands/FileExportCmd.h"
#include "src/commands/file/commands/FileNewCmd.h"
#include "src/commands/file/commands/FileOpenCmd.h"
#include "src/commands/file/commands/FileSaveCmd.h"
#include "src/commands/file/commands/RevertCmd.h"
#include "src/commands/file/commands/PreferencesCmd.h"
#include "src/commands/file/commands/PrintLayoutCmd.h"
#include "src/commands/file/commands/PublishPDFCmd.h"
#include "src/commands/file/commands/ScannerCmds.h"

void RegisterFileCommands(CommandRegistry& registry)
{
    // The template argument alone names the class, so a new command needs its header included
    // above and one more line here.
    AddCommandClass<CFileOpenCmd>(registry);
    AddCommandClass<CFileNewCmd>(registry);
    AddCommandClass<CFileSaveCmd>(registry);
    AddCommandClass<CRevertCmd>(registry);
    AddCommandClass<CCloseDocumentCmd>(registry);
    AddCommandClass<CFileExportCmd>(registry);
    AddCommandClass<CBatchCmd>(registry);
    AddCommandClass<CAcquireCmd>(registry);
    AddCommandClass<CSelectSourceCmd>(registry);
    AddCommandClass<CPreferencesCmd>(registry);
    AddCommandClass<CPrintLayoutCmd>(registry);
    AddCommandClass<CPublishPDFCmd>(registry);
}
