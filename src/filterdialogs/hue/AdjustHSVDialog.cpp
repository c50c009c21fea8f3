#include "src/filterdialogs/hue/AdjustHSVDialog.h"

#include "platform/kernel/Colour.h"
#include "platform/ui/dialog/DialogControls.h"
#include "platform/ui/dialog/ScrollCodes.h"
#include "src/dialogs/controls/SliderEdit.h"
#include "src/filterdialogs/base/AdjustmentTemplate.h"
#include "src/filterdialogs/base/FilterDialogStrings.h"
#include "src/filterdialogs/hue/HueRangeBar.h"
#include "src/filterdialogs/hue/HueSpectrumBar.h"
#include "src/tools/ToolCommandIds.h"
#include "src/view/toolbase/ToolManager.h"

#include <QString>

#include <algorithm>
#include <cmath>

namespace {
struct HsvPairSpec {
    UINT edit, slider;
    const char* label;
    int low, high;
};
// Hue, saturation, lightness.
constexpr HsvPairSpec kHsvPairs[] = {
    {CAdjustHSVDialog::IDC_HUE_EDIT, CAdjustHSVDialog::IDC_HUE_SLIDER, "H&ue:", -180, 180},
    {CAdjustHSVDialog::IDC_SATURATION_EDIT, CAdjustHSVDialog::IDC_SATURATION_SLIDER, "&Saturation:", -100, 100},
    {CAdjustHSVDialog::IDC_LIGHTNESS_EDIT, CAdjustHSVDialog::IDC_LIGHTNESS_SLIDER, "&Lightness:", -100, 100},
};

QString HsvCssColour(DWORD c)
{
    return QString("rgb(%1,%2,%3)").arg(c & 0xFF).arg((c >> 8) & 0xFF).arg((c >> 16) & 0xFF);
}
} // namespace

IMPLEMENT_DYNCREATE(CAdjustHSVDialog, CAdjustmentFilterDlg)

BEGIN_MESSAGE_MAP(CAdjustHSVDialog, CAdjustmentFilterDlg)
    ON_MESSAGE(WM_HSCROLL, &CAdjustHSVDialog::OnHScroll)
    ON_MESSAGE(WM_NOTIFY, &CAdjustHSVDialog::OnRangeNotify)
    ON_COMMAND(CAdjustHSVDialog::IDC_PICKER, &CAdjustHSVDialog::OnPicker)
    ON_COMMAND(CAdjustmentFilterDlg::IDC_RESTORE, &CAdjustHSVDialog::OnReset)
END_MESSAGE_MAP()

CAdjustHSVDialog::CAdjustHSVDialog() : CAdjustmentFilterDlg(IDD)
{
    for (auto& pair : m_pairs) pair = std::make_unique<CSliderEdit>(true);
}

CAdjustHSVDialog::~CAdjustHSVDialog() = default;

UINT CAdjustHSVDialog::GetPositionSectionId() const { return FilterDialogStrings::IDS_SECTION_HSL; }

void CAdjustHSVDialog::InstallTemplates()
{
    std::vector<DlgItemTemplate> items;
    for (int range = 0; range < CHSLParams::kRanges; ++range) {
        const int left = 7 + range * 16;
        items.push_back({IDC_FIRST_SWATCH + UINT(range), DlgItemKind::PushButton, {left, 7, left + 11, 18}, ""});
    }
    items.push_back({IDC_PICKER, DlgItemKind::PushButton, {130, 6, 150, 19}, "Pick"});
    int top = 26;
    for (const HsvPairSpec& pair : kHsvPairs) {
        items.push_back({0xFFFF, DlgItemKind::Static, {7, top + 2, 60, top + 10}, pair.label, WS_VISIBLE});
        items.push_back({pair.edit, DlgItemKind::Edit, {200, top, 230, top + 12}, ""});
        items.push_back({pair.slider, DlgItemKind::Placeholder, {7, top + 13, 230, top + 27}, ""});
        top += 32;
    }
    items.push_back({IDC_RANGE_LABEL, DlgItemKind::Static, {7, top + 2, 40, top + 10}, "Range:", WS_VISIBLE});
    items.push_back({IDC_RANGE_TEXT, DlgItemKind::Static, {42, top + 2, 150, top + 10}, "", WS_VISIBLE});
    items.push_back({IDC_UPPER_BAR, DlgItemKind::Placeholder, {7, top + 14, 230, top + 22}, ""});
    items.push_back({IDC_RANGE_BAR, DlgItemKind::Placeholder, {7, top + 23, 230, top + 35}, ""});
    items.push_back({IDC_LOWER_BAR, DlgItemKind::Placeholder, {7, top + 36, 230, top + 44}, ""});
    const int bottom = top + 44;
    AppendAdjustmentCommonItems(items, 240, bottom);
    InstallDialogTemplate(IDD, {"Hue/Saturation/Lightness", {297, bottom + 7}, std::move(items)});
}

BOOL CAdjustHSVDialog::OnInitDialog()
{
    for (size_t i = 0; i < m_pairs.size(); ++i) m_pairs[i]->SetRange(kHsvPairs[i].low, kHsvPairs[i].high, 0, 1, 0);
    m_loading = true;
    CAdjustmentFilterDlg::OnInitDialog();
    m_upperBar = new CHueSpectrumBar(this);
    m_upperBar->CreateFromPlaceholder(*this, IDC_UPPER_BAR);
    m_lowerBar = new CHueSpectrumBar(this);
    m_lowerBar->CreateFromPlaceholder(*this, IDC_LOWER_BAR);
    m_rangeBar = new CHueRangeBar(this);
    m_rangeBar->CreateFromPlaceholder(*this, IDC_RANGE_BAR);
    std::vector<DWORD> spectrum;
    for (int hue = 0; hue < 360; ++hue) spectrum.push_back(HueRanges::HslColour(hue, 255, 127));
    m_upperBar->SetColours(std::move(spectrum));
    m_loading = false;
    UpdateSwatches();
    SelectRange(0);
    return true;
}

void CAdjustHSVDialog::DoDataExchange(CDataExchange* pDX)
{
    CAdjustmentFilterDlg::DoDataExchange(pDX);
    for (size_t i = 0; i < m_pairs.size(); ++i) m_pairs[i]->DDX_SliderEdit(pDX, kHsvPairs[i].edit, kHsvPairs[i].slider);
}

void CAdjustHSVDialog::Show()
{
    m_loading = true;
    UpdateData(false);
    m_loading = false;
}

void CAdjustHSVDialog::SelectRange(int range)
{
    if (range < 0 || range >= CHSLParams::kRanges) return;
    // The hue picker works on a colour range only.
    if (range == 0) CToolManager::Instance().SelectTool(int(ID_TOOL_PAN));
    m_range = range;
    const size_t r = size_t(range);
    m_pairs[kHuePair]->SetValue(m_params.m_hue[r]);
    m_pairs[kSaturationPair]->SetValue(m_params.m_saturation[r]);
    m_pairs[kLightnessPair]->SetValue(m_params.m_lightness[r]);
    UpdateTracks();
    Show();
    UpdateSwatches();
    const bool colourRange = range != 0;
    if (m_rangeBar) {
        m_rangeBar->SetRange(m_params.m_bounds[r]);
        m_rangeBar->SetEnabled(colourRange);
    }
    for (UINT id : {IDC_RANGE_TEXT, IDC_RANGE_LABEL})
        if (CWnd* item = GetDlgItem(id)) item->GetWidget()->setVisible(colourRange);
    if (CWnd* picker = GetDlgItem(IDC_PICKER)) picker->GetWidget()->setEnabled(colourRange);
    if (colourRange) ShowRangeText();
    UpdateBars();
}

void CAdjustHSVDialog::UpdateTracks()
{
    const size_t r = size_t(m_range);
    const int mid = m_range == 0 ? 0 : HueRanges::MidHue(m_params.m_bounds[r]);
    // The slider's centre (no shift) shows the range's own hue.
    m_hueTrack = HueRanges::HueWheel((mid + 180) % 360);
    m_saturationTrack = HueRanges::SaturationRamp(mid, m_params.m_lightness[r]);
}

void CAdjustHSVDialog::UpdateBars()
{
    if (!m_lowerBar) return;
    std::vector<DWORD> adjusted;
    for (int hue = 0; hue < 360; ++hue) adjusted.push_back(m_params.AdjustColour(HueRanges::HslColour(hue, 255, 127)));
    m_lowerBar->SetColours(std::move(adjusted));
}

void CAdjustHSVDialog::UpdateSwatches()
{
    for (int range = 0; range < CHSLParams::kRanges; ++range) {
        const size_t r = size_t(range);
        CWnd* swatch = GetDlgItem(IDC_FIRST_SWATCH + UINT(range));
        const QString frame = range == m_range ? "border: 2px solid black;" : "border: 1px solid gray;";
        if (range == 0) {
            const std::vector<Kernel::CGradientStop> wheel = HueRanges::HueWheel(0);
            m_swatchColours[r] = wheel.front().colour;
            QString stops;
            for (const Kernel::CGradientStop& stop : wheel)
                stops += QString(", stop:%1 %2").arg(stop.position).arg(HsvCssColour(stop.colour));
            if (swatch)
                swatch->GetWidget()->setStyleSheet("background: qlineargradient(x1:0, y1:0, x2:1, y2:0" + stops + ");" + frame);
            continue;
        }
        m_swatchColours[r] = HueRanges::RangeColour(m_params.m_bounds[r]);
        if (swatch) swatch->GetWidget()->setStyleSheet("background: " + HsvCssColour(m_swatchColours[r]) + ";" + frame);
    }
}

void CAdjustHSVDialog::ShowRangeText()
{
    SetDlgItemText(IDC_RANGE_TEXT, HueRanges::RangeText(m_params.m_bounds[size_t(m_range)]));
}

bool CAdjustHSVDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(DWORD(wParam));
    const UINT code = HIWORD(DWORD(wParam));
    if (code == BN_CLICKED && id >= IDC_FIRST_SWATCH && id < IDC_FIRST_SWATCH + UINT(CHSLParams::kRanges)) {
        SelectRange(int(id - IDC_FIRST_SWATCH));
        return true;
    }
    if (code == EN_CHANGE)
        for (size_t i = 0; i < m_pairs.size(); ++i)
            if (kHsvPairs[i].edit == id) {
                if (!m_loading) OnTyped(Pair(i));
                return true;
            }
    return CAdjustmentFilterDlg::OnCommand(wParam, lParam);
}

void CAdjustHSVDialog::OnTyped(Pair pair)
{
    UpdateData(true);
    const HsvPairSpec& spec = kHsvPairs[pair];
    CSliderEdit& control = *m_pairs[pair];
    const int value = std::clamp(int(control.UpdateFromEdit()), spec.low, spec.high);
    if (control.GetValue() != value) control.SetValue(value);
    StoreFromPairs();
    Show();
    // The saturation ramp is drawn at the range's lightness.
    if (pair == kLightnessPair) UpdateTracks();
    UpdateBars();
    ParamsChanged();
}

void CAdjustHSVDialog::StoreFromPairs()
{
    const size_t r = size_t(m_range);
    m_params.m_hue[r] = int(m_pairs[kHuePair]->GetValue());
    m_params.m_saturation[r] = int(m_pairs[kSaturationPair]->GetValue());
    m_params.m_lightness[r] = int(m_pairs[kLightnessPair]->GetValue());
}

LRESULT CAdjustHSVDialog::OnHScroll(WPARAM, LPARAM)
{
    UpdateData(true);
    for (auto& pair : m_pairs) pair->UpdateFromSlider();
    StoreFromPairs();
    Show();
    UpdateTracks();
    UpdateBars();
    ParamsChanged();
    return 0;
}

LRESULT CAdjustHSVDialog::OnRangeNotify(WPARAM, LPARAM lParam)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (!header || header->idFrom != IDC_RANGE_BAR || header->code != CHueRangeBar::kChanged || m_range == 0) return 0;
    m_params.m_bounds[size_t(m_range)] = reinterpret_cast<const NMHUERANGE*>(lParam)->values;
    UpdateSwatches();
    UpdateTracks();
    UpdateBars();
    ShowRangeText();
    ParamsChanged();
    return 0;
}

void CAdjustHSVDialog::OnPickHue(DWORD colour)
{
    // A value without its marker byte carries no colour.
    if ((colour & 0xFF000000u) == 0 || m_range == 0) return;
    double hue = 0, saturation = 0, lightness = 0;
    Kernel::RGBToHSL(colour & 0xFFFFFFu, hue, saturation, lightness);
    const size_t r = size_t(m_range);
    m_params.m_bounds[r] = HueRanges::CentreOnHue(m_params.m_bounds[r], int(std::lround(hue)) % 360);
    if (m_rangeBar) m_rangeBar->SetRange(m_params.m_bounds[r]);
    m_pairs[kHuePair]->SetValue(m_params.m_hue[r]);
    Show();
    UpdateSwatches();
    UpdateTracks();
    UpdateBars();
    ShowRangeText();
    ParamsChanged();
}

void CAdjustHSVDialog::OnPicker()
{
    if (m_range != 0) CToolManager::Instance().SelectTool(kHuePickerTool);
}

void CAdjustHSVDialog::OnReset()
{
    m_params.Reset();
    SelectRange(0);
    ParamsChanged();
}
