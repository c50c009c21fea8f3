#pragma once
// PluginDenoise: the panel of the denoise filter: strength and blend of the luminance and the
// colour noise, and the quality. RGB images only; the stack shows no preview while it is on.
#include "src/corvane/engine/CvnPlugin.h"

class CDenoiseParams;

namespace OndixCorvane {

class PluginDenoise : public CvnPlugin {
public:
    static constexpr const char* kClassName = "PluginDenoise";

    PluginDenoise();
    explicit PluginDenoise(const CDenoiseParams& params);

    std::unique_ptr<CvnPlugin> Clone() const override { return std::make_unique<PluginDenoise>(*this); }
    std::string GetClassName() const override { return kClassName; }
    int ColourSpaceSupport() const override { return 1; }
    bool ShouldPreview() const override { return false; }
    std::unique_ptr<CFilterParams> GetFilterParams(const O2DLtScale& scale) const override;
    using CvnPlugin::GetFilterParams;
    bool SetFilterParams(const CFilterParams& params) override;
    void ResetParams() override;
};

} // namespace OndixCorvane
