/*
 * Carries the trace and PSD settings between an ExportOptions and the controls of two dialog
 * pages. SetOptions fills the controls, GetOptions reads them back, and a change by the user goes
 * to the host through OnSettingsChanged. A page claims settings by their filter GUID alone, and
 * does nothing with an Info that is not an ExportOptions.
 */
#include "src/dialogs/exportoptions/ExportOptionPages.h"

#include "platform/ui/dialog/DialogControls.h"
#include "platform/ui/dialog/SliderCtrl.h"
#include "src/importexport/filters/AutoTraceFilter.h"
#include "src/importexport/filters/ExportOptions.h"
#include "src/importexport/filters/ImportExportIds.h"

namespace {
constexpr int kSmoothnessScale = 10;

// Null when the page has no control of this id or it is not a slider; SetOptions and GetOptions
// then return with nothing changed.
CSliderCtrl* Slider(const CDialog& page, UINT id) { return dynamic_cast<CSliderCtrl*>(page.GetDlgItem(id)); }
} // namespace

BEGIN_MESSAGE_MAP(ExportOptionsPageTrace, CDialog)
    ON_MESSAGE(WM_HSCROLL, &ExportOptionsPageTrace::OnScroll)
END_MESSAGE_MAP()

void ExportOptionsPageTrace::SetOptions(const Info& info)
{
    const auto* options = dynamic_cast<const ExportOptions*>(&info);
    CSliderCtrl* tolerance = Slider(*this, IDC_TOLERANCE);
    CSliderCtrl* smoothness = Slider(*this, IDC_SMOOTHNESS);
    if (!options || !tolerance || !smoothness) return;
    // The ranges come before the positions, because a slider keeps its position within its range.
    // Smoothness 0 to 400 maps to 40 steps of 10.
    tolerance->SetRange(0, 255);
    smoothness->SetRange(0, 40);
    tolerance->SetPos(options->traceTolerance);
    smoothness->SetPos(options->traceSmoothness / kSmoothnessScale);
    // Read back from the sliders, not from the options, so that OnScroll compares like with like.
    m_shownTolerance = tolerance->GetPos();
    m_shownSmoothness = smoothness->GetPos();
}

// A stored smoothness of 57 shows as 5: it stays 57 while the slider is at 5 and becomes 60 once
// it is moved to 6.
void ExportOptionsPageTrace::GetOptions(Info& info) const
{
    auto* options = dynamic_cast<ExportOptions*>(&info);
    const CSliderCtrl* tolerance = Slider(*this, IDC_TOLERANCE);
    const CSliderCtrl* smoothness = Slider(*this, IDC_SMOOTHNESS);
    if (!options || !tolerance || !smoothness) return;
    options->traceTolerance = tolerance->GetPos();
    // A position left where it was shown keeps the stored value's last digit.
    if (smoothness->GetPos() != options->traceSmoothness / kSmoothnessScale)
        options->traceSmoothness = smoothness->GetPos() * kSmoothnessScale;
}

bool ExportOptionsPageTrace::HandlesOptions(const Info& info) const { return info.filterGuid == GUID_AutoTraceFilter; }

LRESULT ExportOptionsPageTrace::OnScroll(WPARAM wParam, LPARAM)
{
    const WORD code = LOWORD(wParam);
    // Positions passed during a drag are ignored, so the host hears of a drag when it ends, not at
    // each step.
    if (code != SB_ENDSCROLL && code != SB_THUMBPOSITION) return 0;
    const int tolerance = Slider(*this, IDC_TOLERANCE)->GetPos(), smoothness = Slider(*this, IDC_SMOOTHNESS)->GetPos();
    if (tolerance == m_shownTolerance && smoothness == m_shownSmoothness) return 0;
    // Remembered before the host is told, so a second closing message for the same move finds no
    // difference and is dropped.
    m_shownTolerance = tolerance;
    m_shownSmoothness = smoothness;
    OnSettingsChanged();
    return 0;
}

BEGIN_MESSAGE_MAP(ExportOptionsPagePSD, CDialog)
    ON_CONTROL(BN_CLICKED, ExportOptionsPagePSD::IDC_INCLUDE_LAYERS, &ExportOptionsPagePSD::OnIncludeLayers)
END_MESSAGE_MAP()

void ExportOptionsPagePSD::SetOptions(const Info& info)
{
    const auto* options = dynamic_cast<const ExportOptions*>(&info);
    auto* check = dynamic_cast<CButton*>(GetDlgItem(IDC_INCLUDE_LAYERS));
    if (options && check) check->SetCheck(options->includeLayers ? BST_CHECKED : BST_UNCHECKED);
}

void ExportOptionsPagePSD::GetOptions(Info& info) const
{
    auto* options = dynamic_cast<ExportOptions*>(&info);
    const auto* check = dynamic_cast<const CButton*>(GetDlgItem(IDC_INCLUDE_LAYERS));
    if (options && check) options->includeLayers = check->GetCheck() == BST_CHECKED;
}

bool ExportOptionsPagePSD::HandlesOptions(const Info& info) const { return info.filterGuid == kPsdFilter; }

void InstallExportOptionPageTemplates()
{
    // Rectangles are left, top, right, bottom: the sliders run from 62 to 196 on a page 200 wide.
    // The labels share the id 0xFFFF, as no code looks them up.
    InstallDialogTemplate(ExportOptionsPageTrace::IDD, {"", {200, 40},
        {{0xFFFF, DlgItemKind::Static, {4, 4, 60, 12}, "Tolerance:", WS_VISIBLE},
         {ExportOptionsPageTrace::IDC_TOLERANCE, DlgItemKind::Slider, {62, 2, 196, 16}, ""},
         {0xFFFF, DlgItemKind::Static, {4, 22, 60, 30}, "Smoothness:", WS_VISIBLE},
         {ExportOptionsPageTrace::IDC_SMOOTHNESS, DlgItemKind::Slider, {62, 20, 196, 34}, ""}}});
    InstallDialogTemplate(ExportOptionsPagePSD::IDD, {"", {200, 18},
        {{ExportOptionsPagePSD::IDC_INCLUDE_LAYERS, DlgItemKind::CheckBox, {4, 4, 150, 14}, "Include Layers"}}});
}

std::vector<std::unique_ptr<OndixUiGdi::ExportOptionsSubDialog>> CreateExportOptionPages()
{
    std::vector<std::unique_ptr<OndixUiGdi::ExportOptionsSubDialog>> pages;
    pages.push_back(std::make_unique<ExportOptionsPageTrace>());
    pages.push_back(std::make_unique<ExportOptionsPagePSD>());
    return pages;
}
