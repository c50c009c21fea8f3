/*
 * Sets up and runs a small dialog around one text, the name. The template is registered under IDD,
 * the id the constructor hands to the base class, and DoDataExchange moves the name between m_name
 * and the edit box.
 */
#include "src/dialogs/galleries/MacroOptionsDlg.h"

#include "platform/ui/WinApp.h"
#include "platform/ui/dialog/DialogControls.h"

namespace {
constexpr UINT kMacroHelpContext = 1;
}

CMacroOptionsDlg::CMacroOptionsDlg(QWidget* parent) : CLXBaseDialog(IDD, parent) {}

void CMacroOptionsDlg::InstallTemplates()
{
    InstallDialogTemplate(IDD, {"Macro Options", {220, 50},
        {{0xFFFF, DlgItemKind::Static, {7, 9, 40, 19}, "&Name:"},
         {IDC_NAME, DlgItemKind::Edit, {45, 7, 213, 19}, ""},
         {IDC_HELP_BUTTON, DlgItemKind::PushButton, {7, 29, 57, 43}, "Help"},
         {IDOK, DlgItemKind::DefPushButton, {108, 29, 158, 43}, "OK"},
         {IDCANCEL, DlgItemKind::PushButton, {163, 29, 213, 43}, "Cancel"}}});
}

void CMacroOptionsDlg::DoDataExchange(CDataExchange* pDX)
{
    CLXBaseDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_NAME, m_name);
}

BOOL CMacroOptionsDlg::OnInitDialog()
{
    CLXBaseDialog::OnInitDialog();
    if (!m_caption.empty()) setWindowTitle(QString::fromStdString(m_caption));
    if (auto* help = dynamic_cast<CButton*>(GetDlgItem(IDC_HELP_BUTTON)))
        connect(help, &QAbstractButton::clicked, this, [] {
            if (CWinApp* app = AfxGetApp()) app->WinHelp(kHelpTopic, kMacroHelpContext);
        });
    if (auto* edit = dynamic_cast<CEdit*>(GetDlgItem(IDC_NAME))) {
        edit->setFocus();
        // The range 0 to -1 selects the whole text, so typing replaces the name offered.
        edit->SetSel(0, -1);
    }
    // False keeps the focus set above; true would let the dialog give it to its default control.
    return false;
}
