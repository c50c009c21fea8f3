/*
 * Keeps the black and white film settings in nine faders and a tint flag, and converts them to and
 * from filter parameters and stored properties. The faders hold the numbers themselves, so reading
 * parameters asks them directly. Loading parameters or properties ends by telling the window, once
 * the new values are in place.
 */
#include "src/corvane/panels/PluginBWFilm.h"

#include "platform/raster/filters/AdjustmentParams.h"
#include "src/corvane/panels/PanelTemplates.h"

namespace OndixCorvane {

namespace {

constexpr UINT kFilmName = 3041;
constexpr const char* kTintKey = "Tint";

} // namespace

PluginBWFilm::PluginBWFilm() : CvnPlugin(kFilmName, nullptr, int(IDD_PANEL_BW_FILM))
{
    using OndixUiGdi::Fader;
    namespace Unit = OndixUiGdi::FaderUnit;
    // The order must match kColourSliders, as one index joins a slider id to its box, key and
    // default. The same index later selects the percentage in the filter parameters.
    const struct {
        int box;
        const char* key;
        int defaultValue;
    } colours[] = {{1338, "Red", 52}, {1342, "ORANGE", 60}, {1185, "YELLOW", 89}, {1339, "Green", 59},
                   {1181, "CYAN", 70}, {1340, "Blue", 11},  {1183, "MAGENTA", 41}};
    for (size_t i = 0; i < std::size(colours); ++i)
        AddFader(std::make_unique<Fader>(Unit::Signed, -200, 200, colours[i].defaultValue, kColourSliders[i], colours[i].box, colours[i].key));
    AddFader(std::make_unique<Fader>(Unit::Plain, 0, 360, 40, kHueSlider, 1344, "Hue"));
    AddFader(std::make_unique<Fader>(Unit::Plain, 0, 100, 25, kSaturationSlider, 1346, "Saturation"));
}

PluginBWFilm::PluginBWFilm(const CBlackAndWhiteFilmParams& params) : PluginBWFilm() { SetFilterParams(params); }

std::unique_ptr<CFilterParams> PluginBWFilm::GetFilterParams(const O2DLtScale&) const
{
    auto params = std::make_unique<CBlackAndWhiteFilmParams>();
    for (int i = 0; i < CBlackAndWhiteFilmParams::kColours; ++i) params->SetPercentage(i, GetFader(kColourSliders[i])->GetIntValue());
    params->m_tintHue = GetFader(kHueSlider)->GetIntValue();
    params->m_tintSaturation = GetFader(kSaturationSlider)->GetIntValue();
    params->m_tint = m_tint;
    // Limits the values before they leave the panel, so the filter gets them in range.
    params->KeepInRange();
    return params;
}

bool PluginBWFilm::SetFilterParams(const CFilterParams& params)
{
    const auto* film = dynamic_cast<const CBlackAndWhiteFilmParams*>(&params);
    // Parameters of another filter are refused before anything has changed.
    if (!film) return false;
    for (int i = 0; i < CBlackAndWhiteFilmParams::kColours; ++i) GetFader(kColourSliders[i])->SetValue(film->GetPercentage(i));
    GetFader(kHueSlider)->SetValue(film->m_tintHue);
    GetFader(kSaturationSlider)->SetValue(film->m_tintSaturation);
    m_tint = film->m_tint;
    SetEnabled(!params.IsMuted());
    TellWindow();
    return true;
}

// Takes the defaults of the parameter object, not those given to the faders in the constructor;
// the enabled state follows its mute flag too.
void PluginBWFilm::ResetParams() { SetFilterParams(CBlackAndWhiteFilmParams()); }

void PluginBWFilm::SetTint(bool tint)
{
    // Stored before the notice goes out, so that a listener reading the parameters gets the new
    // tint.
    m_tint = tint;
    CvnPlugin::OnSettingChanged();
}

bool PluginBWFilm::GetProperties(IClassProperty& list) const
{
    CvnPlugin::GetProperties(list);
    list.SetValue(kTintKey, CVariant(int(m_tint)));
    return true;
}

bool PluginBWFilm::SetProperties(IClassProperty& list)
{
    CvnPlugin::SetProperties(list);
    bool tint = false;
    // A stored value wins. Without one the tint is cleared only if the list resets missing keys;
    // otherwise it stays as it was.
    if (GetPropBool(list, kTintKey, tint))
        m_tint = tint;
    else if (list.ResetsMissing())
        m_tint = false;
    TellWindow();
    return true;
}

} // namespace OndixCorvane
