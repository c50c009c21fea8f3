/*
 * Typing and scrolling reach the parameters through the slider pairs, while range-bar notices and
 * picked colours change the chosen range's bounds; all four then refresh the dependent controls
 * and call m_changed. SelectRange works the other way, loading the controls from the parameters
 * without reporting. The host calls PrepareControls, runs its first data exchange, then calls
 * CreateControls. The m_loading flag tells edits filled by code from edits typed by the user.
 */
#include "src/filterdialogs/hue/HueRangeEditor.h"

#include "platform/kernel/Colour.h"
#include "platform/ui/dialog/Dialog.h"
#include "platform/ui/dialog/DialogControls.h"
#include "src/dialogs/controls/ColourSlider.h"
#include "src/dialogs/controls/ColourSwatch.h"
#include "src/dialogs/controls/SliderEdit.h"
#include "src/filterdialogs/hue/HueRangeBar.h"
#include "src/filterdialogs/hue/HueColourBar.h"
#include "src/tools/pickup/AdjustmentPickers.h"
#include "src/view/toolbase/ToolManager.h"
#include "src/tools/ToolCommandIds.h"

#include <QString>

#include <algorithm>
#include <cmath>

namespace {
// One row for each slider pair. The rows must stay in the order of the Pair enum, because the same
// index selects the row and the entry in m_pairs.
struct HuePairSpec {
    UINT edit, slider;
    const char* label;
    int low, high;
};
// Hue, saturation, lightness.
constexpr HuePairSpec kHuePairs[] = {
    {CHueRangeEditor::IDC_HUE_EDIT, CHueRangeEditor::IDC_HUE_SLIDER, "H&ue:", -180, 180},
    {CHueRangeEditor::IDC_SATURATION_EDIT, CHueRangeEditor::IDC_SATURATION_SLIDER, "&Saturation:", -100, 100},
    {CHueRangeEditor::IDC_LIGHTNESS_EDIT, CHueRangeEditor::IDC_LIGHTNESS_SLIDER, "&Lightness:", -100, 100},
};
} // namespace

CHueRangeEditor::CHueRangeEditor(CDialog& host, CHSLParams& params, std::function<void()> changed)
    : m_host(host), m_params(params), m_changed(std::move(changed))
{
    for (auto& pair : m_pairs) pair = std::make_unique<CSliderEdit>(true);
}

CHueRangeEditor::~CHueRangeEditor() = default;

// The box is always 159 units high: 19 for the swatch row, 3 * 32 for the slider pairs and 44 for
// the range text and bars.
int CHueRangeEditor::AppendTemplateItems(std::vector<DlgItemTemplate>& items, int left, int top, int right)
{
    for (int range = 0; range < CHSLParams::kRanges; ++range) {
        const int x = left + range * 16;
        items.push_back({IDC_FIRST_SWATCH + UINT(range), DlgItemKind::Placeholder, {x, top, x + 11, top + 11}, ""});
    }
    items.push_back({IDC_PICKER, DlgItemKind::PushButton, {right - 20, top - 1, right, top + 12}, "Pick"});
    top += 19;
    for (const HuePairSpec& pair : kHuePairs) {
        // These labels are never looked up, so they can share one id. The "Range:" label has its
        // own because SelectRange shows and hides it.
        items.push_back({0xFFFF, DlgItemKind::Static, {left, top + 2, left + 53, top + 10}, pair.label, WS_VISIBLE});
        items.push_back({pair.edit, DlgItemKind::Edit, {right - 30, top, right, top + 12}, ""});
        items.push_back({pair.slider, DlgItemKind::Placeholder, {left, top + 13, right, top + 27}, ""});
        top += 32;
    }
    items.push_back({IDC_RANGE_LABEL, DlgItemKind::Static, {left, top + 2, left + 33, top + 10}, "Range:", WS_VISIBLE});
    items.push_back({IDC_RANGE_TEXT, DlgItemKind::Static, {left + 35, top + 2, right, top + 10}, "", WS_VISIBLE});
    items.push_back({IDC_UPPER_BAR, DlgItemKind::Placeholder, {left, top + 14, right, top + 22}, ""});
    items.push_back({IDC_RANGE_BAR, DlgItemKind::Placeholder, {left, top + 23, right, top + 35}, ""});
    items.push_back({IDC_LOWER_BAR, DlgItemKind::Placeholder, {left, top + 36, right, top + 44}, ""});
    return top + 44;
}

int CHueRangeEditor::ClickedRange(UINT id, UINT code)
{
    // Swatch ids run on from IDC_FIRST_SWATCH, so 2255 is range 0 (master) and 2258 is range 3.
    // The lower bound is tested first because the ids are unsigned and the subtraction must not
    // wrap.
    if (code != BN_CLICKED || id < IDC_FIRST_SWATCH || id >= IDC_FIRST_SWATCH + UINT(CHSLParams::kRanges)) return -1;
    return int(id - IDC_FIRST_SWATCH);
}

void CHueRangeEditor::PrepareControls()
{
    for (size_t i = 0; i < m_pairs.size(); ++i) m_pairs[i]->SetRange(kHuePairs[i].low, kHuePairs[i].high, 0, 1, 0);
    // Held until CreateControls, so that text written by the host's first exchange is not taken
    // for typing and stored in the parameters.
    m_loading = true;
}

void CHueRangeEditor::CreateControls()
{
    // The bars and swatches are Qt children of the host dialog, which deletes them; the pointers
    // kept here own nothing.
    m_upperBar = new CHueColourBar(&m_host);
    m_upperBar->CreateFromPlaceholder(m_host, IDC_UPPER_BAR);
    m_lowerBar = new CHueColourBar(&m_host);
    m_lowerBar->CreateFromPlaceholder(m_host, IDC_LOWER_BAR);
    m_rangeBar = new CHueRangeBar(&m_host);
    m_rangeBar->CreateFromPlaceholder(m_host, IDC_RANGE_BAR);
    std::vector<DWORD> spectrum;
    // One fully saturated colour for each degree. The upper bar is filled only here, as the
    // unadjusted reference for the lower one.
    for (int hue = 0; hue < 360; ++hue) spectrum.push_back(HueRanges::HslColour(hue, 255, 127));
    m_upperBar->SetColours(std::move(spectrum));
    for (int range = 0; range < CHSLParams::kRanges; ++range) {
        auto* swatch = new ColourSwatch(&m_host);
        // Without its placeholder a swatch is dropped and its slot stays null, which is why
        // UpdateSwatches tests each pointer.
        if (!m_host.SubclassDlgItem(IDC_FIRST_SWATCH + UINT(range), *swatch)) {
            delete swatch;
            continue;
        }
        swatch->show();
        m_swatches[size_t(range)] = swatch;
    }
    if (m_swatches[0]) m_swatches[0]->SetGradient(HueRanges::HueWheelGradient(0).get());
    m_loading = false;
    UpdateSwatches();
    SelectRange(0);
}

void CHueRangeEditor::DoDataExchange(CDataExchange* pDX)
{
    for (size_t i = 0; i < m_pairs.size(); ++i) m_pairs[i]->DDX_SliderEdit(pDX, kHuePairs[i].edit, kHuePairs[i].slider);
}

void CHueRangeEditor::Show()
{
    // Writing the edits can raise EN_CHANGE, which would lead back through OnTyped to this method;
    // the flag breaks that loop. The flag is false on return whatever it was before, so calls do
    // not nest.
    m_loading = true;
    m_host.UpdateData(false);
    m_loading = false;
}

void CHueRangeEditor::SelectRange(int range)
{
    if (range < 0 || range >= CHSLParams::kRanges) return;
    // Set before anything is refreshed, because the helpers called below read m_range to know
    // which range to show.
    m_range = range;
    const size_t r = size_t(range);
    m_pairs[kHuePair]->SetValue(m_params.m_hue[r]);
    m_pairs[kSaturationPair]->SetValue(m_params.m_saturation[r]);
    m_pairs[kLightnessPair]->SetValue(m_params.m_lightness[r]);
    UpdateRamps();
    Show();
    UpdateSwatches();
    const bool colourRange = range != 0;
    // The bar is null until CreateControls has run, and a range may be selected before that.
    if (m_rangeBar) {
        m_rangeBar->SetRange(m_params.m_bounds[r]);
        m_rangeBar->SetEnabled(colourRange);
    }
    for (UINT id : {IDC_RANGE_TEXT, IDC_RANGE_LABEL})
        if (CWnd* item = m_host.GetDlgItem(id)) item->GetWidget()->setVisible(colourRange);
    if (CWnd* picker = m_host.GetDlgItem(IDC_PICKER)) picker->GetWidget()->setEnabled(colourRange);
    // An unbound hue pick (the Adjustments tab's page) moves the range chosen here.
    auto* hsl = dynamic_cast<HSLDropperMt*>(CToolManager::Instance().GetTool(int(ID_TOOL_HSL_DROPPER)));
    if (hsl && colourRange) hsl->SetHueRange(range);
    if (colourRange) ShowRangeText();
    UpdateBars();
}

void CHueRangeEditor::UpdateRamps()
{
    const size_t r = size_t(m_range);
    // The master range has no bounds of its own to take a middle from, so its ramps are built
    // around hue 0.
    const int mid = m_range == 0 ? 0 : HueRanges::MidHue(m_params.m_bounds[r]);
    // The slider's centre (no shift) shows the range's own hue.
    m_pairs[kHuePair]->SetRampColours(HueRanges::HueWheelGradient((mid + 180) % 360).get());
    const std::array<DWORD, 2> saturation = HueRanges::SaturationRamp(mid, m_params.m_lightness[r]);
    m_pairs[kSaturationPair]->SetRamp(saturation[0], saturation[1]);
}

const Kernel::CGradientSolid& CHueRangeEditor::GetHueRamp() const
{
    return m_pairs[kHuePair]->GetColourSlider()->GetRamp();
}

const Kernel::CGradientSolid& CHueRangeEditor::GetSaturationRamp() const
{
    return m_pairs[kSaturationPair]->GetColourSlider()->GetRamp();
}

void CHueRangeEditor::UpdateBars()
{
    if (!m_lowerBar) return;
    std::vector<DWORD> adjusted;
    // Each hue goes through the whole parameter set, so the lower bar shows the effect of all the
    // ranges together and not just the chosen one.
    for (int hue = 0; hue < 360; ++hue) adjusted.push_back(m_params.AdjustColour(HueRanges::HslColour(hue, 255, 127)));
    m_lowerBar->SetColours(std::move(adjusted));
}

void CHueRangeEditor::UpdateSwatches()
{
    // The master swatch keeps its hue wheel; the others show their range's middle hue.
    for (int range = 0; range < CHSLParams::kRanges; ++range) {
        ColourSwatch* swatch = m_swatches[size_t(range)];
        if (!swatch) continue;
        if (range != 0) swatch->SetColour(HueRanges::RangeColour(m_params.m_bounds[size_t(range)]));
        swatch->SetSelected(range == m_range);
    }
}

void CHueRangeEditor::ShowRangeText()
{
    m_host.SetDlgItemText(IDC_RANGE_TEXT, HueRanges::RangeText(m_params.m_bounds[size_t(m_range)]));
}

bool CHueRangeEditor::OnCommand(UINT id, UINT code)
{
    if (const int range = ClickedRange(id, code); range >= 0) {
        SelectRange(range);
        return true;
    }
    if (id == IDC_PICKER && code == BN_CLICKED) {
        // On the master range the click is still claimed but selects no tool.
        if (m_range != 0) CToolManager::Instance().SelectTool(int(ID_TOOL_HSL_DROPPER));
        return true;
    }
    if (code == EN_CHANGE)
        for (size_t i = 0; i < m_pairs.size(); ++i)
            if (kHuePairs[i].edit == id) {
                // A change made while loading is claimed as well, so the host does not pass it on,
                // but nothing is stored.
                if (!m_loading) OnTyped(Pair(i));
                return true;
            }
    return false;
}

void CHueRangeEditor::OnTyped(Pair pair)
{
    // The text has to be fetched from the edit before the pair can turn it into a value.
    m_host.UpdateData(true);
    const HuePairSpec& spec = kHuePairs[pair];
    CSliderEdit& control = *m_pairs[pair];
    // Out-of-range input is limited rather than refused: a typed hue of 200 becomes 180, and Show
    // then writes 180 back into the edit.
    const int value = std::clamp(int(control.UpdateFromEdit()), spec.low, spec.high);
    if (control.GetValue() != value) control.SetValue(value);
    StoreFromPairs();
    Show();
    // The saturation ramp is drawn at the range's lightness.
    if (pair == kLightnessPair) UpdateRamps();
    UpdateBars();
    m_changed();
}

void CHueRangeEditor::StoreFromPairs()
{
    const size_t r = size_t(m_range);
    m_params.m_hue[r] = int(m_pairs[kHuePair]->GetValue());
    m_params.m_saturation[r] = int(m_pairs[kSaturationPair]->GetValue());
    m_params.m_lightness[r] = int(m_pairs[kLightnessPair]->GetValue());
}

void CHueRangeEditor::OnHScroll()
{
    m_host.UpdateData(true);
    // The scroll does not say which slider moved, so all three pairs are read and stored.
    for (auto& pair : m_pairs) pair->UpdateFromSlider();
    StoreFromPairs();
    Show();
    // Lightness may be the value that moved, and the saturation ramp depends on it.
    UpdateRamps();
    UpdateBars();
    m_changed();
}

bool CHueRangeEditor::OnNotify(LPARAM lParam)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // The sender and code are checked before the cast below, since only this bar's notice is known
    // to be an NMHUERANGE. The cast works because the header is that struct's first member.
    if (!header || header->idFrom != IDC_RANGE_BAR || header->code != CHueRangeBar::kChanged) return false;
    // The master range has no bounds to store, so its notice is claimed and dropped.
    if (m_range == 0) return true;
    m_params.m_bounds[size_t(m_range)] = reinterpret_cast<const NMHUERANGE*>(lParam)->values;
    UpdateSwatches();
    // New bounds move the range's middle hue, on which both ramps are centred.
    UpdateRamps();
    UpdateBars();
    ShowRangeText();
    m_changed();
    return true;
}

void CHueRangeEditor::OnPickHue(DWORD colour)
{
    // A value without its marker byte carries no colour.
    if ((colour & 0xFF000000u) == 0 || m_range == 0) return;
    double hue = 0, saturation = 0, lightness = 0;
    Kernel::RGBToHSL(colour & 0xFFFFFFu, hue, saturation, lightness);
    const size_t r = size_t(m_range);
    // Rounding can reach 360, as 359.7 does; the remainder brings it back to 0.
    m_params.m_bounds[r] = HueRanges::CentreOnHue(m_params.m_bounds[r], int(std::lround(hue)) % 360);
    // SetRange sends no notice, so this does not come back through OnNotify and report the change
    // twice.
    if (m_rangeBar) m_rangeBar->SetRange(m_params.m_bounds[r]);
    m_pairs[kHuePair]->SetValue(m_params.m_hue[r]);
    Show();
    UpdateSwatches();
    UpdateRamps();
    UpdateBars();
    ShowRangeText();
    m_changed();
}
