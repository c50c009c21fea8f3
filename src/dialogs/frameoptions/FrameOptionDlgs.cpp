/*
 * Puts two animation commands, unifying a layer across frames and tweening, behind modal dialogs
 * that edit the command object directly. Each dialog copies the command's flags into its own
 * members, lets the data exchange move them to and from the controls, and writes the command only
 * after validation succeeds on OK. Cancelling therefore leaves the command as it was. The radio
 * buttons and the direction combo are outside the exchange and are set and read by hand.
 */
#include "src/dialogs/frameoptions/FrameOptionDlgs.h"

#include "platform/ui/dialog/DialogControls.h"
#include "src/commands/animation/frames/FrameContentCmds.h"
#include "src/commands/animation/frames/TweenFramesCmd.h"

namespace {
constexpr int kFramePlainNumberUnit = 12;

// Does nothing if the id is missing or is not a button.
void FrameCheck(CDialog& dialog, UINT id, bool on)
{
    if (auto* button = dynamic_cast<CButton*>(dialog.GetDlgItem(id))) button->SetCheck(on ? BST_CHECKED : BST_UNCHECKED);
}

// A missing control counts as unchecked, so callers get the choice they use for "off".
bool FrameIsChecked(CDialog& dialog, UINT id)
{
    auto* button = dynamic_cast<CButton*>(dialog.GetDlgItem(id));
    return button && button->GetCheck() == BST_CHECKED;
}
} // namespace

// --- Unify Layer ---

CUnifyLayerDlg::CUnifyLayerDlg(CUnifyLayerAcrossFramesCmd& command) : CLXBaseDialog(IDD), m_command(command) {}

void CUnifyLayerDlg::InstallTemplates()
{
    InstallDialogTemplate(IDD, {"Unify Layer", {176, 110},
        {{0xFFFF, DlgItemKind::GroupBox, {7, 7, 110, 80}, "Unify"},
         {IDC_POSITION, DlgItemKind::CheckBox, {13, 18, 105, 28}, "&Position"},
         {IDC_OPACITY, DlgItemKind::CheckBox, {13, 30, 105, 40}, "&Opacity"},
         {IDC_BLEND_MODE, DlgItemKind::CheckBox, {13, 42, 105, 52}, "&Blend Mode"},
         {IDC_VISIBILITY, DlgItemKind::CheckBox, {13, 54, 105, 64}, "&Visibility"},
         {IDC_EFFECTS, DlgItemKind::CheckBox, {13, 66, 105, 76}, "&Effects"},
         {IDC_ALL_FRAMES, DlgItemKind::RadioButton, {13, 84, 80, 94}, "&All Frames"},
         {IDC_SELECTED_FRAMES, DlgItemKind::RadioButton, {13, 96, 100, 106}, "&Selected Frames"},
         {IDOK, DlgItemKind::DefPushButton, {118, 7, 168, 21}, "OK"},
         {IDCANCEL, DlgItemKind::PushButton, {118, 25, 168, 39}, "Cancel"}}});
}

// The flags must be in m_checks before the base call, which loads the controls from them through
// DoDataExchange.
BOOL CUnifyLayerDlg::OnInitDialog()
{
    // The order position, opacity, blend mode, visibility, effects is repeated in DoDataExchange
    // and OnOK. The index is the only link between them, so a new flag has to go into the same
    // place in all three.
    const bool values[] = {m_command.m_position, m_command.m_opacity, m_command.m_blendMode, m_command.m_visibility,
                           m_command.m_effects};
    for (size_t i = 0; i < std::size(values); ++i) m_checks[i] = values[i] ? 1 : 0;
    CLXBaseDialog::OnInitDialog();
    // Checks just the one button that matches the command, since the template starts with neither
    // chosen.
    FrameCheck(*this, m_command.m_selectedFramesOnly ? IDC_SELECTED_FRAMES : IDC_ALL_FRAMES, true);
    return true;
}

void CUnifyLayerDlg::DoDataExchange(CDataExchange* pDX)
{
    CLXBaseDialog::DoDataExchange(pDX);
    const UINT ids[] = {IDC_POSITION, IDC_OPACITY, IDC_BLEND_MODE, IDC_VISIBILITY, IDC_EFFECTS};
    for (size_t i = 0; i < std::size(ids); ++i) DDX_Check(pDX, ids[i], m_checks[i]);
}

// A failed exchange returns before the command is touched and keeps the dialog open.
void CUnifyLayerDlg::OnOK()
{
    if (!UpdateData(true)) return;
    bool* const values[] = {&m_command.m_position, &m_command.m_opacity, &m_command.m_blendMode,
                            &m_command.m_visibility, &m_command.m_effects};
    for (size_t i = 0; i < std::size(values); ++i) *values[i] = m_checks[i] != 0;
    // One button is enough to read: anything other than Selected Frames checked means all frames.
    m_command.m_selectedFramesOnly = FrameIsChecked(*this, IDC_SELECTED_FRAMES);
    CLXBaseDialog::OnOK();
}

// --- Tween ---

CTweenDlg::CTweenDlg(CTweenFramesCmd& command) : CLXBaseDialog(IDD), m_command(command) {}

// The direction combo is left empty here; its two entries are added in OnInitDialog.
void CTweenDlg::InstallTemplates()
{
    InstallDialogTemplate(IDD, {"Tween", {186, 124},
        {{0xFFFF, DlgItemKind::GroupBox, {7, 7, 120, 56}, "Parameters"},
         {IDC_POSITION, DlgItemKind::CheckBox, {13, 18, 115, 28}, "&Position"},
         {IDC_OPACITY, DlgItemKind::CheckBox, {13, 30, 115, 40}, "&Opacity"},
         {IDC_EFFECTS, DlgItemKind::CheckBox, {13, 42, 115, 52}, "&Effects"},
         {0xFFFF, DlgItemKind::Static, {7, 62, 70, 70}, "&Frames to Add:", WS_VISIBLE},
         {IDC_FRAMES, DlgItemKind::Edit, {72, 60, 105, 72}, ""},
         {IDC_FRAMES_SPIN, DlgItemKind::Spin, {105, 60, 115, 72}, ""},
         {0xFFFF, DlgItemKind::Static, {7, 78, 70, 86}, "&Tween with:", WS_VISIBLE},
         {IDC_TWEEN_WITH, DlgItemKind::DropDownList, {72, 76, 160, 88}, ""},
         {IDC_SELECTED_LAYER, DlgItemKind::RadioButton, {13, 94, 100, 104}, "&Selected Layer"},
         {IDC_ALL_LAYERS, DlgItemKind::RadioButton, {13, 106, 100, 116}, "&All Layers"},
         {IDOK, DlgItemKind::DefPushButton, {128, 7, 178, 21}, "OK"},
         {IDCANCEL, DlgItemKind::PushButton, {128, 25, 178, 39}, "Cancel"}}});
}

// Copies the flags and the frame count before the base call, for the same reason as in the Unify
// Layer dialog. The combo and the radio buttons follow it, as they need the created controls.
BOOL CTweenDlg::OnInitDialog()
{
    m_checks[0] = m_command.m_position ? 1 : 0;
    m_checks[1] = m_command.m_opacity ? 1 : 0;
    m_checks[2] = m_command.m_effects ? 1 : 0;
    m_frames = m_command.m_frameCount;
    CLXBaseDialog::OnInitDialog();
    if (auto* with = dynamic_cast<CComboBox*>(GetDlgItem(IDC_TWEEN_WITH))) {
        with->AddString("Next Frame");
        with->AddString("Previous Frame");
        // Entry 0 is the next frame and entry 1 the previous one; OnOK relies on this order. Any
        // direction other than WithNext shows as the previous frame.
        with->SetCurSel(m_command.m_direction != CTweenFramesCmd::WithNext ? 1 : 0);
    }
    FrameCheck(*this, m_command.m_applyTo == CTweenFramesCmd::AllLayers ? IDC_ALL_LAYERS : IDC_SELECTED_LAYER, true);
    return true;
}

void CTweenDlg::DoDataExchange(CDataExchange* pDX)
{
    CLXBaseDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_POSITION, m_checks[0]);
    DDX_Check(pDX, IDC_OPACITY, m_checks[1]);
    DDX_Check(pDX, IDC_EFFECTS, m_checks[2]);
    m_framesEdit.DDX_Int(pDX, IDC_FRAMES, m_frames, kFramePlainNumberUnit, 0);
    // Accepts 1 up to and including kMaxFrames, so 0 is refused. The check comes after the value
    // is read, and a refused number can reach m_frames at most, never the command.
    m_framesEdit.DDV_MinMax(pDX, m_frames, 1, CTweenFramesCmd::kMaxFrames);
}

void CTweenDlg::OnOK()
{
    if (!UpdateData(true)) return;
    m_command.m_position = m_checks[0] != 0;
    m_command.m_opacity = m_checks[1] != 0;
    m_command.m_effects = m_checks[2] != 0;
    m_command.m_frameCount = m_frames;
    const auto* with = dynamic_cast<CComboBox*>(GetDlgItem(IDC_TWEEN_WITH));
    // Only entry 1 means the previous frame; a missing combo or no selection (-1) gives WithNext.
    m_command.m_direction = with && with->GetCurSel() == 1 ? CTweenFramesCmd::WithPrevious : CTweenFramesCmd::WithNext;
    // Without a checked All Layers button the tween is limited to the active layer.
    m_command.m_applyTo = FrameIsChecked(*this, IDC_ALL_LAYERS) ? CTweenFramesCmd::AllLayers : CTweenFramesCmd::ActiveLayer;
    CLXBaseDialog::OnOK();
}

// Installs the templates along with the functions that open the dialogs, so a command can ask for
// its dialog without knowing the class. Each function edits the command passed by reference and
// returns true only for OK; the temporary dialog lives until DoModal has returned.
void RegisterFrameOptionDialogs()
{
    CUnifyLayerDlg::InstallTemplates();
    CTweenDlg::InstallTemplates();
    CUnifyLayerAcrossFramesCmd::Dialog::Install([](CUnifyLayerAcrossFramesCmd& command) {
        return CUnifyLayerDlg(command).DoModal() == IDOK;
    });
    CTweenFramesCmd::Dialog::Install([](CTweenFramesCmd& command) { return CTweenDlg(command).DoModal() == IDOK; });
}
