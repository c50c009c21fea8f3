/*
 * Builds the faders of two panels and translates between them and one shared class,
 * CAdjustLightingParams. The faders hold the settings: GetFilterParams reads them into a fresh
 * parameter object, and SetFilterParams writes a given object back into them. Construction from
 * parameters and ResetParams both go through SetFilterParams, so loading follows one path. Faders
 * are looked up by slider id, so a constructor must have added one for each id that its panel's
 * other methods use.
 */
#include "src/corvane/panels/PluginLighting.h"

#include "platform/raster/filters/EffectParams.h"
#include "src/corvane/panels/PanelTemplates.h"

#include <algorithm>
#include <cmath>

namespace OndixCorvane {

namespace {

namespace Unit = OndixUiGdi::FaderUnit;
using OndixUiGdi::Fader;

// kLightingName has the same number as kExposureSlider, 1008, but it goes to the base constructor
// while the slider id goes to a fader, so one must not stand in for the other.
constexpr UINT kLightingName = 1008, kShadowsHighlightsName = 3018;
constexpr int kBrightness = 1007, kContrast = 1014, kShadows = 1099, kHighlights = 1024, kBlackPoint = 1026;
constexpr int kShadowAmount = 1154, kHighlightAmount = 1128, kShadowRadius = 1158, kShadowRange = 1155, kHighlightRadius = 1160,
              kHighlightRange = 1132;

// The lighting parameters as the shadows-and-highlights panel resets them.
CAdjustLightingParams ShadowsAndHighlightsDefaults()
{
    // Everything but the flag keeps the value the parameter class gives it, so a change of the
    // defaults there also changes what a reset shows.
    CAdjustLightingParams params;
    params.m_shadowsAndHighlights = true;
    return params;
}

} // namespace

PluginAdjustLighting::PluginAdjustLighting() : CvnPlugin(kLightingName, nullptr, int(IDD_PANEL_LIGHTING))
{
    // Exposure moves in tenths of a stop.
    AddFader(std::make_unique<Fader>(Unit::Stops, -2, 2, 0, kExposureSlider, 1149, "Exposure")).SetSteps(10);
    // After the unit come the lowest and highest value, the starting value, the slider id, the box
    // id and a name; brightness thus starts at 4 within -100 to 100.
    AddFader(std::make_unique<Fader>(Unit::Signed, -100, 100, 4, kBrightness, 1148, "Brightness"));
    AddFader(std::make_unique<Fader>(Unit::Signed, -100, 100, 38, kContrast, 1147, "Contrast"));
    AddFader(std::make_unique<Fader>(Unit::Plain, 0, 100, 4, kHighlights, 1104, "Highlight"));
    AddFader(std::make_unique<Fader>(Unit::Plain, 0, 100, 30, kShadows, 1101, "Shadows"));
    AddFader(std::make_unique<Fader>(Unit::Plain, 0, 100, 8, kBlackPoint, 1106, "BlackPoint"));
}

// The delegated constructor runs first because SetFilterParams dereferences the faders it creates.
PluginAdjustLighting::PluginAdjustLighting(const CAdjustLightingParams& params) : PluginAdjustLighting() { SetFilterParams(params); }

std::unique_ptr<CFilterParams> PluginAdjustLighting::GetFilterParams(const O2DLtScale& scale) const
{
    auto params = std::make_unique<CAdjustLightingParams>();
    params->m_shadowsAndHighlights = false;
    params->m_exposure = GetFader(kExposureSlider)->GetValue();
    params->m_brightness = GetFader(kBrightness)->GetIntValue();
    params->m_midtoneContrast = GetFader(kContrast)->GetIntValue();
    params->m_highlightIntensity = GetFader(kHighlights)->GetIntValue();
    params->m_blackPoint = GetFader(kBlackPoint)->GetIntValue();
    params->m_shadowIntensity = GetFader(kShadows)->GetIntValue();
    // The floor of 1 comes after the rounding, which takes halves away from zero: a scaled length
    // of 12.5 gives 13, while 0.25 rounds to 0 and is raised to 1. Shadows and highlights share
    // the result.
    const int radius = std::max(1, int(std::lround(scale.ApplyToLength(kRadius))));
    params->m_shadowRadius = radius;
    params->m_highlightRadius = radius;
    // Limits are applied last, once the fields are set. The shadow and highlight ranges have no
    // fader here and are not filled in from the panel.
    params->KeepInRange();
    return params;
}

bool PluginAdjustLighting::SetFilterParams(const CFilterParams& params)
{
    // Parameters of another class give null and are refused before any fader has moved. The radii
    // and ranges of an accepted object are not read, so a later GetFilterParams does not return
    // them.
    const auto* lighting = dynamic_cast<const CAdjustLightingParams*>(&params);
    if (!lighting) return false;
    GetFader(kExposureSlider)->SetValue(lighting->m_exposure);
    GetFader(kBrightness)->SetValue(lighting->m_brightness);
    GetFader(kContrast)->SetValue(lighting->m_midtoneContrast);
    GetFader(kHighlights)->SetValue(lighting->m_highlightIntensity);
    GetFader(kShadows)->SetValue(lighting->m_shadowIntensity);
    GetFader(kBlackPoint)->SetValue(lighting->m_blackPoint);
    SetEnabled(!params.IsMuted());
    TellWindow();
    return true;
}

void PluginAdjustLighting::ResetParams() { SetFilterParams(ShadowsAndHighlightsDefaults()); }

PluginShadowsAndHighlights::PluginShadowsAndHighlights() : CvnPlugin(kShadowsHighlightsName, nullptr, int(IDD_PANEL_SHADOWS_HIGHLIGHTS))
{
    AddFader(std::make_unique<Fader>(Unit::Signed, 0, 100, 47, kShadowAmount, 1156, "ShadowIntensity"));
    AddFader(std::make_unique<Fader>(Unit::Signed, 0, 100, 8, kHighlightAmount, 1130, "HighlightIntensity"));
    AddFader(std::make_unique<Fader>(Unit::Pixels, 1, 100, 11, kShadowRadius, 1159, "ShadowRadius"));
    AddFader(std::make_unique<Fader>(Unit::Signed, 0, 100, 19, kShadowRange, 1157, "ShadowRange"));
    AddFader(std::make_unique<Fader>(Unit::Pixels, 1, 100, 16, kHighlightRadius, 1163, "HighlightRadius"));
    AddFader(std::make_unique<Fader>(Unit::Signed, 0, 100, 37, kHighlightRange, 1134, "HighlightRange"));
    AddFader(std::make_unique<Fader>(Unit::Signed, -100, 100, 33, kContrast, 1147, "Contrast"));
}

PluginShadowsAndHighlights::PluginShadowsAndHighlights(const CAdjustLightingParams& params) : PluginShadowsAndHighlights()
{
    SetFilterParams(params);
}

std::unique_ptr<CFilterParams> PluginShadowsAndHighlights::GetFilterParams(const O2DLtScale& scale) const
{
    // Starting from the defaults sets the flag and leaves exposure, brightness and black point,
    // which have no fader here, at the class's values.
    auto params = std::make_unique<CAdjustLightingParams>(ShadowsAndHighlightsDefaults());
    params->m_shadowIntensity = GetFader(kShadowAmount)->GetIntValue();
    params->m_highlightIntensity = GetFader(kHighlightAmount)->GetIntValue();
    // Only the two radii are lengths in pixels and take the preview scale; amounts, ranges and
    // contrast are read without it.
    params->m_shadowRadius = GetFader(kShadowRadius)->GetIntValue(scale);
    params->m_shadowRange = GetFader(kShadowRange)->GetIntValue();
    params->m_highlightRadius = GetFader(kHighlightRadius)->GetIntValue(scale);
    params->m_highlightRange = GetFader(kHighlightRange)->GetIntValue();
    params->m_midtoneContrast = GetFader(kContrast)->GetIntValue();
    params->KeepInRange();
    return params;
}

bool PluginShadowsAndHighlights::SetFilterParams(const CFilterParams& params)
{
    const auto* lighting = dynamic_cast<const CAdjustLightingParams*>(&params);
    if (!lighting) return false;
    GetFader(kShadowAmount)->SetValue(lighting->m_shadowIntensity);
    GetFader(kHighlightAmount)->SetValue(lighting->m_highlightIntensity);
    // Radii go into the faders unscaled. Parameters made for a reduced preview would therefore
    // load their smaller radii as if they were full-size ones.
    GetFader(kShadowRadius)->SetValue(lighting->m_shadowRadius);
    GetFader(kShadowRange)->SetValue(lighting->m_shadowRange);
    GetFader(kHighlightRadius)->SetValue(lighting->m_highlightRadius);
    GetFader(kHighlightRange)->SetValue(lighting->m_highlightRange);
    GetFader(kContrast)->SetValue(lighting->m_midtoneContrast);
    SetEnabled(!params.IsMuted());
    TellWindow();
    return true;
}

void PluginShadowsAndHighlights::ResetParams() { SetFilterParams(ShadowsAndHighlightsDefaults()); }

} // namespace OndixCorvane
