#pragma once
// PluginDepthOfField: the depth of field panel. A blur whose strength follows a linear or
// radial depth map laid along a line drawn on the image (the path button starts the drawing),
// with Radius and focal distance faders.
#include "src/corvane/engine/CvnPlugin.h"

#include <string>

class CDepthOfFieldParams;

namespace OndixCorvane {

class PluginDepthOfField : public CvnPlugin {
public:
    static constexpr const char* kClassName = "PluginDepthOfField";
    static constexpr int kRadiusSlider = 1037, kDistanceSlider = 1321;
    static constexpr int kPathButton = 1324;
    // Depth maps: 0 linear, 1 radial.
    static constexpr int kDepthMaps = 2;

    PluginDepthOfField();
    explicit PluginDepthOfField(const CDepthOfFieldParams& params);
    // The copy has no path request open.
    PluginDepthOfField(const PluginDepthOfField& other);

    std::unique_ptr<CvnPlugin> Clone() const override { return std::make_unique<PluginDepthOfField>(*this); }
    std::string GetClassName() const override { return kClassName; }
    int ColourSpaceSupport() const override { return 1; }
    // The radius at the preview scale.
    std::unique_ptr<CFilterParams> GetFilterParams(const O2DLtScale& scale) const override;
    using CvnPlugin::GetFilterParams;
    bool SetFilterParams(const CFilterParams& params) override;
    void ResetParams() override;

    // The line, in fractions of the original image's width and height.
    const O2DDblPoint& GetStart() const { return m_start; }
    const O2DDblPoint& GetEnd() const { return m_end; }
    int GetDepthMap() const { return m_depthMap; }
    void SetDepthMap(int depthMap);
    bool IsRequesting() const { return m_requesting; }
    // The path button: starts drawing the line in the image, or ends it.
    void ClickPathButton();
    // The line drawn, in pixels of the original image.
    void CallbackPath(const O2DDblPoint& start, const O2DDblPoint& end) override;
    void CallbackCancel() override;
    // "x,y -> x,y" in pixels of the original image.
    std::string GetGradientText() const;

    // The base's keys, then "GradientStart", "GradientEnd" and "DepthMap".
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

private:
    O2DDblPoint m_start{0.5, 0};
    O2DDblPoint m_end{0.5, 1};
    int m_depthMap = 1;
    bool m_requesting = false;
};

} // namespace OndixCorvane
