#include "src/corvane/panels/PluginRipple.h"

#include "platform/raster/filters/EffectParams.h"
#include "src/corvane/panels/ImagePlaces.h"
#include "src/corvane/panels/PanelTemplates.h"

#include <algorithm>
#include <cmath>

namespace OndixCorvane {

namespace {
constexpr UINT kRippleName = 3075;
constexpr const char* kOriginKey = "Origin";
} // namespace

PluginRipple::PluginRipple() : CvnPlugin(kRippleName, nullptr, int(IDD_PANEL_RIPPLE))
{
    AddFader(std::make_unique<OndixUiGdi::Fader>(OndixUiGdi::FaderUnit::Plain, 0, 200, 100, kIntensitySlider, 1113, "Intensity"));
}

PluginRipple::PluginRipple(const CRippleParams& params) : PluginRipple() { SetFilterParams(params); }

PluginRipple::PluginRipple(const PluginRipple& other) : CvnPlugin(other), m_origin(other.m_origin) {}

std::unique_ptr<CFilterParams> PluginRipple::GetFilterParams(const O2DLtScale&) const
{
    auto params = std::make_unique<CRippleParams>();
    params->m_ripples = GetFader(kIntensitySlider)->GetIntValue();
    params->m_originX = m_origin.x;
    params->m_originY = m_origin.y;
    params->KeepInRange();
    return params;
}

bool PluginRipple::SetFilterParams(const CFilterParams& params)
{
    const auto* ripple = dynamic_cast<const CRippleParams*>(&params);
    if (!ripple) return false;
    GetFader(kIntensitySlider)->SetValue(ripple->m_ripples);
    m_origin = O2DDblPoint(ripple->m_originX, ripple->m_originY);
    SetEnabled(!params.IsMuted());
    TellWindow();
    return true;
}

void PluginRipple::ResetParams() { SetFilterParams(CRippleParams()); }

void PluginRipple::ClickOriginButton()
{
    m_picking = !m_picking;
    if (PluginHostLink* host = GetHost()) {
        if (m_picking)
            host->RequestPoint();
        else
            host->CancelRequest();
    }
    TellWindow();
}

void PluginRipple::CallbackPoint(const O2DDblPoint& point)
{
    const CSize size = OriginalImageSize(*this);
    if (size.cx <= 0 || size.cy <= 0) return;
    m_origin = O2DDblPoint(std::clamp(point.x / size.cx, 0.0, 1.0), std::clamp(point.y / size.cy, 0.0, 1.0));
    TellWindow();
    CvnPlugin::OnSettingChanged(kOriginButton);
}

void PluginRipple::CallbackCancel()
{
    m_picking = false;
    TellWindow();
}

std::string PluginRipple::GetOriginText() const
{
    const CSize size = OriginalImageSize(*this);
    return std::to_string(std::lround(m_origin.x * size.cx)) + "," + std::to_string(std::lround(m_origin.y * size.cy));
}

bool PluginRipple::GetProperties(IClassProperty& list) const
{
    CvnPlugin::GetProperties(list);
    IClassProperty& origin = *list.AddChild(kOriginKey);
    origin.SetValue("X", CVariant(m_origin.x));
    origin.SetValue("Y", CVariant(m_origin.y));
    return true;
}

bool PluginRipple::SetProperties(IClassProperty& list)
{
    CvnPlugin::SetProperties(list);
    if (const IClassProperty* origin = list.GetChild(kOriginKey)) {
        double x = 0, y = 0;
        if (GetPropDouble(*origin, "X", x) && GetPropDouble(*origin, "Y", y) && std::isfinite(x) && std::isfinite(y))
            m_origin = O2DDblPoint(std::clamp(x, 0.0, 1.0), std::clamp(y, 0.0, 1.0));
    }
    TellWindow();
    return true;
}

} // namespace OndixCorvane
