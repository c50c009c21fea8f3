#pragma once
// PluginUnsharpMask: the panel of the unsharp mask: Amount in the main part, Radius and
// Threshold in the advanced part, each fader mapped through its own rule.
#include "src/corvane/engine/CvnPlugin.h"

class CUnsharpMaskParams;

namespace OndixCorvane {

class PluginUnsharpMask : public CvnPlugin {
public:
    static constexpr const char* kClassName = "PluginUnsharpMask";
    static constexpr int kRadiusSlider = 1037, kRadiusBox = 1103;
    static constexpr int kThresholdSlider = 1161, kThresholdBox = 1165;
    static constexpr int kAmountSlider = 1169, kAmountBox = 1170;

    PluginUnsharpMask();
    explicit PluginUnsharpMask(const CUnsharpMaskParams& params);

    std::unique_ptr<CvnPlugin> Clone() const override { return std::make_unique<PluginUnsharpMask>(*this); }
    std::string GetClassName() const override { return kClassName; }
    // Radius is the shown radius at the scale, amount the shown percentage as a fraction.
    std::unique_ptr<CFilterParams> GetFilterParams(const O2DLtScale& scale) const override;
    using CvnPlugin::GetFilterParams;
    bool SetFilterParams(const CFilterParams& params) override;
    void ResetParams() override;
};

} // namespace OndixCorvane
