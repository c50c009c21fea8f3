/*
 * Three faders hold the panel's own settings, and the parameter object is built from them or
 * loaded into them. The default constructor has to create the faders first, because the other
 * constructor, SetFilterParams and ResetParams all reach them by slider id. Reading and loading
 * both use edit values, the numbers shown in the boxes after each fader's rule, and not the slider
 * positions.
 */
#include "src/corvane/panels/PluginUnsharpMask.h"

#include "platform/raster/filters/EffectParams.h"
#include "src/corvane/panels/PanelTemplates.h"
#include "src/corvane/panels/UnsharpMaskRules.h"

namespace OndixCorvane {

namespace {
constexpr UINT kUnsharpMaskName = 3023;
} // namespace

PluginUnsharpMask::PluginUnsharpMask() : CvnPlugin(kUnsharpMaskName, nullptr, IDD_PANEL_UNSHARP_MASK)
{
    using OndixUiGdi::Fader;
    // Minimum, maximum and default are slider values; the rules give what the boxes show.
    static const auto radiusRule = std::make_shared<const RadiusRule>();
    // The rules are static and const, so all panels constructed share one object of each kind.
    static const auto thresholdRule = std::make_shared<const ThresholdRule>();
    static const auto amountRule = std::make_shared<const AmountRule>();
    AddFader(std::make_unique<Fader>(OndixUiGdi::FaderUnit::Stops, 1, 135, 10, kRadiusSlider, kRadiusBox, "Radius")).SetRule(radiusRule);
    AddFader(std::make_unique<Fader>(OndixUiGdi::FaderUnit::Plain, 0, 171, 0, kThresholdSlider, kThresholdBox, "Threshold"))
        .SetRule(thresholdRule);
    AddFader(std::make_unique<Fader>(OndixUiGdi::FaderUnit::Signed, 1, 180, 50, kAmountSlider, kAmountBox, "Amount")).SetRule(amountRule);
}

PluginUnsharpMask::PluginUnsharpMask(const CUnsharpMaskParams& params) : PluginUnsharpMask() { SetFilterParams(params); }

std::unique_ptr<CFilterParams> PluginUnsharpMask::GetFilterParams(const O2DLtScale& scale) const
{
    auto params = std::make_unique<CUnsharpMaskParams>();
    // Only the radius takes the preview scale; threshold and amount are read without it.
    params->m_radius = GetFader(kRadiusSlider)->GetEditValue(scale);
    params->m_threshold = GetFader(kThresholdSlider)->GetIntEditValue();
    // The box shows a percentage and the parameters hold a fraction: a shown 150 becomes 1.5, and
    // SetFilterParams multiplies by 100 on the way back.
    params->m_amount = GetFader(kAmountSlider)->GetEditValue() / 100;
    params->KeepInRange();
    return params;
}

bool PluginUnsharpMask::SetFilterParams(const CFilterParams& params)
{
    const auto* unsharp = dynamic_cast<const CUnsharpMaskParams*>(&params);
    // Parameters of another kind are refused before any fader is touched.
    if (!unsharp) return false;
    GetFader(kRadiusSlider)->SetEditValue(unsharp->m_radius);
    GetFader(kThresholdSlider)->SetEditValue(unsharp->m_threshold);
    GetFader(kAmountSlider)->SetEditValue(unsharp->m_amount * 100);
    SetEnabled(!params.IsMuted());
    return true;
}

void PluginUnsharpMask::ResetParams() { SetFilterParams(CUnsharpMaskParams()); }

} // namespace OndixCorvane
