/*
 * Three faders serve two sets of values: hue, saturation and lightness lists with an entry per
 * channel, and a single tint used while m_colourize is on. OnSettingChanged carries the faders
 * into the set in use, and ShowMode carries that set back to the faders. GetFilterParams reads the
 * stored sets and not the faders, so a fader move counts only once OnSettingChanged has run.
 * SetFilterParams and SetProperties replace the sets and then finish with SelectChannel, which
 * refreshes the faders.
 */
#include "src/corvane/panels/PluginHSL.h"

#include "platform/raster/filters/AdjustmentParams.h"
#include "src/corvane/panels/PanelTemplates.h"

#include <algorithm>
#include <cmath>

namespace OndixCorvane {

namespace {

constexpr UINT kHSLName = 3112;
// Index 0 is hue, 1 saturation and 2 lightness, here, in the older keys and in the arrays of
// SetProperties; the order must agree in all of them.
constexpr const char* kHSLListKeys[] = {"Hues", "Saturations", "Lightnesses"};
constexpr const char* kHSLOlderKeys[] = {"Hue", "Saturation", "Lightness"};
// The older form had the six ranges without the master.
constexpr size_t kOlderChannels = 6;

// A stored list of any other length than the channels' leaves the list it would replace.
void WriteList(IClassProperty& list, const char* key, const std::vector<int>& values)
{
    // Items are written in channel order without a channel number, so the position alone tells
    // which channel a value belongs to.
    IClassProperty& stored = *list.AddChild(key);
    for (const int value : values) stored.AddChild(IClassProperty::ITEM_TAG)->SetValue(IClassProperty::VALUE_TAG, CVariant(value));
}

std::vector<int> ReadList(const IClassProperty& stored)
{
    std::vector<int> values;
    for (const IClassProperty* item : stored.GetItems()) {
        // An item without a readable value still takes its place in the list; skipping it would
        // shift the later channels.
        int value = 0;
        GetPropInt(*item, IClassProperty::VALUE_TAG, value);
        values.push_back(value);
    }
    return values;
}

} // namespace

PluginHSL::PluginHSL() : CvnPlugin(kHSLName, nullptr, IDD_PANEL_HSL)
{
    using OndixUiGdi::Fader;
    using OndixUiGdi::FaderUnit::Plain;
    AddFader(std::make_unique<Fader>(Plain, -180, 180, 0, kHueSlider, kHueBox, std::string()));
    AddFader(std::make_unique<Fader>(Plain, -100, 100, 0, kSaturationSlider, kSaturationBox, std::string()));
    AddFader(std::make_unique<Fader>(Plain, -100, 100, 0, kLightnessSlider, kLightnessBox, std::string()));
}

PluginHSL::PluginHSL(const CHSLParams& params) : PluginHSL() { SetFilterParams(params); }

// The selected channel, m_current, is not carried over. A new stored value has to be added to this
// list by hand to survive a copy.
PluginHSL::PluginHSL(const PluginHSL& other)
    : CvnPlugin(other), m_hue(other.m_hue), m_saturation(other.m_saturation), m_lightness(other.m_lightness),
      m_colourize(other.m_colourize), m_colourizeHue(other.m_colourizeHue), m_colourizeSaturation(other.m_colourizeSaturation),
      m_colourizeLightness(other.m_colourizeLightness)
{
}

std::unique_ptr<CFilterParams> PluginHSL::GetFilterParams(const O2DLtScale&) const
{
    auto params = std::make_unique<CHSLParams>();
    params->m_colourize = m_colourize;
    // The tint's hue goes round the circle: the parameters hold it as 0 to 359 degrees.
    params->m_colourizeHue = (int(std::lround(m_colourizeHue)) % 360 + 360) % 360;
    params->m_colourizeSaturation = int(std::lround(m_colourizeSaturation));
    params->m_colourizeLightness = int(std::lround(m_colourizeLightness));
    // The lists are indexed without a check, so each must hold kChannels entries; SetProperties
    // accepts no other length.
    for (size_t i = 0; i < size_t(kChannels); ++i) {
        params->m_hue[i] = m_hue[i];
        params->m_saturation[i] = m_saturation[i];
        params->m_lightness[i] = m_lightness[i];
    }
    params->KeepInRange();
    return params;
}

bool PluginHSL::SetFilterParams(const CFilterParams& params)
{
    const auto* hsl = dynamic_cast<const CHSLParams*>(&params);
    if (!hsl) return false;
    // With no channel selected, a change reported in channel mode writes nothing, so the faders'
    // old values cannot get into the new lists.
    m_current = -1;
    m_hue.assign(hsl->m_hue.begin(), hsl->m_hue.end());
    m_saturation.assign(hsl->m_saturation.begin(), hsl->m_saturation.end());
    m_lightness.assign(hsl->m_lightness.begin(), hsl->m_lightness.end());
    m_colourize = hsl->m_colourize;
    // The fader runs from -180 to 180, the parameters from 0 to 359: 330 becomes -30 here, and
    // GetFilterParams turns -30 back into 330. 180 stays as it is.
    m_colourizeHue = hsl->m_colourizeHue > 180 ? hsl->m_colourizeHue - 360 : hsl->m_colourizeHue;
    m_colourizeSaturation = hsl->m_colourizeSaturation;
    m_colourizeLightness = hsl->m_colourizeLightness;
    SetEnabled(!params.IsMuted());
    // Channel 0 is the master; selecting it also loads the faders.
    SelectChannel(0);
    return true;
}

void PluginHSL::ResetParams() { SetFilterParams(CHSLParams()); }

void PluginHSL::SelectChannel(int channel)
{
    // -1 means no channel; a number past the end stops at the last one.
    m_current = std::clamp(channel, -1, kChannels - 1);
    ShowMode();
}

void PluginHSL::ShowMode()
{
    // The tint takes precedence over a selected channel. With neither in use the faders keep what
    // they show.
    if (m_colourize) {
        GetFader(kHueSlider)->SetValue(m_colourizeHue);
        GetFader(kSaturationSlider)->SetValue(m_colourizeSaturation);
        GetFader(kLightnessSlider)->SetValue(m_colourizeLightness);
    } else if (m_current >= 0) {
        GetFader(kHueSlider)->SetValue(m_hue[size_t(m_current)]);
        GetFader(kSaturationSlider)->SetValue(m_saturation[size_t(m_current)]);
        GetFader(kLightnessSlider)->SetValue(m_lightness[size_t(m_current)]);
    }
    TellWindow();
}

void PluginHSL::SetColourize(bool colourize)
{
    m_colourize = colourize;
    // The base is called directly because the faders still show the other mode's values: this
    // class's OnSettingChanged would copy them into the set just switched to, so a channel hue of
    // -40 would overwrite the tint's hue. ShowMode loads the right values afterwards.
    CvnPlugin::OnSettingChanged();
    // Leaving the tint without a channel would give the faders nothing to edit, so the master is
    // taken.
    if (!m_colourize && m_current < 0) m_current = 0;
    ShowMode();
}

void PluginHSL::OnSettingChanged(int controlId)
{
    if (m_colourize) {
        m_colourizeHue = GetFader(kHueSlider)->GetValue();
        // A tint's saturation runs from 0; the channels shift theirs either way.
        m_colourizeSaturation = std::max(0.0, GetFader(kSaturationSlider)->GetValue());
        m_colourizeLightness = GetFader(kLightnessSlider)->GetValue();
    } else if (m_current >= 0) {
        // Channels hold whole numbers, while the tint above keeps the fader's fractions until
        // GetFilterParams rounds them.
        m_hue[size_t(m_current)] = GetFader(kHueSlider)->GetIntValue();
        m_saturation[size_t(m_current)] = GetFader(kSaturationSlider)->GetIntValue();
        m_lightness[size_t(m_current)] = GetFader(kLightnessSlider)->GetIntValue();
    }
    // Called after the values are stored, so parameters built in response contain them.
    CvnPlugin::OnSettingChanged(controlId);
}

bool PluginHSL::GetProperties(IClassProperty& list) const
{
    CvnPlugin::GetProperties(list);
    WriteList(list, kHSLListKeys[0], m_hue);
    WriteList(list, kHSLListKeys[1], m_saturation);
    WriteList(list, kHSLListKeys[2], m_lightness);
    list.SetValue("Colourize", CVariant(m_colourize));
    // Stored as the fader has it, signed and with its fraction, not as the 0 to 359 degrees of the
    // parameters.
    list.SetValue("ColourizeHue", CVariant(m_colourizeHue));
    list.SetValue("ColourizeSaturation", CVariant(m_colourizeSaturation));
    list.SetValue("ColourizeLightness", CVariant(m_colourizeLightness));
    return true;
}

bool PluginHSL::SetProperties(IClassProperty& list)
{
    CvnPlugin::SetProperties(list);
    std::vector<int>* lists[] = {&m_hue, &m_saturation, &m_lightness};
    // The same limits as the faders in the constructor; they serve both the lists and the tint
    // below.
    const std::pair<int, int> ranges[] = {{-180, 180}, {-100, 100}, {-100, 100}};
    for (size_t i = 0; i < 3; ++i) {
        const IClassProperty* stored = list.GetChild(kHSLListKeys[i]);
        if (!stored) continue;
        std::vector<int> read = ReadList(*stored);
        if (read.size() == kOlderChannels) {
            // The older form: the single value is the master.
            double master = 0;
            GetPropDouble(list, kHSLOlderKeys[i], master);
            // Six stored hues with a single Hue of -20.4 become seven entries with -20 in front; a
            // master that is not finite counts as 0.
            read.insert(read.begin(), std::isfinite(master) ? int(std::lround(master)) : 0);
        }
        // Any other length keeps the list the panel has.
        if (read.size() != size_t(kChannels)) continue;
        // Pulls each entry into its fader's range: a hue of 250 becomes 180.
        for (int& value : read) value = std::clamp(value, ranges[i].first, ranges[i].second);
        *lists[i] = std::move(read);
    }
    bool colourize = false;
    // The local starts as false, so a list that resets missing values turns the tint off when the
    // key is absent.
    if (GetPropBool(list, "Colourize", colourize) || list.ResetsMissing()) m_colourize = colourize;
    double* values[] = {&m_colourizeHue, &m_colourizeSaturation, &m_colourizeLightness};
    const char* keys[] = {"ColourizeHue", "ColourizeSaturation", "ColourizeLightness"};
    for (size_t i = 0; i < 3; ++i) {
        double value = 0;
        // The tint's saturation has 0 as its lower limit, as in OnSettingChanged, so a stored -50
        // becomes 0. A value that is not finite is treated like a missing one.
        if (GetPropDouble(list, keys[i], value) && std::isfinite(value))
            *values[i] = std::clamp(value, i == 1 ? 0.0 : double(ranges[i].first), double(ranges[i].second));
        else if (list.ResetsMissing())
            *values[i] = 0;
    }
    // Keeps the selected channel, or takes the master if there was none, and reloads the faders.
    // Without the reload, moving one fader would write the other two's old values over those just
    // read.
    SelectChannel(std::max(m_current, 0));
    return true;
}

} // namespace OndixCorvane
