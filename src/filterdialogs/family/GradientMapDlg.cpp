/*
 * Edits a gradient and a reverse flag through a swatch and a check box, with no slider pairs.
 * Values go from the parameters to the controls in LoadExtras, at opening and on restore, and back
 * in the two handlers, which then announce the change with ParamsChanged.
 */
#include "src/filterdialogs/family/GradientMapDlg.h"

#include "platform/ui/dialog/DialogControls.h"
#include "src/filterdialogs/base/FilterDialogStrings.h"
#include "src/view/gradients/GradientRect.h"

// The runtime class names CAdjustmentFilterDlg because CPairsAdjustmentDlg declares none; the
// message map names the direct base, so that its restore handler is reached.
IMPLEMENT_DYNCREATE(CGradientMapDialog, CAdjustmentFilterDlg)

BEGIN_MESSAGE_MAP(CGradientMapDialog, CPairsAdjustmentDlg)
    ON_CONTROL(EN_CHANGE, CGradientMapDialog::IDC_GRADIENT, &CGradientMapDialog::OnGradientEdited)
    ON_CONTROL(BN_CLICKED, CGradientMapDialog::IDC_REVERSE, &CGradientMapDialog::OnReverse)
END_MESSAGE_MAP()

CGradientMapDialog::CGradientMapDialog()
    : CPairsAdjustmentDlg(IDD, {}, Restore::Initial, FilterDialogStrings::IDS_SECTION_GRADIENT_MAP)
{
}

void CGradientMapDialog::InstallTemplates()
{
    InstallPairsTemplate(IDD, "Gradient Map", {},
                         {{0xFFFF, DlgItemKind::Static, {7, 9, 45, 17}, "&Gradient:", WS_VISIBLE},
                          {IDC_GRADIENT, DlgItemKind::Placeholder, {48, 7, 170, 21}, ""},
                          {IDC_REVERSE, DlgItemKind::CheckBox, {48, 27, 120, 37}, "&Reverse"}},
                         45);
}

BOOL CGradientMapDialog::OnInitDialog()
{
    // The swatch is attached before the base initialises; LoadExtras, which fills it, has to come
    // later.
    m_swatch = new CGradientRect(this);
    SubclassDlgItem(IDC_GRADIENT, *m_swatch);
    m_swatch->SetShowTransparency(false);
    CPairsAdjustmentDlg::OnInitDialog();
    LoadExtras();
    ParamsChanged();
    return true;
}

void CGradientMapDialog::LoadExtras()
{
    if (m_swatch) {
        // Parameters without a gradient hand the swatch null rather than a reference to nothing.
        m_swatch->SetGradient(m_params.HasGradient() ? &m_params.GetGradient() : nullptr);
        m_swatch->SetReversed(m_params.m_reverse);
    }
    if (auto* reverse = dynamic_cast<CButton*>(GetDlgItem(IDC_REVERSE)))
        reverse->SetCheck(m_params.m_reverse ? BST_CHECKED : BST_UNCHECKED);
}

void CGradientMapDialog::OnGradientEdited()
{
    if (m_swatch) m_params.SetGradient(m_swatch->GetGradient());
    ParamsChanged();
}

void CGradientMapDialog::OnReverse()
{
    if (auto* reverse = dynamic_cast<CButton*>(GetDlgItem(IDC_REVERSE)))
        m_params.m_reverse = reverse->GetCheck() == BST_CHECKED;
    // The swatch is drawn from its own flag, so it must be told of the new direction as well as
    // the parameters.
    if (m_swatch) m_swatch->SetReversed(m_params.m_reverse);
    ParamsChanged();
}
