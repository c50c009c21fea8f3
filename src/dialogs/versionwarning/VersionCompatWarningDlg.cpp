/*
 * Asks whether a save may overwrite a file of the older format and turns the button pressed into
 * an OlderFormatAnswer. Registration installs the template and sets the function that runs the
 * dialog; DoModal gives the id of the closing button, which Answer translates.
 */
#include "src/dialogs/versionwarning/VersionCompatWarningDlg.h"

#include "src/view/childframe/DocumentDialogs.h"

#include <QLabel>

BEGIN_MESSAGE_MAP(CVersionCompatWarningDlg, CDialog)
    ON_COMMAND(CVersionCompatWarningDlg::IDC_SAVE_TO_NEW_FILE, &CVersionCompatWarningDlg::OnSaveToNewFile)
END_MESSAGE_MAP()

CVersionCompatWarningDlg::CVersionCompatWarningDlg(QWidget* parent) : CDialog(IDD, parent) {}

void CVersionCompatWarningDlg::InstallTemplates()
{
    // Saving to a new file is the default button, so Enter takes the choice that leaves the older
    // file alone.
    InstallDialogTemplate(IDD, {"Version Compatibility Warning", {260, 96},
        {{IDC_TEXT, DlgItemKind::Static, {7, 7, 253, 70},
          "This document was created with an older version of Lumivex.\n\nOverwriting this file will mean that it can "
          "no longer be loaded on a computer with the older version of the program.\n\nDo you want to save to a new "
          "file instead?",
          WS_VISIBLE},
         {IDC_SAVE_TO_NEW_FILE, DlgItemKind::DefPushButton, {49, 75, 129, 89}, "Save to New File"},
         {IDOK, DlgItemKind::PushButton, {133, 75, 191, 89}, "Overwrite"},
         {IDCANCEL, DlgItemKind::PushButton, {195, 75, 253, 89}, "Cancel"}}});
}

BOOL CVersionCompatWarningDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // A QLabel breaks long paragraphs only with word wrap on; without it the sentences would run
    // past the text's rectangle.
    if (CWnd* text = GetDlgItem(IDC_TEXT))
        if (auto* label = dynamic_cast<QLabel*>(text->GetWidget())) label->setWordWrap(true);
    return true;
}

OlderFormatAnswer CVersionCompatWarningDlg::Answer(int result)
{
    if (result == IDOK) return OlderFormatAnswer::Overwrite;
    // Every result other than the two known buttons counts as Cancel, so a failed DoModal
    // returning -1 never leads to overwriting.
    return result == IDC_SAVE_TO_NEW_FILE ? OlderFormatAnswer::SaveToNewFile : OlderFormatAnswer::Cancel;
}

void RegisterVersionCompatWarningDialog()
{
    CVersionCompatWarningDlg::InstallTemplates();
    CDocumentDialogs::OlderFormatDialog() = [](QWidget* parent) {
        CVersionCompatWarningDlg dialog(parent);
        return CVersionCompatWarningDlg::Answer(dialog.DoModal());
    };
}
