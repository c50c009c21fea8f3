#pragma once
// PluginRipple: the ripple panel. An Intensity fader and the origin the ripples spread from,
// placed by pressing the origin button and clicking in the image; the origin stays inside the
// image.
#include "src/corvane/panels/OriginPickPanel.h"

#include <string>

class CRippleParams;

namespace OndixCorvane {

class PluginRipple : public OriginPickPanel {
public:
    static constexpr const char* kClassName = "PluginRipple";
    static constexpr int kIntensitySlider = 1115;

    PluginRipple();
    explicit PluginRipple(const CRippleParams& params);
    // The copy is not picking.
    PluginRipple(const PluginRipple& other) = default;

    std::unique_ptr<CvnPlugin> Clone() const override { return std::make_unique<PluginRipple>(*this); }
    std::string GetClassName() const override { return kClassName; }
    std::unique_ptr<CFilterParams> GetFilterParams(const O2DLtScale& scale) const override;
    using CvnPlugin::GetFilterParams;
    bool SetFilterParams(const CFilterParams& params) override;
    void ResetParams() override;

protected:
    O2DDblPoint KeepOrigin(const O2DDblPoint& origin) const override;
};

} // namespace OndixCorvane
