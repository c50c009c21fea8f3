/*
 * Asks the document windows to close the active document, then has the main window refresh itself
 * through a command message. The document pointer is not used after the close, because a
 * successful close may destroy the document.
 */
#include "src/commands/file/commands/CloseDocumentCmd.h"

#include "platform/ui/WinApp.h"
#include "src/commands/file/commands/FileCommandHooks.h"
#include "src/commands/file/commands/FileCommandStrings.h"
#include "src/view/childframe/ChildFrame.h"
#include "src/view/childframe/DocumentWindows.h"

IMPLEMENT_SERIAL(CCloseDocumentCmd, CCmd, VERSIONABLE_SCHEMA | 10)

std::string CCloseDocumentCmd::GetDescription(int) const
{
    return FileCommandStrings::Text(FileCommandStrings::IDS_CLOSE);
}

int CCloseDocumentCmd::Do()
{
    CDocumentWindows* windows = GetFileCommandHooks().windows;
    CTavrinDoc* document = GetActiveDocument();
    if (!windows || !document) return CmdResult::NothingDone;
    if (!windows->CloseDocument(*document)) return CmdResult::Cancelled;
    // Sent rather than posted, so the refresh has been handled before Do returns.
    if (CWnd* main = AfxGetMainWnd())
        main->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(CChildFrame::kRefreshDocumentsCommand), 0), 0);
    return CmdResult::Done;
}
