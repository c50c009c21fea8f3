/*
 * Edits a mode, an opacity and a colour in a modal dialog and writes them back to the caller only
 * on OK. Registration stores the run function in the selection command hooks, so a command can
 * open the dialog without knowing its class. Mode and opacity travel through the data exchange,
 * while the colour is copied from the well whenever the well reports a change.
 */
#include "src/dialogs/modifyselection/PaintToSelectOptionsDlg.h"

#include "src/commands/selection/commands/SelectionCommandHooks.h"
#include "src/dialogs/controls/RadioGroup.h"
#include "src/dialogs/galleries/ColourRect.h"

namespace {

// A plain number; the "%" beside the box gives its unit.
constexpr int kPaintToSelectPlainUnit = 12;

bool RunPaintToSelectOptionsDialog(PaintToSelectOptions& options)
{
    CPaintToSelectOptionsDlg dialog;
    dialog.m_mode = options.mode;
    dialog.m_opacity = options.opacity;
    dialog.m_colour = options.colour;
    if (dialog.DoModal() != IDOK) return false;
    options = {dialog.m_mode, dialog.m_opacity, dialog.m_colour};
    return true;
}

} // namespace

BEGIN_MESSAGE_MAP(CPaintToSelectOptionsDlg, CLXBaseDialog)
    ON_CONTROL(kSwatchChanged, CPaintToSelectOptionsDlg::IDC_COLOUR, &CPaintToSelectOptionsDlg::OnColourChanged)
END_MESSAGE_MAP()

CPaintToSelectOptionsDlg::CPaintToSelectOptionsDlg() : CLXBaseDialog(IDD) {}

void CPaintToSelectOptionsDlg::InstallTemplate()
{
    InstallDialogTemplate(IDD, {"Paint to Select Options", {190, 92},
        {{0xFFFF, DlgItemKind::GroupBox, {7, 7, 125, 46}, "Colour Indicates"},
         {IDC_SELECTED_AREAS, DlgItemKind::RadioButton, {13, 18, 120, 28}, "&Selected Areas"},
         {IDC_UNSELECTED_AREAS, DlgItemKind::RadioButton, {13, 31, 120, 41}, "&Unselected Areas"},
         {0xFFFF, DlgItemKind::Static, {7, 56, 40, 64}, "&Opacity:", WS_VISIBLE},
         {IDC_OPACITY, DlgItemKind::Edit, {42, 54, 72, 66}, ""},
         {0xFFFF, DlgItemKind::Static, {74, 56, 82, 64}, "%", WS_VISIBLE},
         {0xFFFF, DlgItemKind::Static, {7, 74, 40, 82}, "Colour:", WS_VISIBLE},
         {IDC_COLOUR, DlgItemKind::Placeholder, {42, 71, 82, 85}, ""},
         {IDOK, DlgItemKind::DefPushButton, {133, 7, 183, 20}, "OK"},
         {IDCANCEL, DlgItemKind::PushButton, {133, 24, 183, 37}, "Cancel"}}});
}

BOOL CPaintToSelectOptionsDlg::OnInitDialog()
{
    m_well = new CColourRect(this);
    // The well starts on the caller's colour, because DoDataExchange does not carry m_colour.
    m_well->SetColour(m_colour);
    SubclassDlgItem(IDC_COLOUR, *m_well);
    return CLXBaseDialog::OnInitDialog();
}

void CPaintToSelectOptionsDlg::DoDataExchange(CDataExchange* pDX)
{
    CLXBaseDialog::DoDataExchange(pDX);
    m_opacityEdit.DDX_Int(pDX, IDC_OPACITY, m_opacity, kPaintToSelectPlainUnit, 0);
    m_opacityEdit.DDV_MinMax(pDX, m_opacity, 0, 100);
    // The order of this list sets the value, not the ids: Selected Areas is 0 although its id,
    // 1798, is the higher one.
    DDX_RadioGroup(pDX, {IDC_SELECTED_AREAS, IDC_UNSELECTED_AREAS}, m_mode);
}

void CPaintToSelectOptionsDlg::OnColourChanged() { m_colour = m_well->GetColour(); }

void RegisterPaintToSelectOptionsDialog()
{
    // The template goes in before the hook is set, so the dialog's resource exists by the time a
    // command can reach it.
    CPaintToSelectOptionsDlg::InstallTemplate();
    GetSelectionCommandHooks().paintToSelectOptionsDialog = RunPaintToSelectOptionsDialog;
}
