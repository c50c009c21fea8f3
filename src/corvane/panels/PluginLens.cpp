/*
 * Keeps a filter colour, a density and a lightness flag, and moves them between the panel, the
 * filter's parameters and a property list. The colour itself is the state; the list's selection is
 * not stored but found by comparing the colour with the presets. Colours that come from outside
 * are masked to 24 bits and passed through MatchColour, which remembers one that no preset has, so
 * that the list's last entry can offer it again.
 */
#include "src/corvane/panels/PluginLens.h"

#include "platform/raster/filters/AdjustmentParams.h"
#include "src/corvane/panels/PanelTemplates.h"

#include <algorithm>

namespace OndixCorvane {

namespace {

constexpr UINT kLensName = 3060;
constexpr UINT kCustomName = 1328;
constexpr const char* kPreserveKey = "PreserveLightness";
constexpr const char* kColourKey = "Colour";

// Colour references: red in the low byte.
const std::vector<PluginLens::Preset>& Presets()
{
    // Read by bytes, 0x0090F3 is red 243, green 144 and blue 0. Entries are numbered by their
    // position here, and the first one is the colour a new panel starts with.
    static const std::vector<PluginLens::Preset> presets = {
        {3131, 0x0090F3}, {3132, 0x0AB8F3}, {3133, 0xFF6500}, {3134, 0xFF9D00}, {3139, 0x96491E},
        {3138, 0x3A2DF8}, {3135, 0x3BEFFE}, {3136, 0x3B8EFB}, {3137, 0x12265E},
    };
    return presets;
}

} // namespace

PluginLens::PluginLens() : CvnPlugin(kLensName, nullptr, int(IDD_PANEL_LENS_FILTER)), m_colour(Presets().front().colour)
{
    AddFader(std::make_unique<OndixUiGdi::Fader>(OndixUiGdi::FaderUnit::Plain, 0, 100, 30, kDensitySlider, 1234, "Density"));
}

PluginLens::PluginLens(const CLensFilterParams& params) : PluginLens() { SetFilterParams(params); }

std::unique_ptr<CFilterParams> PluginLens::GetFilterParams(const O2DLtScale&) const
{
    auto params = std::make_unique<CLensFilterParams>();
    params->m_colour = m_colour;
    params->m_density = GetFader(kDensitySlider)->GetIntValue();
    params->m_preserveLuminosity = m_preserveLightness;
    params->KeepInRange();
    return params;
}

bool PluginLens::SetFilterParams(const CFilterParams& params)
{
    const auto* lens = dynamic_cast<const CLensFilterParams*>(&params);
    if (!lens) return false;
    // The top byte must go, or a colour that carries one would equal no preset in
    // GetSelectedEntry.
    m_colour = lens->m_colour & 0xFFFFFF;
    GetFader(kDensitySlider)->SetValue(lens->m_density);
    m_preserveLightness = lens->m_preserveLuminosity;
    SetEnabled(!params.IsMuted());
    // Needs the new m_colour, and comes before TellWindow so that the custom entry is already up
    // to date when the window is told.
    MatchColour();
    TellWindow();
    return true;
}

void PluginLens::ResetParams() { SetFilterParams(CLensFilterParams()); }

std::vector<PluginLens::Preset> PluginLens::GetEntries() const
{
    std::vector<Preset> entries = Presets();
    entries.push_back({kCustomName, m_custom});
    return entries;
}

int PluginLens::GetSelectedEntry() const
{
    const std::vector<Preset>& presets = Presets();
    for (int entry = int(presets.size()) - 1; entry >= 0; --entry)
        if (presets[size_t(entry)].colour == m_colour) return entry;
    // One past the presets, which is where GetEntries puts the custom entry: with nine presets, 9.
    return int(presets.size());
}

void PluginLens::MatchColour()
{
    // A colour that is a preset leaves m_custom alone, so going to a preset and back to the custom
    // entry restores the earlier colour.
    if (GetSelectedEntry() == int(Presets().size())) m_custom = m_colour;
}

void PluginLens::SetColour(COLORREF colour)
{
    m_colour = colour & 0xFFFFFF;
    MatchColour();
    TellWindow();
    CvnPlugin::OnSettingChanged();
}

void PluginLens::ChooseEntry(int entry)
{
    const std::vector<Preset> entries = GetEntries();
    if (entry < 0 || entry >= int(entries.size())) return;
    // MatchColour is not needed: the colour is either a preset's or m_custom itself, so the custom
    // colour could not change.
    m_colour = entries[size_t(entry)].colour;
    TellWindow();
    CvnPlugin::OnSettingChanged();
}

void PluginLens::SetPreserveLightness(bool preserve)
{
    m_preserveLightness = preserve;
    CvnPlugin::OnSettingChanged();
}

bool PluginLens::GetProperties(IClassProperty& list) const
{
    CvnPlugin::GetProperties(list);
    list.SetValue(kPreserveKey, CVariant(int(m_preserveLightness)));
    list.SetValue(kColourKey, CVariant(int(m_colour)));
    return true;
}

bool PluginLens::SetProperties(IClassProperty& list)
{
    CvnPlugin::SetProperties(list);
    int preserve = 0;
    if (GetPropInt(list, kPreserveKey, preserve))
        m_preserveLightness = preserve != 0;
    else if (list.ResetsMissing())
        m_preserveLightness = false;
    int colour = 0;
    // When a missing key is reset, the colour becomes black; no preset is black, so MatchColour
    // then makes it the custom colour as well.
    if (GetPropInt(list, kColourKey, colour))
        m_colour = COLORREF(colour) & 0xFFFFFF;
    else if (list.ResetsMissing())
        m_colour = 0;
    MatchColour();
    TellWindow();
    return true;
}

} // namespace OndixCorvane
