/*
 * Mixes output channels from columns of percentages, keeping the whole mix in a matrix while the
 * faders show a single row of it. Fader changes are saved into the current row at once, and
 * choosing a channel loads another row into the same faders. Filter parameters and stored
 * properties therefore read the matrix, never the faders. Code that replaces the matrix has to
 * reload the faders, or the next change would write their old values back.
 */
#include "src/corvane/panels/PluginChannelMixer.h"

#include "platform/raster/filters/AdjustmentParams.h"
#include "src/corvane/panels/PanelTemplates.h"

#include <algorithm>

namespace OndixCorvane {

namespace {

constexpr UINT kMixerName = 3169;
constexpr UINT kBlackName = 3117;
constexpr int kConstantSlider = 1144, kConstantBox = 1343;
constexpr const char* kPercentagesKey = "Percentages";
constexpr const char* kMonochromeKey = "IsMonochrome";

// The position in the list is the matrix column, with the constant last: column 3 for RGB and
// column 4 for CMYK.
const std::vector<int>& Sliders(bool cmyk)
{
    static const std::vector<int> rgb = {1135, 1136, 1137, kConstantSlider};
    static const std::vector<int> inks = {1129, 1131, 1133, 1175, kConstantSlider};
    return cmyk ? inks : rgb;
}

} // namespace

// Colour space 2 gets the ink template and five faders; any other value gets the RGB template and
// four.
PluginChannelMixer::PluginChannelMixer(int colourSpace)
    : CvnPlugin(kMixerName, nullptr, int(colourSpace == 2 ? IDD_PANEL_CHANNEL_MIXER_CMYK : IDD_PANEL_CHANNEL_MIXER_RGB)), m_cmyk(colourSpace == 2)
{
    const std::vector<int> rgbBoxes = {1338, 1339, 1340, kConstantBox};
    const std::vector<int> inkBoxes = {1181, 1183, 1185, 1187, kConstantBox};
    // Runs parallel to Sliders: the same index must name the box that belongs to the slider.
    const std::vector<int>& boxes = m_cmyk ? inkBoxes : rgbBoxes;
    for (size_t i = 0; i < boxes.size(); ++i)
        AddFader(std::make_unique<OndixUiGdi::Fader>(OndixUiGdi::FaderUnit::Signed, -200, 200, 0, Sliders(m_cmyk)[i], boxes[i], std::string()));
    // Gives each output channel 100 of its own column, so the starting mix leaves the image
    // unchanged. The faders were created at 0 and show this only after LoadFaders.
    for (int row = 0; row < kRows; ++row) m_matrix[size_t(row)][size_t(row)] = 100;
    LoadFaders();
}

PluginChannelMixer::PluginChannelMixer(const CChannelMixerParams& params, int colourOrder)
    : PluginChannelMixer(ColourSpaceFromColourOrder(colourOrder))
{
    SetColourSpace(ColourSpaceFromColourOrder(colourOrder));
    SetFilterParams(params);
}

const std::vector<int>& PluginChannelMixer::GetColumnSliders() const { return Sliders(m_cmyk); }

std::unique_ptr<CFilterParams> PluginChannelMixer::GetFilterParams(const O2DLtScale&) const
{
    auto params = std::make_unique<CChannelMixerParams>();
    for (int row = 0; row < kRows; ++row) params->m_values[size_t(row)] = m_matrix[size_t(row)];
    params->m_monochrome = m_monochrome;
    params->KeepInRange();
    return params;
}

bool PluginChannelMixer::SetFilterParams(const CFilterParams& params)
{
    const auto* mixer = dynamic_cast<const CChannelMixerParams*>(&params);
    if (!mixer) return false;
    for (int row = 0; row < kRows; ++row) m_matrix[size_t(row)] = mixer->m_values[size_t(row)];
    m_monochrome = mixer->m_monochrome;
    SetEnabled(!params.IsMuted());
    // Shows the first channel and loads its new row. Saving the faders here would overwrite that
    // row with the previous mix.
    SelectChannel(0);
    return true;
}

void PluginChannelMixer::ResetParams() { SetFilterParams(CChannelMixerParams()); }

void PluginChannelMixer::SaveFaders()
{
    const std::vector<int>& sliders = GetColumnSliders();
    for (size_t column = 0; column < sliders.size(); ++column)
        m_matrix[size_t(m_channel)][column] = GetFader(sliders[column])->GetIntValue();
}

void PluginChannelMixer::LoadFaders()
{
    const std::vector<int>& sliders = GetColumnSliders();
    for (size_t column = 0; column < sliders.size(); ++column) GetFader(sliders[column])->SetValue(m_matrix[size_t(m_channel)][column]);
}

// Does not save the faders first, since edits are already in the matrix and a caller may just have
// replaced it. The channel is limited to the names on offer: with three RGB channels 5 becomes 2,
// and in monochrome any number becomes 0.
void PluginChannelMixer::SelectChannel(int channel)
{
    m_channel = std::clamp(channel, 0, int(GetChannelNames().size()) - 1);
    LoadFaders();
    TellWindow();
}

void PluginChannelMixer::OnSettingChanged(int controlId)
{
    // Must come before the base's notice, so that a listener asking for the parameters gets the
    // edited row.
    SaveFaders();
    CvnPlugin::OnSettingChanged(controlId);
}

void PluginChannelMixer::SetMonochrome(bool monochrome)
{
    // Saves under the old channel before the mode can change it. The flag is set next because the
    // range of SelectChannel depends on it.
    SaveFaders();
    m_monochrome = monochrome;
    SelectChannel(monochrome ? 0 : m_channel);
    // Calls the base directly, as the faders and the matrix already agree.
    CvnPlugin::OnSettingChanged();
}

// Also sets how many channels can be selected, so the list must never be empty.
std::vector<UINT> PluginChannelMixer::GetChannelNames() const
{
    if (m_monochrome) return {kBlackName};
    if (m_cmyk) return {3114, 3115, 3116, kBlackName};
    return {3020, 3021, 3022};
}

bool PluginChannelMixer::GetProperties(IClassProperty& list) const
{
    // The base's keys too, so that a stored panel keeps its enabled and minimised states.
    CvnPlugin::GetProperties(list);
    // Writes the matrix row after row as one flat list; SetProperties relies on that order.
    IClassProperty& percentages = *list.AddChild(kPercentagesKey);
    for (const auto& row : m_matrix)
        for (const int value : row) percentages.AddChild(IClassProperty::ITEM_TAG)->SetValue(IClassProperty::VALUE_TAG, CVariant(value));
    list.SetValue(kMonochromeKey, CVariant(int(m_monochrome)));
    return true;
}

bool PluginChannelMixer::SetProperties(IClassProperty& list)
{
    CvnPlugin::SetProperties(list);
    // The stored items fill the mix row by row; what they do not reach is 0.
    std::array<int, kRows * kColumns> values{};
    if (const IClassProperty* percentages = list.GetChild(kPercentagesKey)) {
        const std::vector<IClassProperty*> items = percentages->GetItems();
        // Surplus items are ignored. An unreadable one leaves its cell at 0, and one out of range
        // is limited, so 250 becomes 200.
        for (size_t i = 0; i < items.size() && i < values.size(); ++i) {
            int value = 0;
            if (GetPropInt(*items[i], IClassProperty::VALUE_TAG, value)) values[i] = std::clamp(value, -200, 200);
        }
    }
    // Turns the flat index back into a cell: item kColumns is the first of the second row.
    for (size_t i = 0; i < values.size(); ++i) m_matrix[i / kColumns][i % kColumns] = values[i];
    int monochrome = 0;
    if (GetPropInt(list, kMonochromeKey, monochrome))
        m_monochrome = monochrome != 0;
    else if (list.ResetsMissing())
        m_monochrome = false;
    // Loads the new first row into the faders and refreshes the window, once the mode is known.
    SelectChannel(0);
    return true;
}

} // namespace OndixCorvane
