/*
 * Runs the image map and image slice link dialogs over one shared list of addresses. SetUrl moves
 * the link's address to the front of that list before the dialog opens, OnInitDialog fills the
 * combo from it, and OnOK reads the controls and updates the list. The caller's strings change
 * only after OK.
 */
#include "src/dialogs/weblinks/WebLinkDlg.h"

#include "platform/ui/WinApp.h"
#include "platform/ui/dialog/DialogControls.h"
#include "src/commands/imagemaps/ImageMapChangeCmds.h"
#include "src/dialogs/weblinks/WebLinkHistory.h"
#include "src/settings/UrlHistory.h"
#include "src/tools/slices/SliceCmds.h"

namespace {
// The help call's command: show the topic given.
constexpr UINT kHelpContext = 1;

void InstallWebLinkTemplate(UINT id, const char* caption, const char* textLabel, const char* urlLabel)
{
    InstallDialogTemplate(id, {caption, {220, 62},
        {{0xFFFF, DlgItemKind::Static, {7, 9, 40, 17}, textLabel, WS_VISIBLE},
         {CWebLinkDlg::IDC_ALT_TEXT, DlgItemKind::Edit, {42, 7, 160, 19}, ""},
         {0xFFFF, DlgItemKind::Static, {7, 27, 40, 35}, urlLabel, WS_VISIBLE},
         {CWebLinkDlg::IDC_URL, DlgItemKind::ComboBox, {42, 25, 160, 37}, ""},
         {IDOK, DlgItemKind::DefPushButton, {165, 7, 213, 21}, "OK"},
         {IDCANCEL, DlgItemKind::PushButton, {165, 25, 213, 39}, "Cancel"},
         {CWebLinkDlg::IDC_HELP_BUTTON, DlgItemKind::PushButton, {165, 43, 213, 57}, "Help"}}});
}

// Runs a link dialog on a URL and text; false when cancelled.
template <class Dialog> bool RunWebLinkDialog(std::string& url, std::string& altText)
{
    Dialog dialog;
    // The history has to be set before SetUrl, which would otherwise work on a temporary list and
    // leave the shared one unchanged.
    dialog.SetUrlHistory(&GetUrlHistory().GetUrls());
    dialog.SetUrl(url);
    dialog.m_altText = altText;
    if (dialog.DoModal() != IDOK) return false;
    url = dialog.m_url;
    altText = dialog.m_altText;
    return true;
}
} // namespace

void CWebLinkDlg::SetUrl(const std::string& url)
{
    // Stands in when no history is set, so an empty URL still becomes the placeholder.
    std::vector<std::string> none;
    m_url = OpenLinkUrl(m_history ? *m_history : none, url);
}

void CWebLinkDlg::DoDataExchange(CDataExchange* pDX)
{
    CLXBaseDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_ALT_TEXT, m_altText);
    DDX_Text(pDX, IDC_URL, m_url);
}

BOOL CWebLinkDlg::OnInitDialog()
{
    CLXBaseDialog::OnInitDialog();
    if (auto* urls = dynamic_cast<CComboBox*>(GetDlgItem(IDC_URL)); urls && m_history) {
        urls->ResetContent();
        for (const std::string& url : *m_history) urls->AddString(url);
        // Entry 0 is the address SetUrl moved to the front, so selecting it shows m_url.
        urls->SetCurSel(0);
    }
    if (auto* help = dynamic_cast<CButton*>(GetDlgItem(IDC_HELP_BUTTON)))
        connect(help, &QAbstractButton::clicked, this, [this] {
            if (CWinApp* app = AfxGetApp()) app->WinHelp(m_helpTopic, kHelpContext);
        });
    return true;
}

void CWebLinkDlg::OnOK()
{
    // Copies the controls into m_url and m_altText; if that fails, the dialog stays open and the
    // history is untouched.
    if (!UpdateData(true)) return;
    const auto* urls = dynamic_cast<CComboBox*>(GetDlgItem(IDC_URL));
    // An entry counts as chosen while the edit still shows it unchanged.
    const int chosen = urls && urls->GetCurSel() >= 0 && urls->GetLBText(urls->GetCurSel()) == m_url ? urls->GetCurSel() : -1;
    std::vector<std::string> none;
    // The entry's number is valid as a history index because the combo was filled from the history
    // in the same order and the history hasn't changed since.
    m_url = ConfirmLinkUrl(m_history ? *m_history : none, m_url, chosen);
    CLXBaseDialog::OnOK();
}

void RegisterWebLinkDialogs()
{
    InstallWebLinkTemplate(CImageMapDlg::IDD, "Image Map", "&Text", "&URL");
    InstallWebLinkTemplate(CImageSliceDlg::IDD, "Image Slice", "Text", "URL");
    GetImageMapPropertiesDialog() = RunWebLinkDialog<CImageMapDlg>;
    GetImageSlicePropertiesDialog() = RunWebLinkDialog<CImageSliceDlg>;
}
