/*
 * Answers the questions of the document operations with message boxes and modal dialogs,
 * translating their results into the prompt interface's own answers. The New Image and
 * older-format dialogs are reached through function slots shared by all instances, which stay
 * empty until something is assigned to them.
 */
#include "src/view/childframe/DocumentDialogs.h"

#include "platform/ui/WinApp.h"
#include "platform/ui/core/MessageBoxTypes.h"
#include "src/view/childframe/SaveDialogModel.h"
#include "src/view/childframe/SaveFileDialog.h"


#include <optional>
#include <sstream>


std::string QtFileFilter(const std::string& frameworkFilter)
{
    std::vector<std::string> parts;
    std::stringstream stream(frameworkFilter);
    for (std::string part; std::getline(stream, part, '|');) parts.push_back(part);
    std::string result;
    // Parts are read in pairs of description and wildcards, and a description left without a
    // partner is ignored. For "Text|*.c|" the parts are "Text" and "*.c", giving "Text (*.c)".
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i + 1].empty()) continue;
        if (!result.empty()) result += ";;";
        result += FileTypeEntry(parts[i], parts[i + 1]);
    }
    return result;
}

bool CDocumentDialogs::AskYesNo(const std::string& question)
{
    return AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

SaveChangesAnswer CDocumentDialogs::AskSaveChanges(const std::string& question)
{
    switch (AfxMessageBox(question, MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES: return SaveChangesAnswer::Save;
    case IDNO: return SaveChangesAnswer::Discard;
    // Anything but a clear Yes or No counts as Cancel, so no changes are discarded by accident.
    default: return SaveChangesAnswer::Cancel;
    }
}

void CDocumentDialogs::ShowMessage(OCMessageKind kind, const std::string& text)
{
    const UINT icon = kind == OCMessageKind::Error     ? MB_ICONERROR
                      : kind == OCMessageKind::Warning ? MB_ICONWARNING
                                                       : MB_ICONINFORMATION;
    AfxMessageBox(text, MB_OK | icon);
}

bool CDocumentDialogs::PromptForFileName(const SaveDialogRequest& request, SaveDialogResult& result)
{
    const CSaveDialogModel model(request);
    CSaveFileDialog dialog(m_parent, model);
    if (dialog.exec() != QDialog::Accepted) return false;
    // An accepted dialog can still have no result; that counts as cancelled and leaves the
    // caller's result untouched.
    const std::optional<SaveDialogResult> chosen = dialog.GetResult();
    if (!chosen) return false;
    result = *chosen;
    return true;
}

std::function<bool(CDocParams&, QWidget*)>& CDocumentDialogs::NewImageDialog()
{
    // Returned by reference, so assigning to the result installs the dialog for every later
    // question.
    static std::function<bool(CDocParams&, QWidget*)> dialog;
    return dialog;
}

bool CDocumentDialogs::AskNewImage(CDocParams& params)
{
    const auto& dialog = NewImageDialog();
    return dialog && dialog(params, m_parent);
}

std::function<OlderFormatAnswer(QWidget*)>& CDocumentDialogs::OlderFormatDialog()
{
    static std::function<OlderFormatAnswer(QWidget*)> dialog;
    return dialog;
}

OlderFormatAnswer CDocumentDialogs::AskOverwriteOlderFormat()
{
    const auto& dialog = OlderFormatDialog();
    return dialog ? dialog(m_parent) : OlderFormatAnswer::Overwrite;
}
