/*
 * Keeps the angle and distance faders in step with a handle dragged in the view, and turns the
 * faders into blur parameters. Drag() opens and closes the request; while m_dragging is set,
 * OnSettingChanged sends the fader values to the host, and AngleDistanceCallback brings the view's
 * values back. The request speaks hundredths of a degree, the faders whole degrees.
 */
#include "src/corvane/panels/PluginMotionBlur.h"

#include "platform/raster/filters/EffectParams.h"

#include <cmath>

namespace OndixCorvane {

namespace {
constexpr UINT kMotionBlurName = 3017;
constexpr UINT kMotionBlurTemplate = 4023;
constexpr int kHundredths = 100;
} // namespace

PluginMotionBlur::PluginMotionBlur() : CvnPlugin(kMotionBlurName, nullptr, int(kMotionBlurTemplate))
{
    using OndixUiGdi::Fader;
    AddFader(std::make_unique<Fader>(OndixUiGdi::FaderUnit::Degrees, 0, 360, 0, kAngleSlider, kAngleBox, "Angle"));
    AddFader(std::make_unique<Fader>(OndixUiGdi::FaderUnit::Pixels, 0, 100, 20, kDistanceSlider, kDistanceBox, "Distance"));
}

PluginMotionBlur::PluginMotionBlur(const CMotionBlurParams& params) : PluginMotionBlur() { SetFilterParams(params); }

std::unique_ptr<CFilterParams> PluginMotionBlur::GetFilterParams(const O2DLtScale& scale) const
{
    auto params = std::make_unique<CMotionBlurParams>();
    params->m_angle = GetFader(kAngleSlider)->GetIntValue();
    params->m_distance = GetFader(kDistanceSlider)->GetIntValue(scale);
    return params;
}

bool PluginMotionBlur::SetFilterParams(const CFilterParams& params)
{
    const auto* blur = dynamic_cast<const CMotionBlurParams*>(&params);
    if (!blur) return false;
    GetFader(kAngleSlider)->SetValue(blur->m_angle);
    GetFader(kDistanceSlider)->SetValue(blur->m_distance);
    m_dragging = false;
    SetEnabled(!params.IsMuted());
    TellWindow();
    return true;
}

void PluginMotionBlur::ResetParams() { SetFilterParams(CMotionBlurParams()); }

void PluginMotionBlur::StartRequest()
{
    // The distance goes out without a preview scale, because the view answers in image pixels.
    // Without a host nothing is sent.
    if (PluginHostLink* host = GetHost())
        host->StartAngleDistanceRequest(GetFader(kAngleSlider)->GetIntValue() * kHundredths, GetFader(kDistanceSlider)->GetIntValue());
}

void PluginMotionBlur::Drag()
{
    // The flag flips even without a host. The early return keeps the click that ends a request
    // from opening a new one.
    if (m_dragging) {
        if (PluginHostLink* host = GetHost()) host->EndAngleDistanceRequest();
        m_dragging = false;
        return;
    }
    StartRequest();
    m_dragging = true;
}

void PluginMotionBlur::AngleDistanceCallback(int angle, double distance)
{
    // Whole degrees toward zero; a handle below the horizontal (a negative angle) is the same
    // direction within the fader's 0..360. The distance to the nearest pixel, halves away
    // from zero.
    int degrees = angle / kHundredths;
    // For example, -4550 is cut to -45 and becomes 315, while -50 is cut to 0 and stays there.
    if (degrees < 0) degrees += 360;
    GetFader(kAngleSlider)->SetValue(degrees);
    GetFader(kDistanceSlider)->SetValue(double(std::lround(distance)));
    TellWindow();
    // The base's notice: an answer of the view sends no new request.
    CvnPlugin::OnSettingChanged(kAngleSlider);
}

// Only the flag is cleared, so the next Drag() starts a request instead of ending one.
void PluginMotionBlur::CallbackCancel() { m_dragging = false; }

void PluginMotionBlur::OnSettingChanged(int controlId)
{
    if (m_dragging) StartRequest();
    CvnPlugin::OnSettingChanged(controlId);
}

} // namespace OndixCorvane
