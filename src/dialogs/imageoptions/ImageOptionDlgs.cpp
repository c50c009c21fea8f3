/*
 * Asks the user for the options of the rotate and duplicate image commands.
 * RegisterImageOptionDialogs installs the dialog templates and hands the two Run functions to the
 * commands as hooks. Each Run function copies the caller's values into a dialog, runs it, and
 * copies them back only on OK, so a cancelled dialog leaves them as they were. Inside the dialogs,
 * data exchange moves the edit fields, while the rotate dialog reads and sets its radio buttons
 * itself.
 */
#include "src/dialogs/imageoptions/ImageOptionDlgs.h"

#include "platform/ui/dialog/DialogControls.h"
#include "src/commands/image/duplicate/DuplicateImageCmd.h"
#include "src/commands/image/transform/TransformDialogHooks.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/util/region/Region.h"

#include <QButtonGroup>

namespace {
constexpr int kRotateAngleUnit = 13;

// Radio buttons of one dialog are one exclusive set unless grouped: each group excludes only
// its own.
void GroupRadios(CDialog& dialog, std::initializer_list<UINT> ids)
{
    // The dialog is the group's parent, so Qt deletes the group with it. An id without a button is
    // skipped.
    auto* group = new QButtonGroup(&dialog);
    for (const UINT id : ids)
        if (auto* button = dynamic_cast<CButton*>(dialog.GetDlgItem(id))) group->addButton(button);
}
} // namespace

BEGIN_MESSAGE_MAP(CRotateDlg, CLXBaseDialog)
    ON_CONTROL(EN_VALUECHANGED, CRotateDlg::IDC_ANGLE, &CRotateDlg::OnAngleTyped)
END_MESSAGE_MAP()

CRotateDlg::CRotateDlg(CTavrinDoc& document) : CLXBaseDialog(IDD), m_document(document) {}

// The order of IDC_PRESETS and IDC_TARGETS matters: the index of the checked button becomes the
// RotateModel::Preset or the target number. Controls that are never looked up share the id 0xFFFF.
void CRotateDlg::InstallTemplates()
{
    InstallDialogTemplate(IDD, {"Rotate", {200, 130},
        {{0xFFFF, DlgItemKind::GroupBox, {7, 7, 95, 70}, "Direction"},
         {IDC_CLOCKWISE, DlgItemKind::RadioButton, {13, 20, 90, 30}, "Clock&wise"},
         {IDC_ANTICLOCKWISE, DlgItemKind::RadioButton, {13, 32, 90, 42}, "&Anti-clockwise"},
         {0xFFFF, DlgItemKind::GroupBox, {100, 7, 193, 70}, "Degrees"},
         {IDC_PRESETS[0], DlgItemKind::RadioButton, {106, 18, 150, 28}, "&90"},
         {IDC_PRESETS[1], DlgItemKind::RadioButton, {106, 29, 150, 39}, "&180"},
         {IDC_PRESETS[2], DlgItemKind::RadioButton, {106, 40, 150, 50}, "&270"},
         {IDC_PRESETS[3], DlgItemKind::RadioButton, {106, 51, 145, 61}, "&Custom:"},
         {IDC_ANGLE, DlgItemKind::Edit, {146, 50, 186, 62}, ""},
         {0xFFFF, DlgItemKind::GroupBox, {7, 74, 193, 104}, "Apply to"},
         {IDC_TARGETS[0], DlgItemKind::RadioButton, {13, 86, 55, 96}, "&Image"},
         {IDC_TARGETS[1], DlgItemKind::RadioButton, {57, 86, 99, 96}, "&Layer"},
         {IDC_TARGETS[2], DlgItemKind::RadioButton, {101, 86, 145, 96}, "&Selection"},
         {IDC_TARGETS[3], DlgItemKind::RadioButton, {147, 86, 190, 96}, "&Path"},
         {IDOK, DlgItemKind::DefPushButton, {89, 110, 139, 124}, "OK"},
         {IDCANCEL, DlgItemKind::PushButton, {143, 110, 193, 124}, "Cancel"}}});
}

void CRotateDlg::Check(UINT id, bool on)
{
    if (auto* button = dynamic_cast<CButton*>(GetDlgItem(id))) button->SetCheck(on ? BST_CHECKED : BST_UNCHECKED);
}

// A missing button counts as unchecked.
bool CRotateDlg::IsChecked(UINT id) const
{
    auto* button = dynamic_cast<CButton*>(GetDlgItem(id));
    return button && button->GetCheck() == BST_CHECKED;
}

void CRotateDlg::DoDataExchange(CDataExchange* pDX)
{
    CLXBaseDialog::DoDataExchange(pDX);
    m_angleEdit.DDX_Double(pDX, IDC_ANGLE, m_rotate.customAngle, kRotateAngleUnit, 3);
    // Comes after the transfer, so that on OK it tests the angle just read from the edit field.
    m_angleEdit.DDV_MinMax(pDX, m_rotate.customAngle, 0, 359);
}

BOOL CRotateDlg::OnInitDialog()
{
    // Must come before the base call, which runs the data exchange and so writes customAngle into
    // the edit field.
    m_rotate.Open(m_angle);
    CLXBaseDialog::OnInitDialog();
    // The groups are made before anything is checked; otherwise checking a target would clear the
    // preset, as all ten buttons would be one set.
    GroupRadios(*this, {IDC_PRESETS[0], IDC_PRESETS[1], IDC_PRESETS[2], IDC_PRESETS[3]});
    GroupRadios(*this, {IDC_TARGETS[0], IDC_TARGETS[1], IDC_TARGETS[2], IDC_TARGETS[3]});
    GroupRadios(*this, {IDC_CLOCKWISE, IDC_ANTICLOCKWISE});
    Check(IDC_PRESETS[m_rotate.preset], true);
    // The direction is not among the values passed in, so the dialog always opens with
    // anti-clockwise.
    Check(IDC_ANTICLOCKWISE, true);
    // A target outside 0 to 3 falls back to the first button, the whole image.
    Check(IDC_TARGETS[m_target >= 0 && m_target < 4 ? m_target : 0], true);
    // There may be no region or an empty one; either way there is nothing to rotate, and the
    // Selection button is disabled.
    const CRegion* selection = m_document.GetSelectionRegion();
    if (!selection || selection->IsEmpty())
        if (CWnd* button = GetDlgItem(IDC_TARGETS[2])) button->GetWidget()->setEnabled(false);
    if (!m_document.GetActivePathObject())
        if (CWnd* button = GetDlgItem(IDC_TARGETS[3])) button->GetWidget()->setEnabled(false);
    return true;
}

void CRotateDlg::OnAngleTyped()
{
    // Typing an angle selects Custom, so that OK uses the typed angle and not a preset that was
    // checked before.
    for (int preset = 0; preset < 4; ++preset) Check(IDC_PRESETS[preset], preset == RotateModel::Custom);
}

void CRotateDlg::OnOK()
{
    // When the angle is refused the dialog stays open, and m_angle and m_target keep their values.
    if (!UpdateData(true)) return;
    for (int preset = 0; preset < 4; ++preset)
        if (IsChecked(IDC_PRESETS[preset])) m_rotate.preset = RotateModel::Preset(preset);
    m_rotate.direction = IsChecked(IDC_CLOCKWISE) ? RotateModel::Clockwise : RotateModel::AntiClockwise;
    for (int target = 0; target < 4; ++target)
        if (IsChecked(IDC_TARGETS[target])) m_target = target;
    // Worked out last, because the result depends on the preset, direction and custom angle stored
    // above.
    m_angle = m_rotate.Result();
    CLXBaseDialog::OnOK();
}

CDuplicateOptionsDlg::CDuplicateOptionsDlg() : CLXBaseDialog(IDD) {}

// The source label starts empty and is filled in OnInitDialog.
void CDuplicateOptionsDlg::InstallTemplates()
{
    InstallDialogTemplate(IDD, {"Duplicate Image", {220, 62},
        {{0xFFFF, DlgItemKind::Static, {7, 9, 50, 17}, "Duplicate:", WS_VISIBLE},
         {IDC_SOURCE, DlgItemKind::Static, {52, 9, 160, 17}, "", WS_VISIBLE},
         {0xFFFF, DlgItemKind::Static, {7, 25, 50, 33}, "&As:", WS_VISIBLE},
         {IDC_NAME, DlgItemKind::Edit, {52, 23, 160, 35}, ""},
         {IDC_MERGED, DlgItemKind::CheckBox, {7, 42, 160, 52}, "&Duplicate Merged Layers"},
         {IDOK, DlgItemKind::DefPushButton, {165, 7, 213, 21}, "OK"},
         {IDCANCEL, DlgItemKind::PushButton, {165, 25, 213, 39}, "Cancel"}}});
}

void CDuplicateOptionsDlg::DoDataExchange(CDataExchange* pDX)
{
    CLXBaseDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_NAME, m_name);
    DDX_Check(pDX, IDC_MERGED, m_merged);
}

BOOL CDuplicateOptionsDlg::OnInitDialog()
{
    CLXBaseDialog::OnInitDialog();
    // The label is not part of the data exchange, so it is set by hand once the base call is done.
    SetDlgItemText(IDC_SOURCE, m_sourceName);
    if (CWnd* box = GetDlgItem(IDC_MERGED)) box->GetWidget()->setEnabled(m_mergedEnabled);
    return true;
}

namespace {

// `target` and `degrees` go both ways: they preset the dialog and receive its result.
bool RunRotateDialog(CTavrinDoc& document, int& target, double& degrees)
{
    CRotateDlg dialog(document);
    dialog.m_angle = degrees;
    dialog.m_target = target;
    if (dialog.DoModal() != IDOK) return false;
    degrees = dialog.m_angle;
    target = dialog.m_target;
    return true;
}

bool RunDuplicateImageDialog(CTavrinDoc& document, std::string& name, bool& flatten)
{
    CDuplicateOptionsDlg dialog;
    const std::filesystem::path& path = document.GetPathName();
    // A document that has no path yet is shown by its title, any other by its file name without
    // the folder.
    dialog.m_sourceName = path.empty() ? document.GetTitle() : path.filename().string();
    dialog.m_name = name;
    dialog.m_merged = flatten ? 1 : 0;
    // With a single layer there is nothing to merge, so the box is disabled but keeps its check
    // mark.
    dialog.m_mergedEnabled = document.GetLayerCount() > 1;
    if (dialog.DoModal() != IDOK) return false;
    name = dialog.m_name;
    flatten = dialog.m_merged != 0;
    return true;
}

} // namespace

// Has to run before either command opens its options. The templates are installed first, so a hook
// never meets a dialog without one.
void RegisterImageOptionDialogs()
{
    CRotateDlg::InstallTemplates();
    CDuplicateOptionsDlg::InstallTemplates();
    GetTransformDialogHooks().rotate = RunRotateDialog;
    CDuplicateImageCmd::OptionsDialog() = RunDuplicateImageDialog;
}
