#pragma once
// PluginMotionBlur: the motion-blur panel: angle and distance faders, and a button that lets
// the user set both by dragging a handle in the image view. While the request runs (dragging),
// each answer of the view moves the faders, and a fader moved by hand moves the view's handle.
#include "src/corvane/engine/CvnPlugin.h"

class CMotionBlurParams;

namespace OndixCorvane {

class PluginMotionBlur final : public CvnPlugin {
public:
    static constexpr const char* kClassName = "PluginMotionBlur";
    static constexpr int kAngleSlider = 1020, kAngleBox = 1073;
    static constexpr int kDistanceSlider = 1152, kDistanceBox = 1153;
    static constexpr UINT kDragButton = 1151;

    PluginMotionBlur();
    explicit PluginMotionBlur(const CMotionBlurParams& params);
    // A copy is idle.
    PluginMotionBlur(const PluginMotionBlur& other) : CvnPlugin(other) {}

    std::unique_ptr<CvnPlugin> Clone() const override { return std::make_unique<PluginMotionBlur>(*this); }
    std::string GetClassName() const override { return kClassName; }
    // The angle as it is; the distance at the preview scale.
    std::unique_ptr<CFilterParams> GetFilterParams(const O2DLtScale& scale) const override;
    using CvnPlugin::GetFilterParams;
    // Ends the dragging state (the view's request stays open).
    bool SetFilterParams(const CFilterParams& params) override;
    void ResetParams() override;

    bool IsDragging() const { return m_dragging; }
    // The button was clicked: starts or ends the request.
    void Drag();
    // The view's handle moved: angle in hundredths of a degree, distance in image pixels.
    void AngleDistanceCallback(int angle, double distance) override;
    void CallbackCancel() override;
    // A fader moved by hand renews a running request with the new values.
    void OnSettingChanged(int controlId) override;
    using CvnPlugin::OnSettingChanged;

private:
    void StartRequest();

    bool m_dragging = false;
};

} // namespace OndixCorvane
