/*
 * Keeps nine colour balance shifts, three axes by three tone ranges, and lets three faders edit
 * one range at a time. The table m_shifts is the real state and the faders are a view of its
 * column m_range: ShowRange copies that column into them and OnSettingChanged copies them back.
 * Code that replaces the table has to call ShowRange afterwards, or the next fader move writes
 * stale values over the new ones.
 */
#include "src/corvane/panels/PluginColourBalance.h"

#include "platform/raster/filters/AdjustmentParams.h"
#include "src/corvane/panels/PanelTemplates.h"

#include <algorithm>

namespace OndixCorvane {

namespace {

constexpr UINT kColourBalanceName = 3014;
// The position in this list is the axis index into m_shifts, so its order must match that of
// kAxisKeys and of the box ids in the constructor.
constexpr int kBalanceSliders[] = {PluginColourBalance::kCyanRedSlider, PluginColourBalance::kMagentaGreenSlider,
                                   PluginColourBalance::kYellowBlueSlider};
// The stored lists, by axis.
constexpr const char* kAxisKeys[] = {"cyanRed", "magentaGreen", "yellowBlue"};
constexpr const char* kPreserveKey = "preserveLuminosity";

} // namespace

PluginColourBalance::PluginColourBalance() : CvnPlugin(kColourBalanceName, nullptr, IDD_PANEL_COLOUR_BALANCE)
{
    const int boxes[] = {kCyanRedBox, kMagentaGreenBox, kYellowBlueBox};
    for (int axis = 0; axis < kAxes; ++axis)
        AddFader(std::make_unique<OndixUiGdi::Fader>(OndixUiGdi::FaderUnit::Signed, -100, 100, 0, kBalanceSliders[axis], boxes[axis],
                                                     std::string()));
    // Rows are axes and columns are tone ranges: cyan-red starts at 0 in the shadows, 12 in the
    // midtones and 5 in the highlights. ShowRange(0) then puts 0, 17 and 23 in the faders.
    m_shifts = {{{0, 12, 5}, {17, 11, -3}, {23, 12, -18}}};
    ShowRange(0);
}

PluginColourBalance::PluginColourBalance(const CColourBalanceParams& params) : PluginColourBalance() { SetFilterParams(params); }

std::unique_ptr<CFilterParams> PluginColourBalance::GetFilterParams(const O2DLtScale&) const
{
    auto params = std::make_unique<CColourBalanceParams>();
    params->m_values = m_shifts;
    params->m_preserveLuminosity = m_preserveLuminosity;
    // Works on the copy, so the panel's own shifts stay as they are.
    params->KeepInRange();
    return params;
}

bool PluginColourBalance::SetFilterParams(const CFilterParams& params)
{
    // Parameters of another kind are refused before anything has changed.
    const auto* balance = dynamic_cast<const CColourBalanceParams*>(&params);
    if (!balance) return false;
    m_shifts = balance->m_values;
    m_preserveLuminosity = balance->m_preserveLuminosity;
    SetEnabled(!params.IsMuted());
    ShowRange(0);
    return true;
}

// The values come from default-constructed parameters, not from the constructor's starting table.
void PluginColourBalance::ResetParams() { SetFilterParams(CColourBalanceParams()); }

void PluginColourBalance::ShowRange(int range)
{
    m_range = std::clamp(range, 0, kRanges - 1);
    for (int axis = 0; axis < kAxes; ++axis) GetFader(kBalanceSliders[axis])->SetValue(m_shifts[size_t(axis)][size_t(m_range)]);
    TellWindow();
}

void PluginColourBalance::OnSettingChanged(int controlId)
{
    // All three faders are stored whichever one moved; this relies on the faders having been
    // loaded from the same column.
    for (int axis = 0; axis < kAxes; ++axis) m_shifts[size_t(axis)][size_t(m_range)] = GetFader(kBalanceSliders[axis])->GetIntValue();
    CvnPlugin::OnSettingChanged(controlId);
}

void PluginColourBalance::SetPreserveLuminosity(bool preserve)
{
    m_preserveLuminosity = preserve;
    CvnPlugin::OnSettingChanged();
}

bool PluginColourBalance::GetProperties(IClassProperty& list) const
{
    // The base's keys too, so that a stored panel keeps its enabled and minimised states.
    CvnPlugin::GetProperties(list);
    for (int axis = 0; axis < kAxes; ++axis) {
        IClassProperty& shifts = *list.AddChild(kAxisKeys[axis]);
        for (const int shift : m_shifts[size_t(axis)]) shifts.AddChild(IClassProperty::ITEM_TAG)->SetValue(IClassProperty::VALUE_TAG, CVariant(shift));
    }
    list.SetValue(kPreserveKey, CVariant(int(m_preserveLuminosity)));
    return true;
}

bool PluginColourBalance::SetProperties(IClassProperty& list)
{
    CvnPlugin::SetProperties(list);
    for (int axis = 0; axis < kAxes; ++axis) {
        const IClassProperty* shifts = list.GetChild(kAxisKeys[axis]);
        if (!shifts) continue;
        const std::vector<IClassProperty*> items = shifts->GetItems();
        // Items go by position: surplus ones are ignored, and a range without a readable item
        // keeps its shift. A stored 140 becomes 100.
        for (size_t range = 0; range < items.size() && range < size_t(kRanges); ++range) {
            int shift = 0;
            if (GetPropInt(*items[range], IClassProperty::VALUE_TAG, shift)) m_shifts[size_t(axis)][range] = std::clamp(shift, -100, 100);
        }
    }
    // Without a stored flag the panel keeps its own, unless ResetsMissing() is true.
    int preserve = 0;
    if (GetPropInt(list, kPreserveKey, preserve))
        m_preserveLuminosity = preserve != 0;
    else if (list.ResetsMissing())
        m_preserveLuminosity = false;
    // Keeps the range on show and loads its faders from the new shifts.
    ShowRange(m_range);
    return true;
}

} // namespace OndixCorvane
