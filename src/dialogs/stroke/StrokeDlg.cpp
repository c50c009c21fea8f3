/*
 * Runs the Outline dialog over m_stroke, which the controls read from and write to while it is
 * open. OnInitDialog saves a copy in m_given, builds the blend mode list and the colour well, then
 * lets the colour and blend mode handlers bring the controls into line with the model. Later
 * changes go through those same handlers, while width, opacity and alignment are collected by
 * DoDataExchange on OK. Cancel puts the saved copy back, so the caller sees edits only after OK.
 */
#include "src/dialogs/stroke/StrokeDlg.h"

#include "platform/ui/dialog/DialogControls.h"
#include "src/dialogs/galleries/ColourRect.h"
#include "src/dialogs/stroke/StrokeDialogStrings.h"
#include "src/lifecycle/DocumentFileStrings.h"
#include "src/settings/Preferences.h"

namespace {

constexpr int kPlainUnit = 12;
// The image's own colours (not a mask's).
constexpr int kImageTarget = -1;

} // namespace

BEGIN_MESSAGE_MAP(CStrokeDlg, CLXBaseDialog)
    ON_CONTROL(CBN_SELCHANGE, CStrokeDlg::IDC_BLEND_MODE, &CStrokeDlg::OnBlendModeChanged)
    ON_CONTROL(CBN_SELCHANGE, CStrokeDlg::IDC_COLOUR_SOURCE, &CStrokeDlg::OnColourSourceChanged)
    ON_CONTROL(kSwatchChanged, CStrokeDlg::IDC_WELL, &CStrokeDlg::OnWellChanged)
    ON_CONTROL(BN_CLICKED, CStrokeDlg::IDC_PRESERVE, &CStrokeDlg::OnPreserveClicked)
END_MESSAGE_MAP()

CStrokeDlg::CStrokeDlg() : CLXBaseDialog(IDD) {}

UINT CStrokeDlg::GetPositionSectionId() const { return StrokeDialogStrings::IDS_SECTION; }

void CStrokeDlg::InstallTemplate()
{
    InstallDialogTemplate(IDD, {"Outline", {180, 160},
        {{0xFFFF, DlgItemKind::GroupBox, {7, 7, 173, 80}, "Outline Options"},
         {0xFFFF, DlgItemKind::Static, {13, 20, 50, 28}, "Width:", WS_VISIBLE},
         {IDC_WIDTH, DlgItemKind::Edit, {55, 18, 85, 30}, ""},
         {IDC_WIDTH_SPIN, DlgItemKind::Spin, {85, 18, 95, 30}, ""},
         {0xFFFF, DlgItemKind::Static, {13, 36, 50, 44}, "Colour:", WS_VISIBLE},
         {IDC_COLOUR_SOURCE, DlgItemKind::DropDownList, {55, 34, 120, 46}, ""},
         {IDC_WELL, DlgItemKind::Placeholder, {125, 33, 165, 47}, ""},
         {0xFFFF, DlgItemKind::Static, {13, 54, 50, 62}, "Alignment:", WS_VISIBLE},
         {IDC_OUTSIDE, DlgItemKind::RadioButton, {55, 52, 95, 62}, "Outside"},
         {IDC_CENTRE, DlgItemKind::RadioButton, {55, 64, 95, 74}, "Centre"},
         {IDC_INSIDE, DlgItemKind::RadioButton, {100, 52, 140, 62}, "Inside"},
         {0xFFFF, DlgItemKind::GroupBox, {7, 84, 173, 138}, "Blend Options"},
         {0xFFFF, DlgItemKind::Static, {13, 96, 50, 104}, "&Mode:", WS_VISIBLE},
         {IDC_BLEND_MODE, DlgItemKind::Placeholder, {55, 94, 135, 106}, ""},
         {0xFFFF, DlgItemKind::Static, {13, 110, 50, 118}, "&Opacity:", WS_VISIBLE},
         {IDC_OPACITY, DlgItemKind::Edit, {55, 108, 85, 120}, ""},
         {IDC_OPACITY_SPIN, DlgItemKind::Spin, {85, 108, 95, 120}, ""},
         {0xFFFF, DlgItemKind::Static, {97, 110, 105, 118}, "%", WS_VISIBLE},
         {IDC_PRESERVE, DlgItemKind::CheckBox, {13, 124, 160, 134}, "&Preserve Transparency"},
         {IDOK, DlgItemKind::DefPushButton, {69, 143, 119, 156}, "OK"},
         {IDCANCEL, DlgItemKind::PushButton, {123, 143, 173, 156}, "Cancel"}}});
}



// Runs in both directions: m_bSaveAndValidate is false when the model is shown and true when the
// controls are read back.
void CStrokeDlg::DoDataExchange(CDataExchange* pDX)
{
    CLXBaseDialog::DoDataExchange(pDX);
    m_width.DDX_Int(pDX, IDC_WIDTH, m_stroke.width, kPlainUnit, 0);
    // The limits include both ends, so 0 and 500 pass and 501 makes UpdateData fail, which OnOK
    // relies on to stay open.
    m_width.DDV_MinMax(pDX, m_stroke.width, 0, 500);
    m_opacity.DDX_Int(pDX, IDC_OPACITY, m_stroke.opacity, kPlainUnit, 0);
    m_opacity.DDV_MinMax(pDX, m_stroke.opacity, 0, 100);
    // The order is the meaning of alignment: the radio at index i stands for value i. When reading
    // back, an alignment with no checked radio stays as it was.
    const UINT radios[] = {IDC_OUTSIDE, IDC_CENTRE, IDC_INSIDE};
    for (int i = 0; i < 3; ++i)
        if (auto* radio = dynamic_cast<CButton*>(GetDlgItem(radios[i]))) {
            if (!pDX->m_bSaveAndValidate)
                radio->SetCheck(i == m_stroke.alignment ? BST_CHECKED : BST_UNCHECKED);
            else if (radio->GetCheck() == BST_CHECKED)
                m_stroke.alignment = i;
        }
    // Only read here, never shown: ApplyBlendModeRule sets the box, since what it shows depends on
    // the blend mode. Under Behind or Clear the box is unchecked, so OK stores false even if the
    // model held true.
    if (pDX->m_bSaveAndValidate) {
        int preserve = 0;
        DDX_Check(pDX, IDC_PRESERVE, preserve);
        m_stroke.preserveTransparency = preserve != 0;
    }
}

void CStrokeDlg::OnCancel()
{
    m_stroke = m_given;
    CLXBaseDialog::OnCancel();
}

BOOL CStrokeDlg::OnInitDialog()
{
    // Must come first, because the steps below already change the model: OnColourSourceChanged
    // replaces the colour the caller set.
    m_given = m_stroke;
    CLXBaseDialog::OnInitDialog();
    m_blendModes = new CBlendModeCb(this);
    m_blendModes->SetShowPaintModes(m_stroke.paintModesAllowed);
    m_blendModes->SetColourMode(m_stroke.colourMode);
    m_blendModes->CreateFromPlaceholder(*this, IDC_BLEND_MODE);
    m_blendModes->SetChannel(m_stroke.channel);
    m_blendModes->SelectBlendMode(m_stroke.blendMode);
    // Keeps the caller's colour as the custom one before OnColourSourceChanged overwrites it.
    // Given 0x123456, the dialog opens on the foreground colour, and choosing "Custom" brings
    // 0x123456 back.
    m_stroke.customColour = m_stroke.colour;
    m_well = new CColourRect(this);
    m_well->SetColour(m_stroke.customColour);
    SubclassDlgItem(IDC_WELL, *m_well);
    if (auto* source = dynamic_cast<CComboBox*>(GetDlgItem(IDC_COLOUR_SOURCE))) {
        // The entries are added in the order of kForeground, kBackground and kCustom, since the
        // selected index is passed straight to ColourOf.
        source->AddString(OCResString(StrokeDialogStrings::IDS_FOREGROUND, StrokeDialogStrings::Module()));
        source->AddString(OCResString(StrokeDialogStrings::IDS_BACKGROUND, DocumentFileStrings::Module()));
        source->AddString(OCResString(StrokeDialogStrings::IDS_CUSTOM, StrokeDialogStrings::Module()));
        source->SetCurSel(CStrokeDialogModel::kForeground);
    }
    OnColourSourceChanged();
    ApplyBlendModeRule();
    return true;
}

void CStrokeDlg::OnColourSourceChanged()
{
    auto* source = dynamic_cast<CComboBox*>(GetDlgItem(IDC_COLOUR_SOURCE));
    // The well is null until OnInitDialog has created it, so a selection change before that is
    // ignored.
    if (!source || !m_well) return;
    const CPreferences& preferences = GetPreferences();
    m_stroke.colour = m_stroke.ColourOf(source->GetCurSel(), preferences.GetForeColour(kImageTarget),
                                        preferences.GetBackColour(kImageTarget));
    m_well->SetColour(m_stroke.colour);
}

// A picked colour becomes both the custom colour and the stroke colour, so it survives a switch to
// foreground or background and back.
void CStrokeDlg::OnWellChanged()
{
    m_stroke.customColour = m_well->GetColour();
    m_stroke.colour = m_stroke.customColour;
    if (auto* source = dynamic_cast<CComboBox*>(GetDlgItem(IDC_COLOUR_SOURCE))) {
        // Keeps the combo box from signalling a selection that the code, not the user, has made.
        const QSignalBlocker quiet(source);
        source->SetCurSel(CStrokeDialogModel::kCustom);
    }
}

void CStrokeDlg::OnBlendModeChanged() { ApplyBlendModeRule(); }

// Takes the selected mode and shows the box to match, leaving preserveTransparency alone. With
// true stored, Clear unchecks and disables the box, and going back to mode 0 checks it again.
void CStrokeDlg::ApplyBlendModeRule()
{
    m_stroke.blendMode = m_blendModes->GetSelectedBlendMode();
    if (auto* check = dynamic_cast<CButton*>(GetDlgItem(IDC_PRESERVE))) {
        check->setEnabled(m_stroke.IsPreserveEnabled());
        check->SetCheck(m_stroke.ShownPreserve() ? BST_CHECKED : BST_UNCHECKED);
    }
}

void CStrokeDlg::OnPreserveClicked()
{
    if (auto* check = dynamic_cast<CButton*>(GetDlgItem(IDC_PRESERVE)))
        m_stroke.preserveTransparency = check->GetCheck() == BST_CHECKED;
}

void CStrokeDlg::OnOK()
{
    // UpdateData writes values one by one, so a bad opacity can fail after the width was already
    // stored. Restoring the whole copy keeps the model consistent.
    const CStrokeDialogModel before = m_stroke;
    if (!UpdateData(true)) {
        m_stroke = before; // the edit's range message was shown; the dialog stays open
        return;
    }
    m_stroke.colour = m_well->GetColour();
    m_stroke.blendMode = m_blendModes->GetSelectedBlendMode();
    CLXBaseDialog::OnOK();
}
