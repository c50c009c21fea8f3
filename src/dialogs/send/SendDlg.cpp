/*
 * Lays out and runs the dialog that picks between the file and a JPEG copy with a size limit.
 * RegisterSendDialog installs the template and a hook; the hook copies the proposed choice into
 * the dialog and copies it back on OK. The limit travels by data exchange, while the radio buttons
 * and the check box are set in OnInitDialog and read in OnOK.
 */
#include "src/dialogs/send/SendDlg.h"

#include "platform/ui/dialog/DialogControls.h"

#include <QButtonGroup>

namespace {
constexpr int kSendPlainUnit = 12;
constexpr int kSendLargestLimit = 30000;
} // namespace

BEGIN_MESSAGE_MAP(CSendDlg, CLXBaseDialog)
    ON_CONTROL(BN_CLICKED, CSendDlg::IDC_FILE, &CSendDlg::UpdateLimitControls)
    ON_CONTROL(BN_CLICKED, CSendDlg::IDC_COPY, &CSendDlg::UpdateLimitControls)
    ON_CONTROL(BN_CLICKED, CSendDlg::IDC_LIMIT_SIZE, &CSendDlg::UpdateLimitControls)
END_MESSAGE_MAP()

CSendDlg::CSendDlg() : CLXBaseDialog(IDD) {}

void CSendDlg::InstallTemplates()
{
    InstallDialogTemplate(IDD, {"Send", {200, 92},
        {{0xFFFF, DlgItemKind::GroupBox, {7, 7, 193, 66}, "Send"},
         {IDC_FILE, DlgItemKind::RadioButton, {13, 19, 187, 29}, "The &file itself"},
         {IDC_COPY, DlgItemKind::RadioButton, {13, 31, 187, 41}, "A &JPEG copy"},
         {IDC_LIMIT_SIZE, DlgItemKind::CheckBox, {25, 45, 120, 55}, "&Limit the size to"},
         {IDC_LIMIT, DlgItemKind::Edit, {122, 44, 160, 56}, ""},
         {0xFFFF, DlgItemKind::Static, {163, 46, 187, 54}, "pixels", WS_VISIBLE},
         {IDOK, DlgItemKind::DefPushButton, {89, 72, 139, 86}, "OK"},
         {IDCANCEL, DlgItemKind::PushButton, {143, 72, 193, 86}, "Cancel"}}});
}

void CSendDlg::Check(UINT id, bool on)
{
    if (auto* button = dynamic_cast<CButton*>(GetDlgItem(id))) button->SetCheck(on ? BST_CHECKED : BST_UNCHECKED);
}

bool CSendDlg::IsChecked(UINT id) const
{
    auto* button = dynamic_cast<CButton*>(GetDlgItem(id));
    return button && button->GetCheck() == BST_CHECKED;
}

void CSendDlg::DoDataExchange(CDataExchange* pDX)
{
    CLXBaseDialog::DoDataExchange(pDX);
    m_limitEdit.DDX_Int(pDX, IDC_LIMIT, m_choice.limit, kSendPlainUnit, 0);
    // A limit that does not apply is not range-checked, so a leftover value outside 1 to 30000
    // does not hold up OK.
    if (IsChecked(IDC_COPY) && IsChecked(IDC_LIMIT_SIZE)) m_limitEdit.DDV_MinMax(pDX, m_choice.limit, 1, kSendLargestLimit);
}

BOOL CSendDlg::OnInitDialog()
{
    CLXBaseDialog::OnInitDialog();
    auto* group = new QButtonGroup(this);
    // A QButtonGroup is exclusive by default, so checking one of the two radio buttons unchecks
    // the other; the check box stays out of it.
    for (const UINT id : {IDC_FILE, IDC_COPY})
        if (auto* button = dynamic_cast<CButton*>(GetDlgItem(id))) group->addButton(button);
    Check(m_choice.sendCopy ? IDC_COPY : IDC_FILE, true);
    Check(IDC_LIMIT_SIZE, m_choice.limitSize);
    UpdateLimitControls();
    return true;
}

void CSendDlg::UpdateLimitControls()
{
    const bool copy = IsChecked(IDC_COPY);
    if (CWnd* box = GetDlgItem(IDC_LIMIT_SIZE)) box->GetWidget()->setEnabled(copy);
    // With IDC_FILE checked both are disabled, though the check box keeps its mark for a return to
    // the copy.
    if (CWnd* edit = GetDlgItem(IDC_LIMIT)) edit->GetWidget()->setEnabled(copy && IsChecked(IDC_LIMIT_SIZE));
}

void CSendDlg::OnOK()
{
    // A failed check leaves the dialog open. m_choice.limit may have changed by then, but the hook
    // copies m_choice out on IDOK alone.
    if (!UpdateData(true)) return;
    m_choice.sendCopy = IsChecked(IDC_COPY);
    m_choice.limitSize = IsChecked(IDC_LIMIT_SIZE);
    CLXBaseDialog::OnOK();
}

void RegisterSendDialog()
{
    CSendDlg::InstallTemplates();
    GetSendHooks().dialog = [](SendChoice& choice) {
        CSendDlg dialog;
        dialog.m_choice = choice;
        if (dialog.DoModal() != IDOK) return false;
        choice = dialog.m_choice;
        return true;
    };
}
