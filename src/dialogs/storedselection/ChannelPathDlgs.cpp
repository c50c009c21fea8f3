#include "src/dialogs/storedselection/ChannelPathDlgs.h"

#include "src/commands/channels/AlphaChannelCmds.h"
#include "src/commands/paths/PathCmds.h"
#include "src/tools/vector/PathCmds.h"

namespace {

// A plain number, as the unit edits show counts.
constexpr int kChannelPathPlainUnit = 12;

template <class Dialog>
bool RunChannelPathNameDialog(std::string& name)
{
    Dialog dialog;
    dialog.m_name = name;
    if (dialog.DoModal() != IDOK) return false;
    name = dialog.m_name;
    return true;
}

bool RunSelectionToPathDialog(int& smoothness)
{
    CSelectionToPathDlg dialog;
    dialog.m_smoothness = smoothness;
    if (dialog.DoModal() != IDOK) return false;
    smoothness = dialog.m_smoothness;
    return true;
}

} // namespace

CSelectionToPathDlg::CSelectionToPathDlg() : CLXBaseDialog(IDD) {}

void CSelectionToPathDlg::InstallTemplates()
{
    InstallDialogTemplate(IDD, {"Selection to Path", {186, 46},
        {{0xFFFF, DlgItemKind::Static, {7, 9, 60, 17}, "&Smoothness:", WS_VISIBLE},
         {IDC_SMOOTHNESS, DlgItemKind::Edit, {62, 7, 100, 19}, ""},
         {IDC_SMOOTHNESS_SPIN, DlgItemKind::Spin, {100, 7, 110, 19}, ""},
         {IDOK, DlgItemKind::DefPushButton, {75, 26, 125, 40}, "OK"},
         {IDCANCEL, DlgItemKind::PushButton, {129, 26, 179, 40}, "Cancel"}}});
}

void CSelectionToPathDlg::DoDataExchange(CDataExchange* pDX)
{
    CLXBaseDialog::DoDataExchange(pDX);
    m_smoothnessEdit.DDX_Int(pDX, IDC_SMOOTHNESS, m_smoothness, kChannelPathPlainUnit, 0);
    m_smoothnessEdit.DDV_MinMax(pDX, m_smoothness, 0, kMaxSmoothness);
}

void RegisterChannelPathDialogs()
{
    CNameDlg::InstallTemplate(ChannelPropertiesDlg::IDD, "Channel Properties", CNameDlg::IDC_NAME);
    CNameDlg::InstallTemplate(CPathPropertiesDlg::IDD, "Path Name", CPathPropertiesDlg::IDC_PATH_NAME);
    CNameDlg::InstallTemplate(CPathOptionsDlg::IDD, "Path Name", CPathOptionsDlg::IDC_PATH_NAME);
    CSelectionToPathDlg::InstallTemplates();
    CCreatePathCmd::SetNameDialog(RunChannelPathNameDialog<CPathOptionsDlg>);
    SetAlphaChannelPropertiesCmd::SetPropertiesDialog(RunChannelPathNameDialog<ChannelPropertiesDlg>);
    GetPathCommandHooks().pathPropertiesDialog = RunChannelPathNameDialog<CPathPropertiesDlg>;
    GetPathCommandHooks().selectionToPathDialog = RunSelectionToPathDialog;
}
