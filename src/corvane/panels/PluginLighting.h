#pragma once
// The two panels of the lighting parameters. PluginAdjustLighting ("Lighting") sets exposure,
// brightness, contrast, the shadow and highlight amounts and the black point, with radii of its
// own; PluginShadowsAndHighlights sets the amounts, ranges and radii of shadows and highlights
// and the contrast. The parameters remember which panel made them.
#include "src/corvane/engine/CvnPlugin.h"

class CAdjustLightingParams;

namespace OndixCorvane {

class PluginAdjustLighting : public CvnPlugin {
public:
    static constexpr const char* kClassName = "PluginAdjustLighting";
    static constexpr int kExposureSlider = 1008;
    // The radius of the tone surroundings, in pixels of the image.
    static constexpr double kRadius = 25;

    PluginAdjustLighting();
    explicit PluginAdjustLighting(const CAdjustLightingParams& params);

    std::unique_ptr<CvnPlugin> Clone() const override { return std::make_unique<PluginAdjustLighting>(*this); }
    std::string GetClassName() const override { return kClassName; }
    // Radii of kRadius at the preview scale, at least one pixel.
    std::unique_ptr<CFilterParams> GetFilterParams(const O2DLtScale& scale) const override;
    using CvnPlugin::GetFilterParams;
    bool SetFilterParams(const CFilterParams& params) override;
    void ResetParams() override;
};

class PluginShadowsAndHighlights : public CvnPlugin {
public:
    static constexpr const char* kClassName = "PluginShadowsAndHighlights";

    PluginShadowsAndHighlights();
    explicit PluginShadowsAndHighlights(const CAdjustLightingParams& params);

    std::unique_ptr<CvnPlugin> Clone() const override { return std::make_unique<PluginShadowsAndHighlights>(*this); }
    std::string GetClassName() const override { return kClassName; }
    // Radii at the preview scale.
    std::unique_ptr<CFilterParams> GetFilterParams(const O2DLtScale& scale) const override;
    using CvnPlugin::GetFilterParams;
    bool SetFilterParams(const CFilterParams& params) override;
    void ResetParams() override;
};

} // namespace OndixCorvane
