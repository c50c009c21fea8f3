/*
 * Lays out the two path conversion dialogs and connects them, with three name dialogs, to the
 * channel and path commands. RegisterChannelPathDialogs installs the templates, then hands the Run
 * functions to the commands. Each Run function copies the caller's values into a dialog, shows it
 * modally and writes them back on IDOK, so the references stay untouched after a cancel. The
 * DoDataExchange methods move the values between members and controls and check the number ranges.
 */
#include "src/dialogs/storedselection/ChannelPathDlgs.h"

#include "src/commands/channels/AlphaChannelCmds.h"
#include "src/commands/paths/PathCmds.h"
#include "src/dialogs/controls/RadioGroup.h"
#include "src/tools/vector/PathCmds.h"

namespace {

// A plain number, as the unit edits show counts.
constexpr int kChannelPathPlainUnit = 12;

// Serves any dialog with a default constructor and a public m_name; each instantiation gives a
// plain function with the signature the name hooks take.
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

// mode is the position in the radio list of CPathToSelectionDlg::DoDataExchange, 0 to 3; antialias
// becomes an int because DDX_Check exchanges one.
bool RunPathToSelectionDialog(int& featherRadius, int& mode, bool& antialias)
{
    CPathToSelectionDlg dialog;
    dialog.m_featherRadius = featherRadius;
    dialog.m_operation = mode;
    dialog.m_antialias = antialias ? 1 : 0;
    if (dialog.DoModal() != IDOK) return false;
    featherRadius = dialog.m_featherRadius;
    mode = dialog.m_operation;
    antialias = dialog.m_antialias != 0;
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
    // The value has to be read from the edit before DDV_MinMax can check it: a typed 101 lands in
    // m_smoothness first and is then refused, since the largest is 100.
    m_smoothnessEdit.DDX_Int(pDX, IDC_SMOOTHNESS, m_smoothness, kChannelPathPlainUnit, 0);
    m_smoothnessEdit.DDV_MinMax(pDX, m_smoothness, 0, kMaxSmoothness);
}

CPathToSelectionDlg::CPathToSelectionDlg() : CLXBaseDialog(IDD) {}

void CPathToSelectionDlg::InstallTemplates()
{
    InstallDialogTemplate(IDD, {"Path To Selection", {200, 118},
        {{0xFFFF, DlgItemKind::GroupBox, {7, 7, 136, 48}, "Render Options"},
         {0xFFFF, DlgItemKind::Static, {13, 20, 50, 28}, "&Feather:", WS_VISIBLE},
         {IDC_FEATHER, DlgItemKind::Edit, {52, 18, 82, 30}, ""},
         {IDC_FEATHER_SPIN, DlgItemKind::Spin, {82, 18, 92, 30}, ""},
         {IDC_ANTIALIAS, DlgItemKind::CheckBox, {13, 34, 120, 44}, "&Anti-alias"},
         {0xFFFF, DlgItemKind::GroupBox, {7, 52, 136, 111}, "Operation"},
         {IDC_NEW_SELECTION, DlgItemKind::RadioButton, {13, 63, 130, 73}, "&New Selection"},
         {IDC_ADD_TO_SELECTION, DlgItemKind::RadioButton, {13, 74, 130, 84}, "A&dd to Selection"},
         {IDC_SUBTRACT_FROM_SELECTION, DlgItemKind::RadioButton, {13, 85, 130, 95}, "&Subtract from Selection"},
         {IDC_INTERSECT_WITH_SELECTION, DlgItemKind::RadioButton, {13, 96, 130, 106}, "&Intersect with Selection"},
         {IDOK, DlgItemKind::DefPushButton, {143, 7, 193, 20}, "OK"},
         {IDCANCEL, DlgItemKind::PushButton, {143, 24, 193, 37}, "Cancel"}}});
}

void CPathToSelectionDlg::DoDataExchange(CDataExchange* pDX)
{
    CLXBaseDialog::DoDataExchange(pDX);
    m_featherEdit.DDX_Int(pDX, IDC_FEATHER, m_featherRadius, kChannelPathPlainUnit, 0);
    m_featherEdit.DDV_MinMax(pDX, m_featherRadius, 0, kMaxFeather);
    DDX_Check(pDX, IDC_ANTIALIAS, m_antialias);
    // The list order sets the value: the third button, IDC_SUBTRACT_FROM_SELECTION, stands for 2.
    // The ids are listed one by one because they do not run on, 1629 being followed by 2412.
    DDX_RadioGroup(pDX, {IDC_NEW_SELECTION, IDC_ADD_TO_SELECTION, IDC_SUBTRACT_FROM_SELECTION, IDC_INTERSECT_WITH_SELECTION},
                   m_operation);
}

void RegisterChannelPathDialogs()
{
    // One layout goes in under three template ids. The edit id given here must equal the one the
    // dialog's constructor passes to CNameDlg, or DDX_Text would look for an edit the template
    // lacks.
    CNameDlg::InstallTemplate(ChannelPropertiesDlg::IDD, "Channel Properties", CNameDlg::IDC_NAME);
    CNameDlg::InstallTemplate(CPathPropertiesDlg::IDD, "Path Name", CPathPropertiesDlg::IDC_PATH_NAME);
    CNameDlg::InstallTemplate(CPathOptionsDlg::IDD, "Path Name", CPathOptionsDlg::IDC_PATH_NAME);
    CSelectionToPathDlg::InstallTemplates();
    CPathToSelectionDlg::InstallTemplates();
    CCreatePathCmd::SetNameDialog(RunChannelPathNameDialog<CPathOptionsDlg>);
    SetAlphaChannelPropertiesCmd::SetPropertiesDialog(RunChannelPathNameDialog<ChannelPropertiesDlg>);
    GetPathCommandHooks().pathPropertiesDialog = RunChannelPathNameDialog<CPathPropertiesDlg>;
    GetPathCommandHooks().selectionToPathDialog = RunSelectionToPathDialog;
    GetPathCommandHooks().pathToSelectionDialog = RunPathToSelectionDialog;
}
