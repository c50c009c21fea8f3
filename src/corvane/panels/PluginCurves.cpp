/*
 * Edits one five-knot curve per channel through a knot model, three faders and a midpoint slider.
 * SelectChannel loads a channel's curve from m_curves into m_knots; a control change then goes
 * through ApplyControls into the model, and ReadBack copies the result to m_curves and to the
 * controls. GetFilterParams and GetProperties read m_curves alone, so a change left in the model
 * without ReadBack would not reach the picture or the stored panel.
 */
#include "src/corvane/panels/PluginCurves.h"

#include "platform/raster/filters/AdjustmentParams.h"
#include "src/corvane/engine/PanelStrings.h"
#include "src/corvane/panels/PanelTemplates.h"
#include "src/corvane/panels/SplineProperties.h"

#include <algorithm>
#include <cmath>

namespace OndixCorvane {

namespace {

constexpr int kKnots = 5;
constexpr const char* kSplinesKey = "Splines";
// The composite's default amounts of knots 1 to 3.
constexpr double kDefaultAmounts[] = {-0.2, 0.24, 0.24};

// Slider positions 0, 10 and 20 give middle knot inputs of 0.40, 0.50 and 0.60; ReadBack does the
// reverse.
double MidpointOfPosition(int position) { return (position + 40) / 100.0; }

} // namespace

PluginCurves::PluginCurves(bool identity) : CvnPlugin(IDS_PANEL_CURVES, nullptr, int(IDD_PANEL_CURVES))
{
    // The order matters: SelectChannel refuses a channel until the curves exist, and its ReadBack
    // needs the faders.
    BuildFaders();
    SetDefaultCurves(identity);
    SelectChannel(0);
}

PluginCurves::PluginCurves(const CCurvesParams& params, int colourOrder) : PluginCurves()
{
    SetColourSpace(ColourSpaceFromColourOrder(colourOrder));
    SetFilterParams(params);
}

PluginCurves::PluginCurves(const PluginCurves& other)
    : CvnPlugin(other), m_curves(other.m_curves), m_knots(other.m_knots), m_current(other.m_current), m_midpoint(other.m_midpoint)
{
}

void PluginCurves::BuildFaders()
{
    using OndixUiGdi::Fader;
    for (const auto& [slider, box] : {std::pair{kShadowsSlider, kShadowsBox}, std::pair{kMidtonesSlider, kMidtonesBox},
                                      std::pair{kHighlightsSlider, kHighlightsBox}})
        AddFader(std::make_unique<Fader>(OndixUiGdi::FaderUnit::Plain, -100, 100, 0, slider, box, std::string()));
}

Kernel::CSpline PluginCurves::DefaultCurve(int channel, bool identity)
{
    Kernel::CSpline curve;
    const double inputs[kKnots] = {0, 0.25, 0.5, 0.75, 1};
    double outputs[kKnots] = {0, 0.25, 0.5, 0.75, 1};
    // Only the composite's three inner outputs are replaced; its end knots stay at 0 and 1, and
    // the inputs stay evenly spaced.
    if (channel == 0 && !identity)
        for (int knot = 1; knot <= 3; ++knot) outputs[knot] = CurveKnots::KnotOutputForAmount(knot, kDefaultAmounts[knot - 1]);
    curve.Set(inputs, outputs, kKnots);
    return curve;
}

void PluginCurves::SetDefaultCurves(bool identity)
{
    m_curves.clear();
    for (int channel = 0; channel < CCurvesParams::kChannels; ++channel) m_curves.push_back(DefaultCurve(channel, identity));
}

std::unique_ptr<CFilterParams> PluginCurves::GetFilterParams(const O2DLtScale&) const
{
    auto params = std::make_unique<CCurvesParams>();
    for (int channel = 0; channel < CCurvesParams::kChannels; ++channel) params->m_curves[size_t(channel)] = m_curves[size_t(channel)];
    params->m_parametric = false;
    return params;
}

bool PluginCurves::SetFilterParams(const CFilterParams& params)
{
    const auto* curves = dynamic_cast<const CCurvesParams*>(&params);
    if (!curves) return false;
    m_curves.assign(curves->m_curves.begin(), curves->m_curves.end());
    // The knot model works on five knots: another curve gives the channel's default.
    for (int channel = 0; channel < CCurvesParams::kChannels; ++channel)
        if (m_curves[size_t(channel)].GetKnots().size() != size_t(kKnots)) m_curves[size_t(channel)] = DefaultCurve(channel, false);
    SetEnabled(!params.IsMuted());
    SelectChannel(0);
    return true;
}

// Resetting goes through the five-knot check, so a default curve with another knot count becomes
// DefaultCurve(channel, false), which for the composite includes the lift.
void PluginCurves::ResetParams() { SetFilterParams(CCurvesParams()); }

void PluginCurves::SelectChannel(int channel)
{
    if (channel < 0 || channel >= GetChannelCount()) return;
    // The index and the model must both change before ReadBack, which writes the model's curve
    // into m_curves[m_current]. With just one of them switched, one channel's curve would
    // overwrite another's.
    m_current = channel;
    m_knots.SetSpline(m_curves[size_t(channel)]);
    ReadBack();
    TellWindow();
}

bool PluginCurves::ApplyControls()
{
    // The results are joined with |= and not ||, so that each setter runs even when an earlier one
    // has already moved a knot.
    bool moved = m_knots.SetShadows(GetFader(kShadowsSlider)->GetValue() / 100);
    moved |= m_knots.SetMidtones(GetFader(kMidtonesSlider)->GetValue() / 100);
    moved |= m_knots.SetHighlights(GetFader(kHighlightsSlider)->GetValue() / 100);
    bool midpointMoved = false;
    m_knots.SetMidpoint(MidpointOfPosition(m_midpoint), midpointMoved);
    return moved || midpointMoved;
}

void PluginCurves::ReadBack()
{
    if (m_current >= 0) m_curves[size_t(m_current)] = m_knots.GetSpline();
    // The faders are set from the model, not left at what was asked, so they show the amounts the
    // curve really has.
    GetFader(kShadowsSlider)->SetValue(100 * m_knots.GetShadows());
    GetFader(kMidtonesSlider)->SetValue(100 * m_knots.GetMidtones());
    GetFader(kHighlightsSlider)->SetValue(100 * m_knots.GetHighlights());
    // Rounding keeps the position stable: a midpoint of 0.5 gives 10 even if the product falls a
    // hair below 50.
    m_midpoint = int(std::lround(100 * m_knots.GetMidpoint() - 40));
}

void PluginCurves::OnSettingChanged(int controlId)
{
    // The stack hears first of the control itself, then of kCurve once a knot has moved. These
    // qualified calls go straight to the base and do not re-enter this override.
    CvnPlugin::OnSettingChanged(controlId);
    if (controlId == int(kCurve) || !ApplyControls()) return;
    ReadBack();
    TellWindow();
    CvnPlugin::OnSettingChanged(int(kCurve));
}

void PluginCurves::MoveMidpoint(int position)
{
    // A position of 25 is held at 20, an input of 0.60.
    m_midpoint = std::clamp(position, 0, kMidpointPositions);
    if (!ApplyControls()) return;
    ReadBack();
    TellWindow();
    CvnPlugin::OnSettingChanged(int(kCurve));
}

void PluginCurves::OnCurveEdited(const Kernel::CSpline& curve)
{
    // A curve with another knot count is dropped. ApplyControls is not used here, because it would
    // push the old fader values over the dragged curve.
    if (curve.GetKnots().size() != size_t(kKnots)) return;
    m_knots.SetSpline(curve);
    ReadBack();
    TellWindow();
    CvnPlugin::OnSettingChanged(int(kCurve));
}

bool PluginCurves::GetProperties(IClassProperty& list) const
{
    CvnPlugin::GetProperties(list);
    IClassProperty& splines = *list.AddChild(kSplinesKey);
    for (const Kernel::CSpline& curve : m_curves) WriteSplineKnots(*splines.AddChild(IClassProperty::ITEM_TAG), curve);
    return true;
}

bool PluginCurves::SetProperties(IClassProperty& list)
{
    CvnPlugin::SetProperties(list);
    const IClassProperty* splines = list.GetChild(kSplinesKey);
    if (!splines) return true;
    // Always one curve per channel: a missing, unreadable or odd one is the channel's default.
    const std::vector<IClassProperty*> items = splines->GetItems();
    for (int channel = 0; channel < CCurvesParams::kChannels; ++channel) {
        // Starting from the default and reading into a separate spline keeps a half-read curve out
        // of the panel. Items beyond the channel count are ignored.
        Kernel::CSpline curve = DefaultCurve(channel, false);
        if (size_t(channel) < items.size()) {
            Kernel::CSpline read;
            if (ReadSplineKnots(*items[size_t(channel)], read, kKnots) && read.GetKnots().size() == size_t(kKnots)) curve = read;
        }
        m_curves[size_t(channel)] = curve;
    }
    // The model still holds the curve from before loading; without this, the next ReadBack would
    // write it over the loaded one.
    SelectChannel(std::max(m_current, 0));
    return true;
}

} // namespace OndixCorvane
