/*
 * Builds a five-fader panel from one table and moves the faders' values into a CDenoiseParams and
 * back. Each row ties a slider and its box to the parameter field it sets, so the constructor,
 * GetFilterParams and SetFilterParams all loop over the same rows. The faders hold the settings
 * themselves; this code keeps no second copy.
 */
#include "src/corvane/panels/PluginDenoise.h"

#include "platform/raster/filters/EffectParams.h"
#include "src/corvane/engine/PanelStrings.h"
#include "src/corvane/panels/PanelIds.h"
#include "src/corvane/panels/PanelTemplates.h"

namespace OndixCorvane {

namespace {

using namespace DenoiseIds;

struct DenoiseFader {
    UINT slider, box;
    const char* key;
    double minimum, maximum, defaultValue;
    // Pointer to the field this fader drives; reading and writing both go through it, so a new row
    // needs no further code.
    int CDenoiseParams::*value;
};

// In the order of the parameters' five values.
constexpr DenoiseFader kFaders[] = {
    {kLumaSlider, kLumaBox, "Luma", 0, 200, 100, &CDenoiseParams::m_luminanceStrength},
    {kBlendLumaSlider, kBlendLumaBox, "BlendLuma", 0, 100, 75, &CDenoiseParams::m_luminanceBlend},
    {kChromaSlider, kChromaBox, "Chroma", 0, 200, 100, &CDenoiseParams::m_colourStrength},
    {kBlendChromaSlider, kBlendChromaBox, "BlendChroma", 0, 100, 100, &CDenoiseParams::m_colourBlend},
    {kComplexitySlider, kComplexityBox, "Complexity", 1, 4, 2, &CDenoiseParams::m_quality},
};

} // namespace

PluginDenoise::PluginDenoise() : CvnPlugin(IDS_PANEL_NOISE_REDUCTION, nullptr, IDD_PANEL_DENOISE)
{
    for (const DenoiseFader& row : kFaders)
        AddFader(std::make_unique<OndixUiGdi::Fader>(OndixUiGdi::FaderUnit::Plain, row.minimum, row.maximum, row.defaultValue, row.slider,
                                                     row.box, row.key));
}

// The delegated constructor has to run first, since SetFilterParams looks up the faders it adds.
PluginDenoise::PluginDenoise(const CDenoiseParams& params) : PluginDenoise() { SetFilterParams(params); }

std::unique_ptr<CFilterParams> PluginDenoise::GetFilterParams(const O2DLtScale&) const
{
    auto params = std::make_unique<CDenoiseParams>();
    for (const DenoiseFader& row : kFaders) (*params).*row.value = GetFader(int(row.slider))->GetIntValue();
    return params;
}

bool PluginDenoise::SetFilterParams(const CFilterParams& params)
{
    // Parameters of another filter are refused before a fader changes.
    const auto* denoise = dynamic_cast<const CDenoiseParams*>(&params);
    if (!denoise) return false;
    for (const DenoiseFader& row : kFaders) GetFader(int(row.slider))->SetValue((*denoise).*row.value);
    SetEnabled(!params.IsMuted());
    return true;
}

// Reset values come from a default CDenoiseParams, not from the table's defaultValue column.
void PluginDenoise::ResetParams() { SetFilterParams(CDenoiseParams()); }

} // namespace OndixCorvane
