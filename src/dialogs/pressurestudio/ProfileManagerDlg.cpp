/*
 * Lets the user pick or delete one of the stored profiles. The constructor loads the table,
 * OnInitDialog puts the list in its placeholder and fills it, and the list's notifications then
 * arrive through the message map. m_selected follows the selection while the dialog is open and is
 * not reset by Cancel, so a caller has to check how the dialog ended before using it.
 */
#include "src/dialogs/pressurestudio/ProfileManagerDlg.h"

#include "platform/ui/dialog/DialogControls.h"
#include "src/tablet/PressureProfiles.h"

BEGIN_MESSAGE_MAP(CProfileManagerDlg, CLXBaseDialog)
    ON_CONTROL(LBN_SELCHANGE, CProfileManagerDlg::IDC_LIST, &CProfileManagerDlg::OnSelectionChanged)
    ON_CONTROL(CPressureProfileList::kDoubleClicked, CProfileManagerDlg::IDC_LIST, &CProfileManagerDlg::OnDoubleClicked)
    ON_COMMAND(CProfileManagerDlg::IDC_DELETE, &CProfileManagerDlg::OnDeleteProfile)
END_MESSAGE_MAP()

CProfileManagerDlg::CProfileManagerDlg(QWidget* parent) : CLXBaseDialog(IDD, parent)
{
    GetResponseProfileTable().LoadDefaultConfiguration();
}

void CProfileManagerDlg::InstallTemplates()
{
    InstallDialogTemplate(IDD, {"Profile Manager", {218, 251},
        {{IDC_LIST, DlgItemKind::Placeholder, {5, 5, 213, 224}, ""},
         {IDC_DELETE, DlgItemKind::PushButton, {7, 230, 57, 244}, "Delete Profile", WS_VISIBLE | WS_TABSTOP | WS_DISABLED},
         {IDOK, DlgItemKind::DefPushButton, {59, 230, 109, 244}, "Load Profile"},
         {IDCANCEL, DlgItemKind::PushButton, {161, 230, 211, 244}, "Cancel"}}});
}

BOOL CProfileManagerDlg::OnInitDialog()
{
    CLXBaseDialog::OnInitDialog();
    m_list.CreateFromPlaceholder(*this, IDC_LIST);
    m_list.Fill(GetResponseProfileTable());
    return true;
}

int CProfileManagerDlg::SelectionAfterDelete(int removed, int count)
{
    // Removing entry 0 of 3 selects 0 again, the entry that moved up; removing entry 2 leaves a
    // count of 2 and selects 1, the new last one.
    if (count <= 0) return -1;
    return removed < count ? removed : count - 1;
}

void CProfileManagerDlg::OnSelectionChanged()
{
    m_selected = m_list.GetCurSel();
    if (CWnd* remove = GetDlgItem(IDC_DELETE)) remove->GetWidget()->setEnabled(true);
}

void CProfileManagerDlg::OnDoubleClicked()
{
    if (m_list.GetCurSel() < 0) return;
    // Set before OnOK, so that the index is in place when the dialog closes.
    m_selected = m_list.GetCurSel();
    OnOK();
}

void CProfileManagerDlg::OnDeleteProfile()
{
    const int removed = m_list.GetCurSel();
    if (removed < 0) return;
    CPressureInputResponseProfileTable& table = GetResponseProfileTable();
    table.RemoveProfile(removed, true);
    // Fill clears the list's selection, so the new one is set after it. SetCurSel sends no
    // notification, which is why m_selected and the button are updated here by hand.
    m_list.Fill(table);
    m_selected = SelectionAfterDelete(removed, table.GetProfileCount());
    m_list.SetCurSel(m_selected);
    if (m_selected < 0)
        if (CWnd* remove = GetDlgItem(IDC_DELETE)) remove->GetWidget()->setEnabled(false);
}
