/*
 * Edits two numbers, m_angle and m_frequency, through a fixed template. InstallTemplates registers
 * the layout under the id the constructor passes on, so it has to run before a dialog is opened;
 * DoDataExchange then moves the values between members and edits and checks their range.
 */
#include "src/dialogs/halftonescreen/ScreenPropertiesDlg.h"

namespace {
constexpr int kScreenPlainUnit = 12;
constexpr double kScreenLeast = 1;
constexpr double kScreenMost = 2147483647;
} // namespace

CScreenPropertiesDlg::CScreenPropertiesDlg(double angle, double frequency, QWidget* parent)
    : CLXBaseDialog(IDD, parent), m_angle(angle), m_frequency(frequency)
{
}

void CScreenPropertiesDlg::InstallTemplates()
{
    InstallDialogTemplate(IDD, {"Screen Properties", {150, 66},
        {{0xFFFF, DlgItemKind::Static, {7, 9, 60, 17}, "&Angle", WS_VISIBLE},
         {IDC_ANGLE, DlgItemKind::Edit, {65, 7, 125, 19}, ""},
         {IDC_ANGLE_SPIN, DlgItemKind::Spin, {125, 7, 135, 19}, ""},
         {0xFFFF, DlgItemKind::Static, {7, 27, 60, 35}, "&Frequency", WS_VISIBLE},
         {IDC_FREQUENCY, DlgItemKind::Edit, {65, 25, 125, 37}, ""},
         {IDC_FREQUENCY_SPIN, DlgItemKind::Spin, {125, 25, 135, 37}, ""},
         {IDOK, DlgItemKind::DefPushButton, {39, 46, 89, 60}, "OK"},
         {IDCANCEL, DlgItemKind::PushButton, {93, 46, 143, 60}, "Cancel"}}});
}

void CScreenPropertiesDlg::DoDataExchange(CDataExchange* pDX)
{
    CLXBaseDialog::DoDataExchange(pDX);
    m_angleEdit.DDX_Double(pDX, IDC_ANGLE, m_angle, kScreenPlainUnit, 0);
    // Follows the exchange of the same value, as the check must see what was just read; both
    // values share the limits 1 and 2147483647.
    m_angleEdit.DDV_MinMax(pDX, m_angle, kScreenLeast, kScreenMost);
    m_frequencyEdit.DDX_Double(pDX, IDC_FREQUENCY, m_frequency, kScreenPlainUnit, 0);
    m_frequencyEdit.DDV_MinMax(pDX, m_frequency, kScreenLeast, kScreenMost);
}
