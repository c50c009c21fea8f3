#include "src/dialogs/layereffects/LayerEffectsDlg.h"

#include "platform/kernel/Gradient.h"
#include "platform/ui/dialog/DialogControls.h"
#include "src/commands/layers/stack/LayerCommandHooks.h"
#include "src/dialogs/controls/BlendModeCb.h"
#include "src/dialogs/galleries/ColourRect.h"
#include "src/dialogs/galleries/PatternDlg.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/effects/SurfaceEffects.h"
#include "src/settings/Preferences.h"
#include "src/view/gradients/GradientRect.h"

#include <cstdlib>

BEGIN_MESSAGE_MAP(CLayerEffectsDlg, CLXBaseDialog)
    ON_CONTROL(LBN_SELCHANGE, CLayerEffectsDlg::IDC_LIST, &CLayerEffectsDlg::OnSelChange)
    ON_CONTROL(BN_CLICKED, CLayerEffectsDlg::IDC_ENABLED, &CLayerEffectsDlg::OnEnabled)
    ON_CONTROL(BN_CLICKED, CLayerEffectsDlg::IDC_AUTOMATIC, &CLayerEffectsDlg::OnAutomatic)
    ON_CONTROL(BN_CLICKED, CLayerEffectsDlg::IDC_MANUAL, &CLayerEffectsDlg::OnManual)
    ON_WM_TIMER(&CLayerEffectsDlg::OnTimer)
    ON_CONTROL(CBN_SELCHANGE, CLayerEffectsDlg::IDC_BLEND_MODE, &CLayerEffectsDlg::OnBlendMode)
END_MESSAGE_MAP()

CLayerEffectsDlg::CLayerEffectsDlg(CTavrinDoc& document, bool automatic)
    : CLXBaseDialog(IDD), m_model(document, automatic)
{
    m_clock.start();
}

void CLayerEffectsDlg::InstallTemplate()
{
    std::vector<DlgItemTemplate> items = {
        {0xFFFF, DlgItemKind::GroupBox, {7, 7, 120, 200}, "&Effects"},
        {IDC_LIST, DlgItemKind::ListBox, {13, 20, 114, 180}, ""},
        {IDC_ENABLED, DlgItemKind::CheckBox, {13, 184, 114, 196}, "Enabled"},
        {IDC_PAGE, DlgItemKind::GroupBox, {127, 7, 376, 200}, ""},
        {0xFFFF, DlgItemKind::GroupBox, {7, 204, 200, 239}, "Preview"},
        {IDC_AUTOMATIC, DlgItemKind::CheckBox, {13, 218, 90, 230}, "&Automatic"},
        {IDC_MANUAL, DlgItemKind::PushButton, {100, 216, 160, 230}, "&Manual"},
        {IDOK, DlgItemKind::DefPushButton, {216, 222, 266, 236}, "OK"},
        {IDCANCEL, DlgItemKind::PushButton, {270, 222, 320, 236}, "Cancel"},
        {IDC_COLOUR_LABEL, DlgItemKind::Static, {298, 24, 370, 32}, "Colour:", WS_VISIBLE},
        {IDC_COLOUR, DlgItemKind::Placeholder, {298, 34, 330, 46}, ""},
        {IDC_BLEND_MODE_LABEL, DlgItemKind::Static, {298, 52, 370, 60}, "Mode:", WS_VISIBLE},
        {IDC_BLEND_MODE, DlgItemKind::Placeholder, {298, 62, 370, 74}, ""},
        {IDC_GRADIENT, DlgItemKind::Placeholder, {298, 84, 370, 96}, ""},
        {IDC_PATTERN, DlgItemKind::Placeholder, {298, 102, 330, 134}, ""},
    };
    for (int row = 0; row < kRows; ++row) {
        const int top = 24 + row * 18;
        items.push_back({UINT(IDC_FIRST_LABEL + row), DlgItemKind::Static, {135, top + 2, 230, top + 12}, "", WS_VISIBLE});
        items.push_back({UINT(IDC_FIRST_EDIT + row), DlgItemKind::Edit, {235, top, 290, top + 12}, ""});
    }
    InstallDialogTemplate(IDD, {"Layer Effects", {383, 246}, std::move(items)});
}

BOOL CLayerEffectsDlg::OnInitDialog()
{
    CLXBaseDialog::OnInitDialog();
    m_colour = new CColourRect(this);
    SubclassDlgItem(IDC_COLOUR, *m_colour);
    m_blendMode = new CBlendModeCb(this);
    m_blendMode->SetShowPaintModes(false);
    m_blendMode->CreateFromPlaceholder(*this, IDC_BLEND_MODE);
    m_blendMode->SetColourMode(m_model.GetColourMode());
    m_gradient = new CGradientRect(this);
    SubclassDlgItem(IDC_GRADIENT, *m_gradient);
    m_pattern = new CPatternRect(this);
    SubclassDlgItem(IDC_PATTERN, *m_pattern);
    if (auto* list = dynamic_cast<CListBox*>(GetDlgItem(IDC_LIST))) {
        for (int page = 0; page < m_model.GetPageCount(); ++page) list->AddString(m_model.GetPageName(page));
        list->SetCurSel(m_model.GetSelected());
    }
    if (auto* automatic = dynamic_cast<CButton*>(GetDlgItem(IDC_AUTOMATIC)))
        automatic->SetCheck(m_model.IsAutomatic() ? BST_CHECKED : BST_UNCHECKED);
    ShowPage();
    return true;
}

void CLayerEffectsDlg::ShowPage()
{
    m_filling = true;
    const int page = m_model.GetSelected();
    const bool any = page < m_model.GetPageCount();
    SetDlgItemText(IDC_PAGE, any ? m_model.GetPageName(page) : std::string());
    const int count = any ? int(m_model.GetPage(page).controls.size()) : 0;
    for (int row = 0; row < kRows; ++row) {
        const bool shown = row < count;
        for (UINT id : {UINT(IDC_FIRST_LABEL + row), UINT(IDC_FIRST_EDIT + row)})
            if (CWnd* item = GetDlgItem(id)) item->ShowWindow(shown ? SW_SHOW : SW_HIDE);
        if (!shown) continue;
        SetDlgItemText(IDC_FIRST_LABEL + row, m_model.GetPage(page).controls[size_t(row)].label);
        SetDlgItemText(IDC_FIRST_EDIT + row, std::to_string(m_model.GetValue(page, row)));
    }
    const bool coloured = any && m_model.HasColour(page);
    for (UINT id : {IDC_COLOUR_LABEL, IDC_COLOUR, IDC_BLEND_MODE_LABEL, IDC_BLEND_MODE})
        if (CWnd* item = GetDlgItem(id)) item->ShowWindow(coloured ? SW_SHOW : SW_HIDE);
    if (coloured) {
        m_colour->SetColour(m_model.GetColour(page));
        m_blendMode->SelectBlendMode(m_model.GetBlendMode(page));
    }
    const bool stroke = m_model.IsStrokePage(page);
    for (UINT id : {IDC_GRADIENT, IDC_PATTERN})
        if (CWnd* item = GetDlgItem(id)) item->ShowWindow(stroke ? SW_SHOW : SW_HIDE);
    if (stroke) {
        const auto& effect = static_cast<const CStrokeEffect&>(*m_model.GetPage(page).effect);
        m_gradient->SetGradient(&effect.GetGradient());
    }
    m_filling = false;
    Refresh();
}

void CLayerEffectsDlg::Refresh()
{
    const int page = m_model.GetSelected();
    if (auto* enabled = dynamic_cast<CButton*>(GetDlgItem(IDC_ENABLED)))
        enabled->SetCheck(page < m_model.GetPageCount() && m_model.IsPageEnabled(page) ? BST_CHECKED : BST_UNCHECKED);
    if (CWnd* manual = GetDlgItem(IDC_MANUAL)) manual->GetWidget()->setEnabled(m_model.IsManualEnabled());
    KillTimer(kPreviewTimer);
    if (const auto due = m_model.GetPreviewDue()) SetTimer(kPreviewTimer, UINT(std::max<long long>(1, *due - Now())));
}

bool CLayerEffectsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    if (HIWORD(wParam) == kSwatchChanged && (id == IDC_COLOUR || id == IDC_GRADIENT || id == IDC_PATTERN)) {
        if (!m_filling) OnSwatch(id);
        return true;
    }
    if (HIWORD(wParam) == EN_CHANGE && id >= IDC_FIRST_EDIT && id < IDC_FIRST_EDIT + kRows) {
        const std::string text = GetDlgItemText(id);
        if (!m_filling && !text.empty()) {
            const int row = int(id - IDC_FIRST_EDIT);
            const int typed = std::atoi(text.c_str());
            const int used = m_model.SetValue(m_model.GetSelected(), row, typed, Now());
            if (used != typed) {
                m_filling = true;
                SetDlgItemText(id, std::to_string(used));
                m_filling = false;
            }
            Refresh();
        }
        return true;
    }
    return CLXBaseDialog::OnCommand(wParam, lParam);
}

void CLayerEffectsDlg::OnSelChange()
{
    if (auto* list = dynamic_cast<CListBox*>(GetDlgItem(IDC_LIST))) m_model.Select(list->GetCurSel(), Now());
    ShowPage();
}

void CLayerEffectsDlg::OnBlendMode()
{
    if (m_filling) return;
    m_model.SetBlendMode(m_model.GetSelected(), m_blendMode->GetSelectedBlendMode(), Now());
    Refresh();
}

void CLayerEffectsDlg::OnSwatch(UINT id)
{
    const int page = m_model.GetSelected();
    if (id == IDC_COLOUR) {
        m_model.SetColour(page, m_colour->GetColour(), Now());
    } else if (id == IDC_GRADIENT) {
        if (const auto* gradient = dynamic_cast<const Kernel::CGradientSolid*>(m_gradient->GetGradient()))
            m_model.SetStrokeGradient(page, *gradient, Now());
    } else if (const Kernel::CPtr<LockedBitmap>& pattern = m_pattern->GetBitmap()) {
        m_model.SetStrokePattern(page, *pattern, Now());
    }
    Refresh();
}

void CLayerEffectsDlg::OnEnabled()
{
    if (auto* enabled = dynamic_cast<CButton*>(GetDlgItem(IDC_ENABLED)))
        m_model.SetPageEnabled(m_model.GetSelected(), enabled->GetCheck() == BST_CHECKED, Now());
    Refresh();
}

void CLayerEffectsDlg::OnAutomatic()
{
    if (auto* automatic = dynamic_cast<CButton*>(GetDlgItem(IDC_AUTOMATIC)))
        m_model.SetAutomatic(automatic->GetCheck() == BST_CHECKED, Now());
    Refresh();
}

void CLayerEffectsDlg::OnManual()
{
    m_model.Preview();
    Refresh();
}

void CLayerEffectsDlg::OnTimer(UINT_PTR id)
{
    if (id != kPreviewTimer) return;
    KillTimer(kPreviewTimer);
    m_model.Tick(m_model.GetPreviewDue().value_or(0));
    Refresh();
}

void CLayerEffectsDlg::OnOK()
{
    KillTimer(kPreviewTimer);
    m_model.Ok();
    GetPreferences().SetLayerEffectsAutoPreview(m_model.IsAutomatic());
    CLXBaseDialog::OnOK();
}

void CLayerEffectsDlg::OnCancel()
{
    KillTimer(kPreviewTimer);
    m_model.Cancel();
    GetPreferences().SetLayerEffectsAutoPreview(m_model.IsAutomatic());
    CLXBaseDialog::OnCancel();
}

void RegisterLayerEffectsDialog()
{
    CLayerEffectsDlg::InstallTemplate();
    GetLayerCommandHooks().layerEffectsDialog = [](CTavrinDoc& document) {
        CLayerEffectsDlg dialog(document, GetPreferences().GetLayerEffectsAutoPreview());
        dialog.DoModal();
    };
}
