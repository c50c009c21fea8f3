/*
 * Lets the user take a filter colour from a preset list or a colour well, beside a density pair
 * and a preserve flag. Both routes end in the one colour field of the parameters; whether a preset
 * is chosen is not stored but worked out by looking that colour up. LoadExtras does this at
 * opening and on restore, and ShowChoice keeps the radio buttons and the list in step.
 */
#include "src/filterdialogs/family/LensFilterDlg.h"

#include "platform/ui/dialog/DialogControls.h"
#include "src/dialogs/galleries/ColourRect.h"
#include "src/filterdialogs/base/FilterDialogStrings.h"
#include "src/filterdialogs/family/FamilyPairs.h"
#include "src/filterdialogs/family/LensFilterPresets.h"

IMPLEMENT_DYNCREATE(CLensFilterDlg, CAdjustmentFilterDlg)

BEGIN_MESSAGE_MAP(CLensFilterDlg, CPairsAdjustmentDlg)
    ON_CONTROL(BN_CLICKED, CLensFilterDlg::IDC_PRESET, &CLensFilterDlg::OnPresetChosen)
    ON_CONTROL(CBN_SELCHANGE, CLensFilterDlg::IDC_PRESET_LIST, &CLensFilterDlg::OnPresetChosen)
    ON_CONTROL(BN_CLICKED, CLensFilterDlg::IDC_CUSTOM, &CLensFilterDlg::OnCustomChosen)
    ON_CONTROL(EN_CHANGE, CLensFilterDlg::IDC_WELL, &CLensFilterDlg::OnCustomChosen)
    ON_CONTROL(BN_CLICKED, CLensFilterDlg::IDC_PRESERVE, &CLensFilterDlg::OnPreserve)
END_MESSAGE_MAP()

CLensFilterDlg::CLensFilterDlg()
    : CPairsAdjustmentDlg(IDD, FamilyPairs::LensFilter(), Restore::Initial, FilterDialogStrings::IDS_SECTION_LENS_FILTER)
{
}

void CLensFilterDlg::InstallTemplates()
{
    // The density pair starts at 40, between the Custom row, which ends at 33, and the check box
    // at 75.
    InstallPairsTemplate(IDD, "Lens Filter", FamilyPairs::LensFilter(),
                         {{IDC_PRESET, DlgItemKind::RadioButton, {7, 7, 55, 17}, "P&reset:"},
                          {IDC_PRESET_LIST, DlgItemKind::DropDownList, {60, 6, 170, 18}, ""},
                          {IDC_CUSTOM, DlgItemKind::RadioButton, {7, 23, 55, 33}, "&Custom:"},
                          {IDC_WELL, DlgItemKind::Placeholder, {60, 22, 90, 34}, ""},
                          {IDC_PRESERVE, DlgItemKind::CheckBox, {7, 75, 120, 85}, "Preserve &Lightness"}},
                         40);
}

BOOL CLensFilterDlg::OnInitDialog()
{
    // The list is filled in table order because its positions are used directly as indexes into
    // the presets. This must come before LoadExtras selects one.
    if (auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_PRESET_LIST)))
        for (const LensFilterPreset& preset : LensFilterPresets())
            list->AddString(OCResString(preset.name, FilterDialogStrings::Module()).str());
    m_well = new CColourRect(this);
    SubclassDlgItem(IDC_WELL, *m_well);
    CPairsAdjustmentDlg::OnInitDialog();
    LoadExtras();
    return true;
}

void CLensFilterDlg::LoadExtras()
{
    const int preset = FindLensFilterPreset(m_params.m_colour);
    // A custom colour gives -1, which becomes position 0, so the list still has a selection should
    // the user switch to Preset. ShowChoice below disables the list meanwhile.
    if (auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_PRESET_LIST))) list->SetCurSel(std::max(preset, 0));
    if (m_well) m_well->SetColour(m_params.m_colour);
    if (auto* preserve = dynamic_cast<CButton*>(GetDlgItem(IDC_PRESERVE)))
        preserve->SetCheck(m_params.m_preserveLuminosity ? BST_CHECKED : BST_UNCHECKED);
    ShowChoice(preset >= 0);
}

void CLensFilterDlg::ShowChoice(bool preset)
{
    if (auto* radio = dynamic_cast<CButton*>(GetDlgItem(IDC_PRESET))) radio->SetCheck(preset ? BST_CHECKED : BST_UNCHECKED);
    if (auto* radio = dynamic_cast<CButton*>(GetDlgItem(IDC_CUSTOM))) radio->SetCheck(preset ? BST_UNCHECKED : BST_CHECKED);
    if (CWnd* list = GetDlgItem(IDC_PRESET_LIST)) list->GetWidget()->setEnabled(preset);
}

// Serves both the radio button and the list. After a custom colour, for instance, clicking Preset
// takes the entry at position 0, red 243, green 144, blue 0.
void CLensFilterDlg::OnPresetChosen()
{
    auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_PRESET_LIST));
    const auto presets = LensFilterPresets();
    if (list && list->GetCurSel() >= 0 && size_t(list->GetCurSel()) < presets.size()) {
        m_params.m_colour = presets[size_t(list->GetCurSel())].colour;
        // Copying the preset into the well means that a later click on Custom starts from the same
        // colour.
        if (m_well) m_well->SetColour(m_params.m_colour);
    }
    ShowChoice(true);
    ParamsChanged();
}

// Serves both the radio button and a change in the well. The colour may equal a preset's; the
// dialog stays on Custom until LoadExtras next looks it up.
void CLensFilterDlg::OnCustomChosen()
{
    if (m_well) m_params.m_colour = m_well->GetColour();
    ShowChoice(false);
    ParamsChanged();
}

void CLensFilterDlg::OnPreserve()
{
    if (auto* preserve = dynamic_cast<CButton*>(GetDlgItem(IDC_PRESERVE)))
        m_params.m_preserveLuminosity = preserve->GetCheck() == BST_CHECKED;
    ParamsChanged();
}
