#pragma once
// PluginTexture: the texture panel: a pattern from the fill library embossed into the image,
// its depth and scale and the direction of the light. Depth and scale are stored under keys of
// their own ("Depth", "Scale"); records without them read as before. Without a pattern of its
// own and with an empty library the panel stays disabled whatever is asked.
#include "src/corvane/panels/FillPanel.h"

class CTextureFilterParams;

namespace OndixCorvane {

class PluginTexture final : public FillPanel {
public:
    static constexpr const char* kClassName = "PluginTexture";
    static constexpr int kDepthSlider = 1167, kDepthBox = 1173;
    static constexpr int kScaleSlider = 1195, kScaleBox = 1196;
    static constexpr UINT kDirectionControl = 1168;
    static constexpr int kDirections = 8;

    PluginTexture();
    explicit PluginTexture(const CTextureFilterParams& params);

    std::unique_ptr<CvnPlugin> Clone() const override { return std::make_unique<PluginTexture>(*this); }
    std::string GetClassName() const override { return kClassName; }
    int ColourSpaceSupport() const override { return 1; }
    void SetEnabled(bool enabled, bool updateHost = false) override;
    // Depth and scale at the preview scale; null without any pattern.
    std::unique_ptr<CFilterParams> GetFilterParams(const O2DLtScale& scale) const override;
    using CvnPlugin::GetFilterParams;
    bool SetFilterParams(const CFilterParams& params) override;
    void ResetParams() override;

    int GetDirection() const { return m_direction; }
    void SetDirection(int direction);

    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

private:
    int m_direction = 0;
};

} // namespace OndixCorvane
