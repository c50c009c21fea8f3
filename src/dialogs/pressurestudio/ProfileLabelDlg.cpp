/*
 * Edits a string that belongs to the caller: the dialog keeps a reference to it, and the data
 * exchange moves text between that string and the edit field, so the string must outlive the
 * dialog.
 */
#include "src/dialogs/pressurestudio/ProfileLabelDlg.h"

CProfileLabelDlg::CProfileLabelDlg(std::string& label, QWidget* parent) : CLXBaseDialog(IDD, parent), m_label(label) {}

void CProfileLabelDlg::InstallTemplates()
{
    InstallDialogTemplate(IDD, {"Save Pressure Response Curve", {240, 62},
        {{0xFFFF, DlgItemKind::Static, {7, 7, 233, 17}, "Enter a description for the pressure response curve:", WS_VISIBLE},
         {IDC_LABEL, DlgItemKind::Edit, {7, 20, 233, 32}, ""},
         {IDOK, DlgItemKind::DefPushButton, {129, 41, 179, 55}, "OK"},
         {IDCANCEL, DlgItemKind::PushButton, {183, 41, 233, 55}, "Cancel"}}});
}

void CProfileLabelDlg::DoDataExchange(CDataExchange* pDX)
{
    CLXBaseDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_LABEL, m_label);
}
