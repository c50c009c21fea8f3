/*
 * Holds the settings of a kaleidoscope effect and converts them between the panel's controls, the
 * filter's parameters and a property list. The image count and the angle live in the two faders,
 * while the exterior choice is a member of its own, so loading and storing handle it beside the
 * base class's work. Both ways of loading call TellWindow once the values are in place; a choice
 * made through SetExterior is reported with OnSettingChanged instead.
 */
#include "src/corvane/panels/PluginKaleidoscope.h"

#include "platform/raster/filters/EffectParams.h"
#include "src/corvane/panels/PanelTemplates.h"

#include <algorithm>
#include <cmath>

namespace OndixCorvane {

namespace {

constexpr UINT kKaleidoscopeName = 3058;
constexpr const char* kExteriorKey = "Exterior";
// The parameters' outside modes: 0 background, 1 transparent, 2 the image.
constexpr int kTransparentMode = 1, kImageMode = 2;

const std::shared_ptr<const OndixUiGdi::Rule>& Evens()
{
    static const std::shared_ptr<const OndixUiGdi::Rule> rule = std::make_shared<EvensRule>();
    return rule;
}

} // namespace

double EvensRule::SliderToShown(double value) const { return double(std::lround(value) * 2); }

// Integer division drops the odd half: a shown 7 gives slider 3, which shows as 6, so the count
// stays even.
double EvensRule::ShownToSlider(double value) const { return double(std::lround(value) / 2); }

PluginKaleidoscope::PluginKaleidoscope() : CvnPlugin(kKaleidoscopeName, nullptr, int(IDD_PANEL_KALEIDOSCOPE))
{
    AddFader(std::make_unique<OndixUiGdi::Fader>(OndixUiGdi::FaderUnit::Plain, 2, 180, 4, kImagesSlider, 1225, "Images")).SetRule(Evens());
    AddFader(std::make_unique<OndixUiGdi::Fader>(OndixUiGdi::FaderUnit::Degrees, 0, 360, 320, kAngleSlider, 1073, "Angle"));
}

PluginKaleidoscope::PluginKaleidoscope(const CKaleidoscopeParams& params) : PluginKaleidoscope() { SetFilterParams(params); }

std::unique_ptr<CFilterParams> PluginKaleidoscope::GetFilterParams(const O2DLtScale&) const
{
    auto params = std::make_unique<CKaleidoscopeParams>();
    params->m_imageCount = GetFader(kImagesSlider)->GetIntEditValue();
    params->m_systemAngle = GetFader(kAngleSlider)->GetValue();
    // Mode 0 is not handed out: a panel loaded from mode 0 holds exterior 0 and gives back mode 1,
    // and one loaded from mode 3 gives back 2.
    params->m_undefinedAreas = m_exterior == 1 ? kImageMode : kTransparentMode;
    params->KeepInRange();
    return params;
}

bool PluginKaleidoscope::SetFilterParams(const CFilterParams& params)
{
    const auto* kaleidoscope = dynamic_cast<const CKaleidoscopeParams*>(&params);
    if (!kaleidoscope) return false;
    GetFader(kImagesSlider)->SetEditValue(kaleidoscope->m_imageCount);
    GetFader(kAngleSlider)->SetValue(kaleidoscope->m_systemAngle);
    // Modes 0 and 1 show as transparent, 2 and 3 as the image.
    if (kaleidoscope->m_undefinedAreas >= 0 && kaleidoscope->m_undefinedAreas <= 3) m_exterior = kaleidoscope->m_undefinedAreas / 2;
    SetEnabled(!params.IsMuted());
    TellWindow();
    return true;
}

void PluginKaleidoscope::ResetParams() { SetFilterParams(CKaleidoscopeParams()); }

void PluginKaleidoscope::SetExterior(int exterior)
{
    m_exterior = std::clamp(exterior, 0, kExteriors - 1);
    CvnPlugin::OnSettingChanged();
}

bool PluginKaleidoscope::GetProperties(IClassProperty& list) const
{
    CvnPlugin::GetProperties(list);
    list.SetValue(kExteriorKey, CVariant(m_exterior));
    return true;
}

bool PluginKaleidoscope::SetProperties(IClassProperty& list)
{
    CvnPlugin::SetProperties(list);
    int exterior = 0;
    // A stored 5 becomes 1. Without the key the present choice stays, unless the list asks for
    // missing values to be reset.
    if (GetPropInt(list, kExteriorKey, exterior))
        m_exterior = std::clamp(exterior, 0, kExteriors - 1);
    else if (list.ResetsMissing())
        m_exterior = 0;
    TellWindow();
    return true;
}

} // namespace OndixCorvane
