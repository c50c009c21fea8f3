/*
 * Lets the user pick the method and clip percentages for the automatic colour adjustment, and
 * decides whether to ask at all. ChooseAutoColourOptions returns the stored preferences straight
 * away unless Alt is held. With Alt it copies them into the dialog, and DoDataExchange moves that
 * copy to the controls and back. Only OK writes the copy to the preferences. InstallTemplate
 * registers the layout under IDD, and has to run before a dialog is opened.
 */
#include "src/filterdialogs/autooptions/AutoColourOptionsDlg.h"

#include "platform/ui/dialog/DialogControls.h"

namespace {
// A plain number with three decimals.
constexpr int kAutoOptionsUnit = 13;
constexpr double kMostClipped = 10.0;
} // namespace

AutoColourAdjustmentOptionsDlg::AutoColourAdjustmentOptionsDlg(QWidget* parent) : CLXBaseDialog(IDD, parent) {}

void AutoColourAdjustmentOptionsDlg::InstallTemplate()
{
    InstallDialogTemplate(IDD, {"Auto Options", {180, 118},
        {{0xFFFF, DlgItemKind::GroupBox, {7, 7, 173, 45}, "Algorithm"},
         {IDC_AUTO_LEVELS, DlgItemKind::RadioButton, {13, 18, 120, 28}, "Auto Levels"},
         {IDC_AUTO_CONTRAST, DlgItemKind::RadioButton, {13, 30, 120, 40}, "Auto Contrast"},
         {0xFFFF, DlgItemKind::GroupBox, {7, 50, 173, 94}, "Clipping"},
         {0xFFFF, DlgItemKind::Static, {13, 63, 50, 71}, "&Blacks:", WS_VISIBLE},
         {IDC_BLACKS, DlgItemKind::Edit, {55, 61, 95, 73}, ""},
         {IDC_BLACKS_SPIN, DlgItemKind::Spin, {95, 61, 105, 73}, ""},
         {0xFFFF, DlgItemKind::Static, {108, 63, 118, 71}, "%", WS_VISIBLE},
         {0xFFFF, DlgItemKind::Static, {13, 78, 50, 86}, "&Whites:", WS_VISIBLE},
         {IDC_WHITES, DlgItemKind::Edit, {55, 76, 95, 88}, ""},
         {IDC_WHITES_SPIN, DlgItemKind::Spin, {95, 76, 105, 88}, ""},
         {0xFFFF, DlgItemKind::Static, {108, 78, 118, 86}, "%", WS_VISIBLE},
         {IDOK, DlgItemKind::DefPushButton, {69, 100, 119, 113}, "OK"},
         {IDCANCEL, DlgItemKind::PushButton, {123, 100, 173, 113}, "Cancel"}}});
}

void AutoColourAdjustmentOptionsDlg::DoDataExchange(CDataExchange* pDX)
{
    CLXBaseDialog::DoDataExchange(pDX);
    // The position in this array is the stored method number: 0 for Auto Levels, 1 for Auto
    // Contrast. Reordering it would change the meaning of saved preferences.
    const UINT radios[] = {IDC_AUTO_LEVELS, IDC_AUTO_CONTRAST};
    for (int method = 0; method < 2; ++method)
        if (auto* radio = dynamic_cast<CButton*>(GetDlgItem(radios[method]))) {
            // When saving, only a checked button writes its number, so with neither checked the
            // previous method stays.
            if (!pDX->m_bSaveAndValidate) radio->SetCheck(method == m_options.method ? BST_CHECKED : BST_UNCHECKED);
            else if (radio->GetCheck() == BST_CHECKED) m_options.method = method;
        }
    m_blacks.DDX_Double(pDX, IDC_BLACKS, m_options.clipMin, kAutoOptionsUnit, 3);
    // The range check comes after the transfer because it tests the value just read: 1.5 passes,
    // 12 exceeds 10 and is refused.
    m_blacks.DDV_MinMax(pDX, m_options.clipMin, 0, kMostClipped);
    m_blacks.DDX_SpinStep(pDX, 0.1);
    m_whites.DDX_Double(pDX, IDC_WHITES, m_options.clipMax, kAutoOptionsUnit, 3);
    m_whites.DDV_MinMax(pDX, m_options.clipMax, 0, kMostClipped);
    m_whites.DDX_SpinStep(pDX, 0.1);
}

std::optional<AutoColourOptions> ChooseAutoColourOptions(CWnd* parent, bool altHeld)
{
    CPreferences& preferences = GetPreferences();
    if (!altHeld) return preferences.GetAutoColourOptions();
    AutoColourAdjustmentOptionsDlg dialog(parent ? parent->GetWidget() : nullptr);
    dialog.m_options = preferences.GetAutoColourOptions();
    // Edits have touched only the dialog's own copy so far, so leaving here keeps the preferences
    // as they were.
    if (dialog.DoModal() != IDOK) return std::nullopt;
    preferences.SetAutoColourOptions(dialog.m_options);
    return dialog.m_options;
}
