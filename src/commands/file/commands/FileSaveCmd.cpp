/*
 * Saves the document through CDocumentFile, plainly or under a name asked for, and then enters its
 * path in the recent-file list. The save operations report only success or failure, so Do puts a
 * FileSaveCancelNoter in front of the template's prompts while the save runs and asks it
 * afterwards whether a failure was a cancelled dialog.
 */
#include "src/commands/file/commands/FileSaveCmd.h"

#include "platform/ui/WinApp.h"
#include "src/commands/file/commands/FileCommandHooks.h"
#include "src/commands/file/commands/FileCommandStrings.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/lifecycle/DocumentFile.h"
#include "src/lifecycle/DocumentPrompts.h"
#include "src/lifecycle/TavrinDocTemplate.h"

IMPLEMENT_SERIAL(CFileSaveCmd, CCmd, VERSIONABLE_SCHEMA | 10)

namespace {

// Passes every question on and notes whether the save dialog was cancelled, which the save
// operations do not tell apart from a failure.
class FileSaveCancelNoter : public IDocumentPrompts {
public:
    explicit FileSaveCancelNoter(IDocumentPrompts* inner) : m_inner(inner) {}
    bool AskYesNo(const std::string& question) override { return m_inner && m_inner->AskYesNo(question); }
    bool PromptForFileName(const SaveDialogRequest& request, SaveDialogResult& result) override
    {
        const bool chosen = m_inner && m_inner->PromptForFileName(request, result);
        // Once set, the flag stays: a later dialog that succeeds does not clear it. Without an
        // inner prompter no name can be chosen, which counts as cancelled too.
        m_cancelled = m_cancelled || !chosen;
        return chosen;
    }
    bool AskNewImage(CDocParams& params) override { return m_inner && m_inner->AskNewImage(params); }
    void ShowMessage(OCMessageKind kind, const std::string& text) override
    {
        if (m_inner) m_inner->ShowMessage(kind, text);
    }
    bool WasCancelled() const { return m_cancelled; }

private:
    IDocumentPrompts* m_inner;
    bool m_cancelled = false;
};

} // namespace

std::string CFileSaveCmd::GetDescription(int) const { return FileCommandStrings::Text(FileCommandStrings::IDS_SAVE); }

int CFileSaveCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    CTavrinDocTemplate* docTemplate = GetFileCommandHooks().docTemplate;
    if (!document || !docTemplate) return CmdResult::NothingDone;
    IDocumentPrompts* prompts = docTemplate->GetPrompts();
    FileSaveCancelNoter noter(prompts);
    docTemplate->SetPrompts(&noter);
    CDocumentFile file(*document, *docTemplate);
    const bool saved = m_saveAs ? file.DoSave({}, true) : file.DoFileSave();
    // The noter is a local object, so the template must get its own prompts back before the
    // returns below, or it would keep a pointer to a destroyed object.
    docTemplate->SetPrompts(prompts);
    if (!saved) return noter.WasCancelled() ? CmdResult::Cancelled : CmdResult::NothingDone;
    // The path is read after the save, because Save As may have given the document a new one.
    if (CWinApp* app = AfxGetApp(); app && !document->GetPathName().empty())
        app->AddToRecentFileList(document->GetPathName().string());
    return CmdResult::Done;
}
