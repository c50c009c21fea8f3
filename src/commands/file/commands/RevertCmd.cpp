/*
 * Reads a document's file again in place of its changed contents. Do first rules out the cases
 * with nothing to revert, asks when interactive, reloads through CDocumentFile, and then tells the
 * views and the undo history list. The modified flag is settled last.
 */
#include "src/commands/file/commands/RevertCmd.h"

#include "src/commands/file/commands/FileCommandHooks.h"
#include "src/commands/file/commands/FileCommandStrings.h"
#include "src/commands/layers/stack/SelectChannelCmd.h"
#include "src/document/doc/HintFormatChange.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/HintCodes.h"
#include "src/lifecycle/DocumentFile.h"
#include "src/lifecycle/TavrinDocTemplate.h"
#include "src/undo/core/UndoHistory.h"

#include <system_error>

IMPLEMENT_SERIAL(CRevertCmd, CCmd, VERSIONABLE_SCHEMA | 10)

std::string CRevertCmd::GetDescription(int) const { return FileCommandStrings::Text(FileCommandStrings::IDS_REVERT); }

int CRevertCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    CTavrinDocTemplate* docTemplate = GetFileCommandHooks().docTemplate;
    if (!document || !docTemplate) return CmdResult::NothingDone;
    const std::filesystem::path path = document->GetPathName();
    std::error_code error;
    // The error_code overload makes a vanished or unreachable file count as no regular file
    // instead of throwing.
    if (path.empty() || !std::filesystem::is_regular_file(path, error) || !document->IsModified()) return CmdResult::Done;
    if (IsInteractive()) {
        IDocumentPrompts* prompts = docTemplate->GetPrompts();
        // Without prompts nobody can agree to losing the changes, so an interactive revert is
        // cancelled.
        if (!prompts || !prompts->AskYesNo(FileCommandStrings::Text(FileCommandStrings::IDS_REVERT_QUESTION)))
            return CmdResult::Cancelled;
    }
    CSelectChannelCmd(-1, true, true).Do();
    // A failed read has been reported; what is left of the document must not pass for saved.
    const bool read = CDocumentFile(*document, *docTemplate).OnOpenDocument(path);
    document->SetPathName(path);
    document->BeginEdit();
    CHintFormatChange hint;
    hint.m_formatChanged = true;
    document->SetModifiedAndUpdateAll(Hint::FormatChanged, &hint);
    RefreshUndoHistoryList(nullptr);
    document->EndEdit();
    // This must follow SetModifiedAndUpdateAll, so that the result of the read decides the flag:
    // clear after a good read, set after a failed one.
    document->SetModifiedFlag(!read);
    return read ? CmdResult::Done : CmdResult::NothingDone;
}
