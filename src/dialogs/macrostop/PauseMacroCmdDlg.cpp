/*
 * Shows a stop step's message during macro playback and tells the playback whether to go on.
 * Registration installs the template and sets the playback hook, which builds a dialog for each
 * stop, fills its fields before DoModal and turns the answer into a bool.
 */
#include "src/dialogs/macrostop/PauseMacroCmdDlg.h"

#include "src/commands/edit/macro/MacroCmds.h"

CPauseMacroCmdDlg::CPauseMacroCmdDlg() : CLXBaseDialog(IDD) {}

void CPauseMacroCmdDlg::InstallTemplates()
{
    InstallDialogTemplate(IDD, {"Dialog", {200, 70},
        {{IDC_MESSAGE, DlgItemKind::Static, {7, 7, 193, 45}, "", WS_VISIBLE},
         {kStop, DlgItemKind::DefPushButton, {89, 50, 139, 64}, "Stop"},
         {kContinue, DlgItemKind::PushButton, {143, 50, 193, 64}, "Continue"}}});
}

BOOL CPauseMacroCmdDlg::OnInitDialog()
{
    CLXBaseDialog::OnInitDialog();
    SetDlgItemText(IDC_MESSAGE, m_message);
    // The template has both buttons, so "Continue" is hidden here, once the controls exist.
    if (CWnd* button = GetDlgItem(kContinue)) button->GetWidget()->setVisible(m_allowContinue);
    return true;
}

void RegisterPauseMacroDialog()
{
    CPauseMacroCmdDlg::InstallTemplates();
    GetMacroPlaybackHooks().pauseDialog = [](const std::string& message, bool allowContinue) {
        CPauseMacroCmdDlg dialog;
        dialog.m_message = message;
        dialog.m_allowContinue = allowContinue;
        // The stop step continues only on Continue while continuing is allowed.
        return dialog.DoModal() == CPauseMacroCmdDlg::kContinue && allowContinue;
    };
}
