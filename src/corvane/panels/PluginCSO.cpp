/*
 * Holds a tolerance in a fader and a colour that comes from the session through the panel's host.
 * A click on the colour button sends or withdraws the request, reported colours arrive in
 * CallbackColour, and a cancelled request arrives in CallbackCancel. Both callbacks refresh the
 * window, but only a new colour counts as a changed setting.
 */
#include "src/corvane/panels/PluginCSO.h"

#include "platform/raster/filters/EffectParams.h"

namespace OndixCorvane {

namespace {
constexpr UINT kNameId = 1080;
constexpr char kColourKey[] = "Colour";
} // namespace

PluginCSO::PluginCSO() : CvnPlugin(kNameId, nullptr, kTemplate)
{
    AddFader(std::make_unique<OndixUiGdi::Fader>(OndixUiGdi::FaderUnit::Plain, 0, 255, 14, kToleranceSlider, kToleranceBox, "Tolerance"));
}

PluginCSO::PluginCSO(const CSOParams& params) : PluginCSO() { SetFilterParams(params); }

// Written out to leave m_picking at false: the request belongs to the original panel, and the copy
// has made none.
PluginCSO::PluginCSO(const PluginCSO& other) : CvnPlugin(other), m_colour(other.m_colour) {}

std::unique_ptr<CFilterParams> PluginCSO::GetFilterParams(const O2DLtScale&) const
{
    auto params = std::make_unique<CSOParams>();
    params->m_tolerance = GetFader(kToleranceSlider)->GetIntValue();
    params->m_colour = m_colour;
    return params;
}

bool PluginCSO::SetFilterParams(const CFilterParams& params)
{
    const auto* cso = dynamic_cast<const CSOParams*>(&params);
    if (!cso) return false;
    GetFader(kToleranceSlider)->SetValue(cso->m_tolerance);
    m_colour = cso->m_colour;
    SetEnabled(!params.IsMuted());
    TellWindow();
    return true;
}

void PluginCSO::ResetParams() { SetFilterParams(CSOParams()); }

void PluginCSO::ClickColourButton()
{
    // Can be null; the button then still changes state, but no request is made.
    PluginHostLink* host = GetHost();
    if (!m_picking) {
        if (host) host->RequestColour();
    } else if (host) {
        host->CancelRequest();
    }
    m_picking = !m_picking;
    TellWindow();
}

void PluginCSO::CallbackColour(COLORREF colour)
{
    m_colour = colour;
    TellWindow();
    // Reports the colour button as the control that changed, after the new colour is stored.
    OnSettingChanged(int(kColourButton));
}

void PluginCSO::CallbackCancel()
{
    m_picking = false;
    TellWindow();
}

bool PluginCSO::GetProperties(IClassProperty& list) const
{
    CvnPlugin::GetProperties(list);
    list.SetValue(kColourKey, CVariant(int(m_colour)));
    return true;
}

bool PluginCSO::SetProperties(IClassProperty& list)
{
    CvnPlugin::SetProperties(list);
    int colour = 0;
    // Without a readable value the present colour stays. It is stored as an int and cast back
    // here.
    if (GetPropInt(list, kColourKey, colour)) m_colour = COLORREF(colour);
    return true;
}

} // namespace OndixCorvane
