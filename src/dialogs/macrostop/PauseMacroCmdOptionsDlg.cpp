/*
 * Lets the user edit a stop step's message and its continue flag. AskPauseMacroOptions installs
 * the template, copies the caller's values into the dialog and runs it; DoDataExchange moves them
 * between the fields and the controls.
 */
#include "src/dialogs/macrostop/PauseMacroCmdOptionsDlg.h"

CPauseMacroCmdOptionsDlg::CPauseMacroCmdOptionsDlg() : CLXBaseDialog(IDD) {}

void CPauseMacroCmdOptionsDlg::InstallTemplates()
{
    InstallDialogTemplate(IDD, {"Stop Options", {220, 90},
        {{IDC_MESSAGE, DlgItemKind::Edit, {7, 7, 213, 45}, ""},
         {IDC_ALLOW_CONTINUE, DlgItemKind::CheckBox, {7, 50, 120, 62}, "&Allow continue"},
         {IDOK, DlgItemKind::DefPushButton, {109, 70, 159, 84}, "OK"},
         {IDCANCEL, DlgItemKind::PushButton, {163, 70, 213, 84}, "Cancel"}}});
}

void CPauseMacroCmdOptionsDlg::DoDataExchange(CDataExchange* pDX)
{
    CLXBaseDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_MESSAGE, m_message);
    DDX_Check(pDX, IDC_ALLOW_CONTINUE, m_allowContinue);
}

bool AskPauseMacroOptions(std::string& message, bool& allowContinue)
{
    CPauseMacroCmdOptionsDlg::InstallTemplates();
    CPauseMacroCmdOptionsDlg dialog;
    dialog.m_message = message;
    // DDX_Check works on an int, so the bool is converted on the way in and out.
    dialog.m_allowContinue = allowContinue ? 1 : 0;
    // Anything but OK leaves both of the caller's values as they were.
    if (dialog.DoModal() != IDOK) return false;
    message = dialog.m_message;
    allowContinue = dialog.m_allowContinue != 0;
    return true;
}
