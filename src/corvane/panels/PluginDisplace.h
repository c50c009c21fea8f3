#pragma once
// PluginDisplace: the displace panel: the picture is displaced by a pattern from the fill
// library, by horizontal and vertical strengths, with the pattern tiled or stretched and the
// uncovered areas wrapped round or filled from the edges.
#include "src/corvane/panels/FillPanel.h"

class CDisplaceFilterParams;

namespace OndixCorvane {

class PluginDisplace final : public FillPanel {
public:
    static constexpr const char* kClassName = "PluginDisplace";
    static constexpr int kHorizontalSlider = 1243, kHorizontalBox = 1246;
    static constexpr int kVerticalSlider = 1244, kVerticalBox = 1245;
    static constexpr UINT kScaleModeList = 1076, kUndefinedList = 1090;

    PluginDisplace();
    explicit PluginDisplace(const CDisplaceFilterParams& params);

    std::unique_ptr<CvnPlugin> Clone() const override { return std::make_unique<PluginDisplace>(*this); }
    std::string GetClassName() const override { return kClassName; }
    // The strengths at the preview scale; the map when there is a pattern.
    std::unique_ptr<CFilterParams> GetFilterParams(const O2DLtScale& scale) const override;
    using CvnPlugin::GetFilterParams;
    bool SetFilterParams(const CFilterParams& params) override;
    void ResetParams() override;

    // 0 tile, 1 stretch to fit.
    int GetScaleMode() const { return m_scaleMode; }
    void ChooseScaleMode(int mode);
    // 0 wrap around, 1 repeat edges.
    int GetUndefinedAreas() const { return m_undefinedAreas; }
    void ChooseUndefinedAreas(int mode);

    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

private:
    int m_undefinedAreas = 0;
    int m_scaleMode = 0;
};

} // namespace OndixCorvane
