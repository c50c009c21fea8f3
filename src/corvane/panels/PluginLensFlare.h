#pragma once
// PluginLensFlare: the lens-flare panel: intensity (0 to 200, handed over as 0 to 2), the lens
// type and the flare's origin clicked in the view. The flare is sized as on a 1600 x 1200
// picture, so that a preview shows it as the full picture will.
#include "src/corvane/panels/OriginPickPanel.h"

class CLensFlaresParams;

namespace OndixCorvane {

class PluginLensFlare final : public OriginPickPanel {
public:
    static constexpr const char* kClassName = "PluginLensFlare";
    static constexpr int kIntensitySlider = 1115, kIntensityBox = 1113;
    static constexpr UINT kLensList = 1070;
    static constexpr int kLensTypes = 3;

    PluginLensFlare();
    explicit PluginLensFlare(const CLensFlaresParams& params);

    std::unique_ptr<CvnPlugin> Clone() const override { return std::make_unique<PluginLensFlare>(*this); }
    std::string GetClassName() const override { return kClassName; }
    int ColourSpaceSupport() const override { return 1; }
    std::unique_ptr<CFilterParams> GetFilterParams(const O2DLtScale& scale) const override;
    using CvnPlugin::GetFilterParams;
    bool SetFilterParams(const CFilterParams& params) override;
    void ResetParams() override;

    int GetLensType() const { return m_lensType; }
    // A lens chosen from the list.
    void ChooseLens(int lensType);

    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

private:
    int m_lensType = 1;
};

} // namespace OndixCorvane
