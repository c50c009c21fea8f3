/*
 * Lets the user edit the capture settings and writes them back to the preferences.
 * RunScreenCaptureOptions fills the dialog's members, OnInitDialog and DoDataExchange carry them
 * to the controls, and DoDataExchange brings them back, apart from the hot key, which
 * OnHotKeyChosen stores as soon as it is picked. UpdateControls keeps the cursor box and the delay
 * field enabled or disabled to match the ticks.
 */
#include "src/dialogs/screencapture/SnapgrabOptionsDlg.h"

#include "platform/ui/dialog/DialogControls.h"
#include "src/settings/Preferences.h"

#include <QButtonGroup>

#include <string>

namespace {
constexpr int kSnapgrabSecondsUnit = 12;
constexpr int kSnapgrabFirstKey = 112; // F1
constexpr int kSnapgrabKeys = 11;      // F1 to F11
constexpr int kSnapgrabLongestDelay = 60;
} // namespace

BEGIN_MESSAGE_MAP(CSnapgrabOptionsDlg, CLXBaseDialog)
    ON_CONTROL(CBN_SELCHANGE, CSnapgrabOptionsDlg::IDC_HOT_KEY, &CSnapgrabOptionsDlg::OnHotKeyChosen)
    ON_CONTROL(BN_CLICKED, CSnapgrabOptionsDlg::IDC_DELAY_ON, &CSnapgrabOptionsDlg::UpdateControls)
    ON_CONTROL(BN_CLICKED, CSnapgrabOptionsDlg::IDC_CAPTURE_NOW, &CSnapgrabOptionsDlg::OnCaptureNow)
END_MESSAGE_MAP()

CSnapgrabOptionsDlg::CSnapgrabOptionsDlg(QWidget* parent) : CLXBaseDialog(IDD, parent) {}

// Registers the layout under IDD, the id the constructor passes to the base class. Rectangles are
// left, top, right, bottom. The radio buttons take their ids from IDC_MODES in order, so m_mode 0
// is the active window and 4, kSelectedArea, the selected area.
void CSnapgrabOptionsDlg::InstallTemplates()
{
    InstallDialogTemplate(IDD, {"Screen Capture", {220, 118},
        {{0xFFFF, DlgItemKind::GroupBox, {7, 7, 110, 84}, "Capture"},
         {IDC_MODES[0], DlgItemKind::RadioButton, {13, 19, 105, 29}, "Active &Window"},
         {IDC_MODES[1], DlgItemKind::RadioButton, {13, 31, 105, 41}, "&Client Area"},
         {IDC_MODES[2], DlgItemKind::RadioButton, {13, 43, 105, 53}, "&Full Screen"},
         {IDC_MODES[3], DlgItemKind::RadioButton, {13, 55, 105, 65}, "Selected &Object"},
         {IDC_MODES[4], DlgItemKind::RadioButton, {13, 67, 105, 77}, "Selected &Area"},
         {0xFFFF, DlgItemKind::Static, {116, 11, 150, 19}, "Hot &Key:", WS_VISIBLE},
         {IDC_HOT_KEY, DlgItemKind::DropDownList, {152, 9, 213, 21}, ""},
         {IDC_DELAY_ON, DlgItemKind::CheckBox, {116, 28, 150, 38}, "&Delay:"},
         {IDC_DELAY, DlgItemKind::Edit, {152, 27, 180, 39}, ""},
         {0xFFFF, DlgItemKind::Static, {183, 29, 213, 37}, "S&ec.", WS_VISIBLE},
         {IDC_CURSOR, DlgItemKind::CheckBox, {116, 45, 213, 55}, "&Include Cursor"},
         {IDC_CAPTURE_NOW, DlgItemKind::PushButton, {7, 96, 77, 110}, "Capture &Now"},
         {IDOK, DlgItemKind::DefPushButton, {109, 96, 159, 110}, "OK"},
         {IDCANCEL, DlgItemKind::PushButton, {163, 96, 213, 110}, "Cancel"}}});
}

BOOL CSnapgrabOptionsDlg::OnInitDialog()
{
    CLXBaseDialog::OnInitDialog();
    // The group makes the five modes exclude each other; the dialog owns it as its parent.
    auto* group = new QButtonGroup(this);
    for (const UINT id : IDC_MODES)
        if (auto* button = dynamic_cast<CButton*>(GetDlgItem(id))) group->addButton(button);
    if (auto* keys = dynamic_cast<CComboBox*>(GetDlgItem(IDC_HOT_KEY))) {
        for (int key = 0; key < kSnapgrabKeys; ++key) keys->AddString("F" + std::to_string(key + 1));
        // The list index is the key code less 112: 122 gives 10, which is F11. A code outside the
        // list, such as 123, falls back to F1.
        const int chosen = m_hotKey - kSnapgrabFirstKey;
        keys->SetCurSel(chosen >= 0 && chosen < kSnapgrabKeys ? chosen : 0);
        // Called directly so that m_hotKey agrees with the list even after the fallback, where 123
        // becomes 112.
        OnHotKeyChosen();
    }
    // An unknown mode ticks the first button; m_mode itself is corrected when the dialog is read
    // back.
    if (auto* mode = dynamic_cast<CButton*>(GetDlgItem(IDC_MODES[m_mode >= 0 && m_mode < 5 ? m_mode : 0])))
        mode->SetCheck(BST_CHECKED);
    // Comes last because it reads the ticks set above.
    UpdateControls();
    return true;
}

void CSnapgrabOptionsDlg::DoDataExchange(CDataExchange* pDX)
{
    CLXBaseDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_DELAY_ON, m_delayOn);
    DDX_Check(pDX, IDC_CURSOR, m_cursor);
    m_delayEdit.DDX_Int(pDX, IDC_DELAY, m_delay, kSnapgrabSecondsUnit, 0);
    // The range of 1 to 60 seconds is checked when the delay is on, so a number in the disabled
    // field cannot hold up OK. On saving, m_delayOn must already have been read, hence its place
    // above.
    if (m_delayOn) m_delayEdit.DDV_MinMax(pDX, m_delay, 1, kSnapgrabLongestDelay);
    // The rest is for reading back; OnInitDialog ticks the mode's button.
    if (!pDX->m_bSaveAndValidate) return;
    for (int mode = 0; mode < 5; ++mode)
        if (auto* button = dynamic_cast<CButton*>(GetDlgItem(IDC_MODES[mode])); button && button->GetCheck() == BST_CHECKED)
            m_mode = mode;
}

// A click of a capture button: a selected area is captured without the cursor.
bool CSnapgrabOptionsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The low word holds the control's id, the high word its notification. The mode buttons have
    // no entry in the message map, so their clicks are caught here.
    const UINT id = LOWORD(DWORD(wParam));
    if (HIWORD(DWORD(wParam)) == BN_CLICKED)
        for (const UINT mode : IDC_MODES)
            if (mode == id) {
                // The base class handles the click first, and UpdateControls then reads the
                // resulting ticks.
                const bool result = CLXBaseDialog::OnCommand(wParam, lParam);
                UpdateControls();
                return result;
            }
    return CLXBaseDialog::OnCommand(wParam, lParam);
}

// Reads the buttons themselves, because the members are not brought up to date until the next data
// exchange. For a selected area the cursor box is disabled but keeps its tick.
void CSnapgrabOptionsDlg::UpdateControls()
{
    auto* area = dynamic_cast<CButton*>(GetDlgItem(IDC_MODES[kSelectedArea]));
    if (CWnd* cursor = GetDlgItem(IDC_CURSOR)) cursor->GetWidget()->setEnabled(!area || area->GetCheck() != BST_CHECKED);
    auto* delay = dynamic_cast<CButton*>(GetDlgItem(IDC_DELAY_ON));
    if (CWnd* edit = GetDlgItem(IDC_DELAY)) edit->GetWidget()->setEnabled(delay && delay->GetCheck() == BST_CHECKED);
}

void CSnapgrabOptionsDlg::OnHotKeyChosen()
{
    // With nothing selected the index is negative and the earlier key stays.
    if (auto* keys = dynamic_cast<CComboBox*>(GetDlgItem(IDC_HOT_KEY)); keys && keys->GetCurSel() >= 0)
        m_hotKey = kSnapgrabFirstKey + keys->GetCurSel();
}

void CSnapgrabOptionsDlg::OnCaptureNow()
{
    // Data that fails validation keeps the dialog open. On success the members are filled before
    // it closes, so the caller can store them as after OK.
    if (!UpdateData(true)) return;
    EndDialog(IDC_CAPTURE_NOW);
}

bool RunScreenCaptureOptions(QWidget* parent)
{
    CPreferences& preferences = GetPreferences();
    CSnapgrabOptionsDlg dialog(parent);
    // The members have to be set before DoModal, since the dialog fills its controls from them.
    dialog.m_mode = preferences.GetCaptureMode();
    dialog.m_hotKey = preferences.GetCaptureHotKey();
    dialog.m_delayOn = preferences.GetCaptureDelayOn() ? 1 : 0;
    dialog.m_delay = preferences.GetCaptureDelay();
    dialog.m_cursor = preferences.GetCaptureIncludesCursor() ? 1 : 0;
    const int result = dialog.DoModal();
    // Other results, such as Cancel, leave the preferences alone; a hot key already picked is
    // dropped with the dialog.
    if (result != IDOK && result != int(CSnapgrabOptionsDlg::IDC_CAPTURE_NOW)) return false;
    preferences.SetCaptureMode(dialog.m_mode);
    preferences.SetCaptureHotKey(dialog.m_hotKey);
    preferences.SetCaptureDelayOn(dialog.m_delayOn != 0);
    preferences.SetCaptureDelay(dialog.m_delay);
    preferences.SetCaptureIncludesCursor(dialog.m_cursor != 0);
    return result == int(CSnapgrabOptionsDlg::IDC_CAPTURE_NOW);
}
