#pragma once
// PluginCurves: the curves panel of five fixed knots. One curve per channel (composite first);
// the shown channel's curve is worked on in a knot model whose three inner knots follow the
// Shadows, Midtones and Highlights faders and whose middle knot's input follows the midpoint
// slider. Every change of the model is copied back into the channel's curve and read back into
// the faders, and the stack hears of it under the curve control's id.
#include "src/corvane/engine/CvnPlugin.h"
#include "src/corvane/panels/CurveKnots.h"

#include <vector>

class CCurvesParams;

namespace OndixCorvane {

class PluginCurves : public CvnPlugin {
public:
    static constexpr const char* kClassName = "PluginCurves";
    static constexpr UINT kChannelList = 1070, kCurve = 1087, kMidpointSlider = 1109;
    static constexpr int kShadowsSlider = 1099, kShadowsBox = 1101;
    static constexpr int kMidtonesSlider = 1017, kMidtonesBox = 1102;
    static constexpr int kHighlightsSlider = 1024, kHighlightsBox = 1104;
    static constexpr int kMidpointPositions = 20;

    // With identity every channel's curve is straight; else the composite has the panel's own
    // gentle lift.
    explicit PluginCurves(bool identity = false);
    // Locked to the colour space of the colour order.
    PluginCurves(const CCurvesParams& params, int colourOrder);
    PluginCurves(const PluginCurves& other);

    std::unique_ptr<CvnPlugin> Clone() const override { return std::make_unique<PluginCurves>(*this); }
    std::string GetClassName() const override { return kClassName; }
    bool RenderInRealtime() const override { return true; }
    bool LocksToColourSpace() const override { return true; }
    std::unique_ptr<CFilterParams> GetFilterParams(const O2DLtScale& scale) const override;
    using CvnPlugin::GetFilterParams;
    // Curves parameters replace every curve and show the composite; others are refused.
    bool SetFilterParams(const CFilterParams& params) override;
    void ResetParams() override;
    // A fader moved: the knots follow the faders and the slider.
    void OnSettingChanged(int controlId) override;
    using CvnPlugin::OnSettingChanged;

    int GetChannelCount() const { return int(m_curves.size()); }
    const Kernel::CSpline& GetCurve(int channel) const { return m_curves[size_t(channel)]; }
    // The channel shown (the composite at first).
    int GetCurrentChannel() const { return m_current; }
    // Shows a channel's curve in the knot model and reads the faders back (the stack is not told).
    void SelectChannel(int channel);
    const Kernel::CSpline& GetShownCurve() const { return m_knots.GetSpline(); }
    // The curve control was dragged: its curve becomes the shown channel's.
    void OnCurveEdited(const Kernel::CSpline& curve);
    int GetMidpointPosition() const { return m_midpoint; }
    // The midpoint slider moved (0 to 20: a middle knot input of 0.40 to 0.60).
    void MoveMidpoint(int position);

    // The base's keys, then "Splines": each channel's curve.
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

    // The default curve of a channel (0 the composite).
    static Kernel::CSpline DefaultCurve(int channel, bool identity);

private:
    void BuildFaders();
    void SetDefaultCurves(bool identity);
    // Passes the faders and the slider to the knot model; true when a knot moved.
    bool ApplyControls();
    // The model's curve into the shown channel, the faders and slider from the model.
    void ReadBack();

    std::vector<Kernel::CSpline> m_curves;
    CurveKnots m_knots;
    int m_current = 0;
    int m_midpoint = kMidpointPositions / 2;
};

} // namespace OndixCorvane
