/*
 * Runs the Fill dialog over a model that the caller sets before DoModal and reads after IDOK.
 * Opening it copies the model aside, creates both pages as hidden child dialogs and then loads the
 * fields. The type combo decides which page is visible, and the blend mode decides whether the
 * preserve box is enabled. OK validates the fields first and then takes the colour or the pattern
 * from the page in use, while Cancel puts the copy back.
 */
#include "src/dialogs/fill/FillDlg.h"

#include "platform/ui/dialog/DialogControls.h"
#include "src/dialogs/fill/FillDialogStrings.h"
#include "src/dialogs/galleries/ColourRect.h"
#include "src/dialogs/galleries/PatternDlg.h"

namespace {

// The opacity is a plain number in percent (unit 12 of the units table).
constexpr int kPercentUnit = 12;
// Where a page sits: this far right of and below the type group box's top-left corner.
constexpr QPoint kPageOffset(5, 25);

CButton* ButtonOf(const CDialog& dialog, UINT id) { return dynamic_cast<CButton*>(dialog.GetDlgItem(id)); }

} // namespace

// The base version is not called, as it would end just the page. Sending IDOK to the parent runs
// the whole dialog's validation instead.
void CFillPage::OnOK()
{
    if (CWnd* parent = GetParent()) parent->SendMessage(WM_COMMAND, IDOK, 0);
}

void CFillPage::OnCancel()
{
    if (CWnd* parent = GetParent()) parent->SendMessage(WM_COMMAND, IDCANCEL, 0);
}

CClrFillDlg::CClrFillDlg() : CFillPage(IDD) {}

// Runs while the page is being created, so m_custom and m_choice must be set before Create. The
// colour well takes the place of the template's placeholder.
BOOL CClrFillDlg::OnInitDialog()
{
    CFillPage::OnInitDialog();
    m_well = new CColourRect(this);
    SubclassDlgItem(IDC_WELL, *m_well);
    m_well->SetColour(m_custom);
    const UINT radios[] = {IDC_FOREGROUND, IDC_BACKGROUND, IDC_CUSTOM};
    // The position in radios is the choice value, so the order must stay foreground 0, background
    // 1, custom 2, here and in ReadChoice.
    for (int choice = 0; choice < 3; ++choice)
        if (CButton* radio = ButtonOf(*this, radios[choice])) radio->SetCheck(choice == m_choice ? BST_CHECKED : BST_UNCHECKED);
    return true;
}

// Returns the first checked button's index; with none checked it falls back to the choice the page
// started with.
int CClrFillDlg::ReadChoice() const
{
    const UINT radios[] = {IDC_FOREGROUND, IDC_BACKGROUND, IDC_CUSTOM};
    for (int choice = 0; choice < 3; ++choice)
        if (CButton* radio = ButtonOf(*this, radios[choice]); radio && radio->GetCheck() == BST_CHECKED) return choice;
    return m_choice;
}

CPatternFillDlg::CPatternFillDlg() : CFillPage(IDD) {}

// As on the colour page, m_pattern must be set before Create, because it is handed to the swatch
// here.
BOOL CPatternFillDlg::OnInitDialog()
{
    CFillPage::OnInitDialog();
    m_swatch = new CPatternRect(this);
    SubclassDlgItem(IDC_SWATCH, *m_swatch);
    m_swatch->SetBitmap(m_pattern);
    return true;
}

BEGIN_MESSAGE_MAP(CFillDlg, CLXBaseDialog)
    ON_CONTROL(CBN_SELCHANGE, CFillDlg::IDC_TYPE, &CFillDlg::OnTypeChanged)
    ON_CONTROL(CBN_SELCHANGE, CFillDlg::IDC_BLEND_MODE, &CFillDlg::OnBlendModeChanged)
END_MESSAGE_MAP()

CFillDlg::CFillDlg() : CLXBaseDialog(IDD) {}

CFillDlg::~CFillDlg() = default; // the pages are child windows and go with the dialog

UINT CFillDlg::GetPositionSectionId() const { return FillDialogStrings::IDS_SECTION; }

// Registers the layouts under the ids that the three constructors pass to their base. The
// placeholder items mark where the blend mode combo, the colour well and the swatch are put during
// initialisation.
void CFillDlg::InstallTemplates()
{
    InstallDialogTemplate(IDD, {"Fill", {166, 143},
        {{IDC_TYPE_GROUP, DlgItemKind::GroupBox, {7, 7, 159, 76}, "&Type:"},
         {IDC_TYPE, DlgItemKind::DropDownList, {45, 5, 125, 17}, ""},
         {0xFFFF, DlgItemKind::GroupBox, {7, 79, 159, 124}, "Blend Options"},
         {0xFFFF, DlgItemKind::Static, {13, 91, 43, 99}, "&Mode:", WS_VISIBLE},
         {IDC_BLEND_MODE, DlgItemKind::Placeholder, {45, 89, 125, 101}, ""},
         {0xFFFF, DlgItemKind::Static, {13, 104, 43, 112}, "&Opacity:", WS_VISIBLE},
         {IDC_OPACITY, DlgItemKind::Edit, {45, 102, 75, 114}, ""},
         {IDC_OPACITY_SPIN, DlgItemKind::Spin, {75, 102, 85, 114}, ""},
         {0xFFFF, DlgItemKind::Static, {87, 104, 95, 112}, "%", WS_VISIBLE},
         {IDC_PRESERVE, DlgItemKind::CheckBox, {13, 114, 150, 123}, "&Preserve Transparency"},
         {IDOK, DlgItemKind::DefPushButton, {55, 127, 105, 140}, "OK"},
         {IDCANCEL, DlgItemKind::PushButton, {109, 127, 159, 140}, "Cancel"}}});
    InstallDialogTemplate(CClrFillDlg::IDD, {"", {140, 42},
        {{CClrFillDlg::IDC_FOREGROUND, DlgItemKind::RadioButton, {0, 0, 70, 10}, "&Foreground"},
         {CClrFillDlg::IDC_BACKGROUND, DlgItemKind::RadioButton, {0, 13, 70, 23}, "&Background"},
         {CClrFillDlg::IDC_CUSTOM, DlgItemKind::RadioButton, {0, 26, 50, 36}, "&Custom:"},
         {CClrFillDlg::IDC_WELL, DlgItemKind::Placeholder, {52, 24, 92, 38}, ""}}});
    InstallDialogTemplate(CPatternFillDlg::IDD, {"", {140, 42},
        {{0xFFFF, DlgItemKind::Static, {0, 2, 35, 10}, "Pattern:", WS_VISIBLE},
         {CPatternFillDlg::IDC_SWATCH, DlgItemKind::Placeholder, {40, 0, 80, 40}, ""}}});
}

// Serves both directions: loading the controls from the model and, when m_bSaveAndValidate is set,
// reading them back. The blend mode is not exchanged here, because its combo is created only after
// the first exchange.
void CFillDlg::DoDataExchange(CDataExchange* pDX)
{
    CLXBaseDialog::DoDataExchange(pDX);
    m_opacity.DDX_Int(pDX, IDC_OPACITY, m_fill.opacity, kPercentUnit, 0);
    m_opacity.DDV_MinMax(pDX, m_fill.opacity, 0, 100);
    int preserve = m_fill.preserveTransparency ? 1 : 0;
    DDX_Check(pDX, IDC_PRESERVE, preserve);
    m_fill.preserveTransparency = preserve != 0;
    if (auto* type = dynamic_cast<CComboBox*>(GetDlgItem(IDC_TYPE))) {
        if (pDX->m_bSaveAndValidate)
            m_fill.fillType = type->GetCurSel();
        else
            type->SetCurSel(m_fill.fillType);
    }
}

// The type and blend mode handlers write into m_fill while the dialog is open, so cancelling has
// to restore the copy. After a switch from colour to pattern, for example, fillType goes back from
// 1 to 0.
void CFillDlg::OnCancel()
{
    m_fill = m_given;
    CLXBaseDialog::OnCancel();
}

BOOL CFillDlg::OnInitDialog()
{
    // Taken before anything below changes the model, including the blend mode that is read back
    // from the combo.
    m_given = m_fill;
    // The pages first, so the type combo has its entries when the fields are exchanged.
    m_colourPage = new CClrFillDlg;
    m_colourPage->m_custom = m_fill.fillColour;
    m_patternPage = new CPatternFillDlg;
    m_patternPage->m_pattern = m_fill.pattern;
    // The position of a page is its fill type: colour 0, pattern 1. The combo entries are added in
    // the same order, so GetCurSel can be used directly as the type.
    m_pages = {m_colourPage, m_patternPage};
    CComboBox* type = dynamic_cast<CComboBox*>(GetDlgItem(IDC_TYPE));
    CWnd* group = GetDlgItem(IDC_TYPE_GROUP);
    const std::string titles[] = {OCResString(FillDialogStrings::IDS_COLOUR).str(),
                                  OCResString(FillDialogStrings::IDS_PATTERN, FillDialogStrings::Module()).str()};
    for (size_t i = 0; i < m_pages.size(); ++i) {
        if (type) type->AddString(titles[i]);
        CFillPage* page = m_pages[i];
        page->Create(page == m_colourPage ? CClrFillDlg::IDD : CPatternFillDlg::IDD, this);
        if (group) page->move(group->GetWidget()->geometry().topLeft() + kPageOffset);
        page->hide();
    }
    CLXBaseDialog::OnInitDialog();
    ShowPage(m_fill.fillType);
    m_blendModes = new CBlendModeCb(this);
    m_blendModes->CreateFromPlaceholder(*this, IDC_BLEND_MODE);
    // The colour mode comes first, since it decides which blend modes are offered for selection.
    m_blendModes->SetColourMode(m_fill.colourMode);
    m_blendModes->SelectBlendMode(m_fill.blendMode);
    // Read back so that the model holds the mode the combo really shows, which UpdatePreserve then
    // uses.
    m_fill.blendMode = m_blendModes->GetSelectedBlendMode();
    UpdatePreserve();
    return true;
}

// Ignores the type already shown and anything outside the pages, such as the -1 of a combo without
// a selection. On the first call m_shownType is -1, so there is no page to hide.
void CFillDlg::ShowPage(int type)
{
    if (type == m_shownType || type < 0 || type >= int(m_pages.size())) return;
    if (m_shownType >= 0) m_pages[size_t(m_shownType)]->hide();
    m_shownType = type;
    m_pages[size_t(type)]->show();
    m_pages[size_t(type)]->repaint();
}

void CFillDlg::UpdatePreserve()
{
    if (CWnd* check = GetDlgItem(IDC_PRESERVE)) check->GetWidget()->setEnabled(m_fill.IsPreserveTransparencyEnabled());
}

void CFillDlg::OnTypeChanged()
{
    if (auto* type = dynamic_cast<CComboBox*>(GetDlgItem(IDC_TYPE))) {
        m_fill.fillType = type->GetCurSel();
        ShowPage(m_fill.fillType);
    }
}

void CFillDlg::OnBlendModeChanged()
{
    m_fill.blendMode = m_blendModes->GetSelectedBlendMode();
    UpdatePreserve();
}

// Validates before anything is taken from the pages. A failed exchange may already have written
// some fields, so the model is put back to its state from before the attempt, not to what the
// caller gave.
void CFillDlg::OnOK()
{
    const CFillDialogModel given = m_fill;
    if (!UpdateData(true)) {
        m_fill = given; // the opacity's range message was shown; the dialog stays open
        return;
    }
    m_fill.blendMode = m_blendModes->GetSelectedBlendMode();
    // Only the page in use writes its result; the other value stays as given. With Background
    // chosen and a background of 0x00FF00, the result is 0x00FF00 whatever the well shows.
    if (m_fill.fillType == CFillDialogModel::kColourFill)
        m_fill.fillColour = m_fill.ChosenColour(m_colourPage->ReadChoice(), m_colourPage->GetWell()->GetColour());
    else
        m_fill.pattern = m_patternPage->GetSwatch()->GetBitmap();
    CLXBaseDialog::OnOK();
}


