/*
 * Supplies what sets the pair-based adjustment dialogs apart; the shared work is in
 * CPairsAdjustmentDlg. Each constructor passes the base its template id, its table of pairs, a
 * restore mode and a section id. Two of the dialogs add a check box that the pairs do not cover:
 * LoadExtras sets it from the parameters, and a click handler stores it and calls ParamsChanged.
 * RegisterPairsDialogs has to run before any of these dialogs is created, since it installs their
 * templates and tells the filter factory their classes.
 */
#include "src/filterdialogs/family/FamilyDialogs.h"

#include "platform/ui/dialog/DialogControls.h"
#include "src/filterdialogs/base/FilterDialogStrings.h"
#include "src/filterdialogs/family/FamilyPairs.h"
#include "src/filterdialogs/family/GradientMapDlg.h"
#include "src/filterdialogs/family/LensFilterDlg.h"
#include "src/filters/FilterFactory.h"

using Restore = CPairsAdjustmentDlg::Restore;
namespace Fds = FilterDialogStrings;

IMPLEMENT_DYNCREATE(ColourizeDlg, CAdjustmentFilterDlg)
IMPLEMENT_DYNCREATE(VibranceDlg, CAdjustmentFilterDlg)
IMPLEMENT_DYNCREATE(CBrightnessAndContrastDialog, CAdjustmentFilterDlg)
IMPLEMENT_DYNCREATE(CPosterizeDialog, CAdjustmentFilterDlg)
IMPLEMENT_DYNCREATE(CThresholdDialog, CAdjustmentFilterDlg)
IMPLEMENT_DYNCREATE(CBlackAndWhiteFilmDlg, CAdjustmentFilterDlg)

BEGIN_MESSAGE_MAP(CBrightnessAndContrastDialog, CPairsAdjustmentDlg)
    ON_CONTROL(BN_CLICKED, FamilyPairs::kBrightnessContrastLegacy, &CBrightnessAndContrastDialog::OnLegacy)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CBlackAndWhiteFilmDlg, CPairsAdjustmentDlg)
    ON_CONTROL(BN_CLICKED, CBlackAndWhiteFilmDlg::IDC_TINT, &CBlackAndWhiteFilmDlg::OnTint)
END_MESSAGE_MAP()

ColourizeDlg::ColourizeDlg() : CPairsAdjustmentDlg(IDD, FamilyPairs::Colourize(), Restore::Defaults, Fds::IDS_SECTION_HSL) {}

VibranceDlg::VibranceDlg() : CPairsAdjustmentDlg(IDD, FamilyPairs::Vibrance(), Restore::Defaults, Fds::IDS_SECTION_HSL) {}

CBrightnessAndContrastDialog::CBrightnessAndContrastDialog()
    : CPairsAdjustmentDlg(IDD, FamilyPairs::BrightnessContrast(), Restore::Initial, Fds::IDS_SECTION_BRIGHTNESS_CONTRAST)
{
}

BOOL CBrightnessAndContrastDialog::OnInitDialog()
{
    CPairsAdjustmentDlg::OnInitDialog();
    // The base goes first; the box is then set from m_params, as no pair in the table stands for
    // it.
    LoadExtras();
    return true;
}

void CBrightnessAndContrastDialog::LoadExtras()
{
    // The box is the reverse of the field: m_modern true shows it unchecked. OnLegacy turns it
    // round the same way, so the two must change together.
    if (auto* legacy = dynamic_cast<CButton*>(GetDlgItem(FamilyPairs::kBrightnessContrastLegacy)))
        legacy->SetCheck(m_params.m_modern ? BST_UNCHECKED : BST_CHECKED);
}

void CBrightnessAndContrastDialog::OnLegacy()
{
    if (auto* legacy = dynamic_cast<CButton*>(GetDlgItem(FamilyPairs::kBrightnessContrastLegacy)))
        m_params.m_modern = legacy->GetCheck() != BST_CHECKED;
    ParamsChanged();
}

CPosterizeDialog::CPosterizeDialog()
    : CPairsAdjustmentDlg(IDD, FamilyPairs::Posterize(), Restore::Initial, Fds::IDS_SECTION_POSTERIZE)
{
}

CThresholdDialog::CThresholdDialog()
    : CPairsAdjustmentDlg(IDD, FamilyPairs::Threshold(), Restore::Initial, Fds::IDS_SECTION_THRESHOLD)
{
}

CBlackAndWhiteFilmDlg::CBlackAndWhiteFilmDlg()
    : CPairsAdjustmentDlg(IDD, FamilyPairs::BlackAndWhiteFilm(), Restore::Defaults, Fds::IDS_SECTION_BLACK_AND_WHITE_FILM)
{
}

BOOL CBlackAndWhiteFilmDlg::OnInitDialog()
{
    CPairsAdjustmentDlg::OnInitDialog();
    LoadExtras();
    // The parameters are reported as changed once at the start, after the Tint box has been set,
    // though the user has touched nothing yet.
    ParamsChanged();
    return true;
}

void CBlackAndWhiteFilmDlg::LoadExtras()
{
    if (auto* tint = dynamic_cast<CButton*>(GetDlgItem(IDC_TINT))) tint->SetCheck(m_params.m_tint ? BST_CHECKED : BST_UNCHECKED);
}

void CBlackAndWhiteFilmDlg::OnTint()
{
    // Tint maps straight to its field, unlike Legacy. If the control is not found the field keeps
    // its value, and ParamsChanged is called all the same.
    if (auto* tint = dynamic_cast<CButton*>(GetDlgItem(IDC_TINT))) m_params.m_tint = tint->GetCheck() == BST_CHECKED;
    ParamsChanged();
}

void RegisterPairsDialogs()
{
    // Each template is built from the same id and the same table of pairs that the dialog's
    // constructor passes to the base. A change to one side has to be made on the other, or the
    // dialog would look for controls its template lacks.
    CPairsAdjustmentDlg::InstallPairsTemplate(ColourizeDlg::IDD, "Colourize", FamilyPairs::Colourize());
    CPairsAdjustmentDlg::InstallPairsTemplate(VibranceDlg::IDD, "Vibrance", FamilyPairs::Vibrance());
    // The check box is an extra item beside the pairs. Its id must be the one in the dialog's
    // message map, or clicks on it would not reach OnLegacy.
    CPairsAdjustmentDlg::InstallPairsTemplate(
        CBrightnessAndContrastDialog::IDD, "Brightness/Contrast", FamilyPairs::BrightnessContrast(),
        {{FamilyPairs::kBrightnessContrastLegacy, DlgItemKind::CheckBox, {7, 7, 60, 17}, "Legacy"}}, 21);
    CPairsAdjustmentDlg::InstallPairsTemplate(CPosterizeDialog::IDD, "Posterize", FamilyPairs::Posterize());
    CPairsAdjustmentDlg::InstallPairsTemplate(CThresholdDialog::IDD, "Threshold", FamilyPairs::Threshold());
    CPairsAdjustmentDlg::InstallPairsTemplate(
        CBlackAndWhiteFilmDlg::IDD, "Black and White Film", FamilyPairs::BlackAndWhiteFilm(),
        {{CBlackAndWhiteFilmDlg::IDC_TINT, DlgItemKind::CheckBox, {7, 7, 60, 17}, "Tint"}}, 21);
    // These two dialogs install their own templates; only their classes are registered here, with
    // the others below.
    CLensFilterDlg::InstallTemplates();
    CGradientMapDialog::InstallTemplates();
    CFilterFactory& factory = GetFilterFactory();
    // The factory is given the runtime class and not an object, so each class named here needs its
    // IMPLEMENT_DYNCREATE and a default constructor.
    factory.SetDialogClass(FilterType::Colourize, RUNTIME_CLASS(ColourizeDlg));
    factory.SetDialogClass(FilterType::Vibrance, RUNTIME_CLASS(VibranceDlg));
    factory.SetDialogClass(FilterType::BrightnessContrast, RUNTIME_CLASS(CBrightnessAndContrastDialog));
    factory.SetDialogClass(FilterType::Posterize, RUNTIME_CLASS(CPosterizeDialog));
    factory.SetDialogClass(FilterType::Threshold, RUNTIME_CLASS(CThresholdDialog));
    factory.SetDialogClass(FilterType::LensFilter, RUNTIME_CLASS(CLensFilterDlg));
    factory.SetDialogClass(FilterType::BlackAndWhiteFilm, RUNTIME_CLASS(CBlackAndWhiteFilmDlg));
    factory.SetDialogClass(FilterType::GradientMap, RUNTIME_CLASS(CGradientMapDialog));
}
