/*
 * Translates between CRippleParams and the panel's state, which is one fader and an origin held by
 * the base panel. The constructor from parameters and ResetParams both go through SetFilterParams,
 * so values enter by a single path.
 */
#include "src/corvane/panels/PluginRipple.h"

#include "platform/raster/filters/EffectParams.h"
#include "src/corvane/panels/PanelTemplates.h"

#include <algorithm>

namespace OndixCorvane {

namespace {
constexpr UINT kRippleName = 3075;
} // namespace

PluginRipple::PluginRipple() : OriginPickPanel(kRippleName, nullptr, int(IDD_PANEL_RIPPLE))
{
    AddFader(std::make_unique<OndixUiGdi::Fader>(OndixUiGdi::FaderUnit::Plain, 0, 200, 100, kIntensitySlider, 1113, "Intensity"));
}

// The default constructor runs first because SetFilterParams writes to the fader added there.
PluginRipple::PluginRipple(const CRippleParams& params) : PluginRipple() { SetFilterParams(params); }

std::unique_ptr<CFilterParams> PluginRipple::GetFilterParams(const O2DLtScale&) const
{
    auto params = std::make_unique<CRippleParams>();
    params->m_ripples = GetFader(kIntensitySlider)->GetIntValue();
    params->m_originX = GetOrigin().x;
    params->m_originY = GetOrigin().y;
    params->KeepInRange();
    return params;
}

bool PluginRipple::SetFilterParams(const CFilterParams& params)
{
    const auto* ripple = dynamic_cast<const CRippleParams*>(&params);
    // Parameters of an unrelated class are refused before anything in the panel has changed.
    if (!ripple) return false;
    GetFader(kIntensitySlider)->SetValue(ripple->m_ripples);
    SetOrigin(O2DDblPoint(ripple->m_originX, ripple->m_originY));
    SetEnabled(!params.IsMuted());
    TellWindow();
    return true;
}

void PluginRipple::ResetParams() { SetFilterParams(CRippleParams()); }

// The origin is a fraction of the image, and each axis is held on its own: (1.2, 0.4) becomes
// (1.0, 0.4).
O2DDblPoint PluginRipple::KeepOrigin(const O2DDblPoint& origin) const
{
    return O2DDblPoint(std::clamp(origin.x, 0.0, 1.0), std::clamp(origin.y, 0.0, 1.0));
}

} // namespace OndixCorvane
