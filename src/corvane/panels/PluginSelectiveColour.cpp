/*
 * Keeps a table of ink changes by colour range and shows one row of it at a time in four faders.
 * SelectRange copies a row from the table to the faders, and OnSettingChanged copies the faders
 * back into the same row. Because of that, any code that replaces the table must call SelectRange
 * afterwards, or the next fader move would write the old row over the new values. Parameters and
 * stored properties are made from the table, never from the faders.
 */
#include "src/corvane/panels/PluginSelectiveColour.h"

#include "platform/raster/filters/AdjustmentParams.h"
#include "src/corvane/panels/PanelTemplates.h"

#include <algorithm>

namespace OndixCorvane {

namespace {

// The ink arrays below share one index, which is also the column in m_changes, so their orders
// must stay the same.
constexpr UINT kSelectiveName = 3028;
// The sliders and stored lists by ink: cyan, magenta, yellow, black.
constexpr int kInkSliders[] = {PluginSelectiveColour::kCyanSlider, PluginSelectiveColour::kMagentaSlider,
                               PluginSelectiveColour::kYellowSlider, PluginSelectiveColour::kBlackSlider};
constexpr int kInkBoxes[] = {1181, 1183, 1185, 1187};
constexpr const char* kInkKeys[] = {"Cyan", "Magenta", "Yellow", "Black"};
constexpr const char* kRelativeKey = "Relative";

} // namespace

PluginSelectiveColour::PluginSelectiveColour() : CvnPlugin(kSelectiveName, nullptr, int(IDD_PANEL_SELECTIVE_COLOUR))
{
    for (int ink = 0; ink < kInks; ++ink)
        AddFader(std::make_unique<OndixUiGdi::Fader>(OndixUiGdi::FaderUnit::Signed, -100, 100, 0, kInkSliders[ink], kInkBoxes[ink],
                                                     std::string()));
}

PluginSelectiveColour::PluginSelectiveColour(const CSelectiveColourParams& params) : PluginSelectiveColour() { SetFilterParams(params); }

const std::array<UINT, PluginSelectiveColour::kRanges>& PluginSelectiveColour::RangeNames()
{
    static const std::array<UINT, kRanges> names = {3106, 3107, 3108, 3109, 3110, 3111, 1027, 1029, 1032};
    return names;
}

std::unique_ptr<CFilterParams> PluginSelectiveColour::GetFilterParams(const O2DLtScale&) const
{
    auto params = std::make_unique<CSelectiveColourParams>();
    params->m_values = m_changes;
    params->m_relative = m_relative;
    // Works on the new object only; the panel's own table is left as it is.
    params->KeepInRange();
    return params;
}

bool PluginSelectiveColour::SetFilterParams(const CFilterParams& params)
{
    const auto* selective = dynamic_cast<const CSelectiveColourParams*>(&params);
    if (!selective) return false;
    m_changes = selective->m_values;
    m_relative = selective->m_relative;
    SetEnabled(!params.IsMuted());
    // Comes after the table has been replaced, since it loads the faders from it.
    SelectRange(0);
    return true;
}

void PluginSelectiveColour::ResetParams() { SetFilterParams(CSelectiveColourParams()); }

void PluginSelectiveColour::SelectRange(int range)
{
    // An index outside the table is moved to the nearest range: 12 becomes 8, and -1 becomes 0.
    m_range = std::clamp(range, 0, kRanges - 1);
    for (int ink = 0; ink < kInks; ++ink) GetFader(kInkSliders[ink])->SetValue(m_changes[size_t(m_range)][size_t(ink)]);
    TellWindow();
}

void PluginSelectiveColour::OnSettingChanged(int controlId)
{
    // All four inks are copied whichever fader moved; the others still show the row's own values,
    // so they do not change.
    for (int ink = 0; ink < kInks; ++ink) m_changes[size_t(m_range)][size_t(ink)] = GetFader(kInkSliders[ink])->GetIntValue();
    CvnPlugin::OnSettingChanged(controlId);
}

void PluginSelectiveColour::SetRelative(bool relative)
{
    m_relative = relative;
    // Calls the base directly, as the faders have nothing new to copy into the table.
    CvnPlugin::OnSettingChanged();
}

bool PluginSelectiveColour::GetProperties(IClassProperty& list) const
{
    // The base's keys too, so that a stored panel keeps its enabled and minimised states.
    CvnPlugin::GetProperties(list);
    // Stored by ink and then by range, the reverse of the table's order: m_changes[2][1] becomes
    // the third item under "Magenta".
    for (int ink = 0; ink < kInks; ++ink) {
        IClassProperty& changes = *list.AddChild(kInkKeys[ink]);
        for (const auto& range : m_changes)
            changes.AddChild(IClassProperty::ITEM_TAG)->SetValue(IClassProperty::VALUE_TAG, CVariant(range[size_t(ink)]));
    }
    list.SetValue(kRelativeKey, CVariant(int(m_relative)));
    return true;
}

bool PluginSelectiveColour::SetProperties(IClassProperty& list)
{
    CvnPlugin::SetProperties(list);
    for (int ink = 0; ink < kInks; ++ink) {
        const IClassProperty* changes = list.GetChild(kInkKeys[ink]);
        // An ink without a stored list keeps its present changes.
        if (!changes) continue;
        const std::vector<IClassProperty*> items = changes->GetItems();
        // Items beyond the ninth are ignored, and a shorter list leaves the remaining ranges
        // untouched.
        for (size_t range = 0; range < items.size() && range < size_t(kRanges); ++range) {
            int change = 0;
            if (GetPropInt(*items[range], IClassProperty::VALUE_TAG, change)) m_changes[range][size_t(ink)] = std::clamp(change, -100, 100);
        }
    }
    int relative = 0;
    if (GetPropInt(list, kRelativeKey, relative))
        m_relative = relative != 0;
    else if (list.ResetsMissing())
        m_relative = false;
    // Shows the same range as before, with its faders reloaded from the changes just read.
    SelectRange(m_range);
    return true;
}

} // namespace OndixCorvane
