/*
 * Passes control notifications of the fill dialog to the model and copies the model's state back
 * to the controls. Opening runs OnInitDialog, which builds the two wells, starts the model with
 * the given fill and calls ShowFill. A newly chosen type goes through ShowFill again, while the
 * well and check box handlers touch only their own setting. OK keeps the model's result in
 * m_chosen, which the registered hook function then moves into its caller's fill.
 */
#include "src/dialogs/vectorfill/VectorFillDlg.h"

#include "platform/ui/dialog/DialogControls.h"
#include "src/commands/layers/stack/LayerCommandHooks.h"
#include "src/dialogs/galleries/ColourRect.h"
#include "src/dialogs/galleries/SwatchNotify.h"
#include "src/dialogs/vectorfill/VectorFillStrings.h"
#include "src/drawingengine/viruv/Fill.h"
#include "src/settings/Preferences.h"
#include "src/view/gradients/GradientRect.h"

namespace {

// The image's own colours (not a mask's).
constexpr int kVectorFillImageTarget = -1;

// The dialog holds a raw pointer to the caller's fill, so fill is replaced only once DoModal has
// returned. On any result but IDOK it stays as it was.
bool RunVectorFillDialog(CTavrinDoc& document, CVectorLayer& layer, std::unique_ptr<CFill>& fill)
{
    CVectorFillDlg dialog(document, layer, fill.get());
    if (dialog.DoModal() != IDOK) return false;
    fill = dialog.TakeChosenFill();
    return true;
}

} // namespace

BEGIN_MESSAGE_MAP(CVectorFillDlg, CLXBaseDialog)
    ON_CONTROL(CBN_SELCHANGE, CVectorFillDlg::IDC_TYPE, &CVectorFillDlg::OnTypeChosen)
    ON_CONTROL(kSwatchChanged, CVectorFillDlg::IDC_COLOUR, &CVectorFillDlg::OnColourChanged)
    ON_CONTROL(kSwatchChanged, CVectorFillDlg::IDC_GRADIENT, &CVectorFillDlg::OnGradientChanged)
    ON_CONTROL(BN_CLICKED, CVectorFillDlg::IDC_REVERSE, &CVectorFillDlg::OnReverseClicked)
    ON_CONTROL(BN_CLICKED, CVectorFillDlg::IDC_TRANSPARENCY, &CVectorFillDlg::OnTransparencyClicked)
END_MESSAGE_MAP()

CVectorFillDlg::CVectorFillDlg(CTavrinDoc& document, CVectorLayer& layer, const CFill* given)
    : CLXBaseDialog(IDD), m_model(document, layer), m_given(given)
{
}

CVectorFillDlg::~CVectorFillDlg() = default;

// Moves the fill out, so a second call gives null, as does a call after Cancel.
std::unique_ptr<CFill> CVectorFillDlg::TakeChosenFill() { return std::move(m_chosen); }

void CVectorFillDlg::InstallTemplate()
{
    // The colour and the gradient well share one rectangle, because ShowFill makes exactly one of
    // them visible.
    InstallDialogTemplate(IDD, {"Edit Fill", {170, 80},
        {{0xFFFF, DlgItemKind::Static, {7, 9, 40, 17}, "&Fill:", WS_VISIBLE},
         {IDC_TYPE, DlgItemKind::DropDownList, {45, 7, 110, 19}, ""},
         {IDC_COLOUR, DlgItemKind::Placeholder, {115, 6, 163, 20}, ""},
         {IDC_GRADIENT, DlgItemKind::Placeholder, {115, 6, 163, 20}, ""},
         {IDC_REVERSE, DlgItemKind::CheckBox, {7, 28, 80, 38}, "&Reverse"},
         {IDC_TRANSPARENCY, DlgItemKind::CheckBox, {85, 28, 163, 38}, "&Transparency"},
         {IDOK, DlgItemKind::DefPushButton, {59, 60, 109, 73}, "OK"},
         {IDCANCEL, DlgItemKind::PushButton, {113, 60, 163, 73}, "Cancel"}}});
}

BOOL CVectorFillDlg::OnInitDialog()
{
    CLXBaseDialog::OnInitDialog();
    // Both wells have to exist before ShowFill, which uses their pointers without a check.
    m_colourWell = new CColourRect(this);
    SubclassDlgItem(IDC_COLOUR, *m_colourWell);
    m_gradientWell = new CGradientRect(this);
    SubclassDlgItem(IDC_GRADIENT, *m_gradientWell);
    if (auto* types = dynamic_cast<CComboBox*>(GetDlgItem(IDC_TYPE)))
        for (UINT id : VectorFillStrings::kTypeNames) types->AddString(VectorFillStrings::Text(id));
    // Begin chooses the starting fill and the two flags, so it comes before ShowFill reads them.
    m_model.Begin(m_given);
    ShowFill();
    return true;
}

void CVectorFillDlg::ShowFill()
{
    // The index is -1 when the model has no fill of the five types, which leaves the combo without
    // a selection.
    if (auto* types = dynamic_cast<CComboBox*>(GetDlgItem(IDC_TYPE))) types->SetCurSel(m_model.GetTypeIndex());
    const CFill* fill = m_model.GetFill();
    const bool gradient = m_model.IsGradient();
    if (gradient) {
        // The static cast relies on IsGradient having just been true for this same fill.
        m_gradientWell->SetGradient(static_cast<const CGradientFill*>(fill)->GetGradient());
        m_gradientWell->SetReversed(m_model.GetReverse());
        m_gradientWell->SetShowTransparency(m_model.GetTransparency());
    } else if (const auto* solid = dynamic_cast<const CSolidFill*>(fill)) {
        // The mask drops the top byte and keeps the three colour bytes: 0x80FF0000 becomes
        // 0xFF0000.
        m_colourWell->SetColour(solid->GetColour() & 0xFFFFFF);
    }
    m_gradientWell->setVisible(gradient);
    // The colour well also shows when there is no fill at all; it then keeps the colour it had.
    m_colourWell->setVisible(!gradient);
    for (auto [id, on] : {std::pair{IDC_REVERSE, m_model.GetReverse()}, std::pair{IDC_TRANSPARENCY, m_model.GetTransparency()}})
        if (auto* box = dynamic_cast<CButton*>(GetDlgItem(id))) {
            // A solid fill only disables the boxes. Their marks still follow the model's flags,
            // which apply again once a gradient type is chosen.
            box->setEnabled(gradient);
            box->SetCheck(on ? BST_CHECKED : BST_UNCHECKED);
        }
}

bool CVectorFillDlg::IsChecked(UINT id)
{
    const auto* box = dynamic_cast<CButton*>(GetDlgItem(id));
    return box && box->GetCheck() == BST_CHECKED;
}

void CVectorFillDlg::OnTypeChosen()
{
    const auto* types = dynamic_cast<CComboBox*>(GetDlgItem(IDC_TYPE));
    if (!types) return;
    m_model.ChooseType(types->GetCurSel(), GetPreferences().GetForeColour(kVectorFillImageTarget));
    // A new type can swap the wells and switch the check boxes, so everything is shown afresh.
    ShowFill();
}

void CVectorFillDlg::OnColourChanged() { m_model.SetColour(m_colourWell->GetColour()); }

void CVectorFillDlg::OnGradientChanged() { m_model.SetGradient(m_gradientWell->GetGradient()); }

void CVectorFillDlg::OnReverseClicked()
{
    m_model.SetReverse(IsChecked(IDC_REVERSE));
    m_gradientWell->SetReversed(m_model.GetReverse());
}

void CVectorFillDlg::OnTransparencyClicked()
{
    m_model.SetTransparency(IsChecked(IDC_TRANSPARENCY));
    m_gradientWell->SetShowTransparency(m_model.GetTransparency());
}

void CVectorFillDlg::OnOK()
{
    CLXBaseDialog::OnOK();
    // Accept puts the previous fill back on the layer, so from here on the chosen fill lives in
    // m_chosen until TakeChosenFill moves it out.
    m_chosen = m_model.Accept();
}

void CVectorFillDlg::OnCancel()
{
    CLXBaseDialog::OnCancel();
    m_model.Cancel();
}

void RegisterVectorFillDialog()
{
    CVectorFillDlg::InstallTemplate();
    GetLayerCommandHooks().vectorFillDialog = RunVectorFillDialog;
}
