#pragma once
// PluginPageCurl: the page-curl panel: the curling corner, the curl's place (horizontal and
// vertical offsets), its two radii (the second only counts when the curl tapers, and its
// fader is disabled otherwise) and the midtone colour of the curled back.
#include "src/corvane/engine/CvnPlugin.h"

class CPageCurlParams;

namespace OndixCorvane {

class PluginPageCurl final : public CvnPlugin {
public:
    static constexpr const char* kClassName = "PluginPageCurl";
    static constexpr int kRadius1Slider = 1037, kRadius1Box = 1103;
    static constexpr int kRadius2Slider = 1045, kRadius2Box = 1107;
    static constexpr int kVerticalSlider = 1244, kVerticalBox = 1245;
    static constexpr int kHorizontalSlider = 1243, kHorizontalBox = 1246;
    static constexpr UINT kOriginList = 1070, kTaperBox = 1138, kColourBox = 1093;
    static constexpr int kCorners = 4;
    // The corners' names in the list's order: top left, top right, bottom left, bottom right.
    static UINT CornerNameId(int corner) { return 1037 + 2 * UINT(corner); }

    PluginPageCurl();
    explicit PluginPageCurl(const CPageCurlParams& params);

    std::unique_ptr<CvnPlugin> Clone() const override { return std::make_unique<PluginPageCurl>(*this); }
    std::string GetClassName() const override { return kClassName; }
    int ColourSpaceSupport() const override { return 1; }
    // The faders' values as they are, whatever the preview scale.
    std::unique_ptr<CFilterParams> GetFilterParams(const O2DLtScale& scale) const override;
    using CvnPlugin::GetFilterParams;
    bool SetFilterParams(const CFilterParams& params) override;
    void ResetParams() override;
    void EnableUI(bool enabled) override;

    int GetOrigin() const { return m_origin; }
    void ChooseOrigin(int corner);
    bool GetTaper() const { return m_taper; }
    void SetTaper(bool taper);
    COLORREF GetMidtone() const { return m_midtone; }
    void SetMidtone(COLORREF colour);

    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

private:
    // The second radius counts only with a taper.
    void EnableSecondRadius();

    bool m_taper = true;
    int m_origin = 0;
    COLORREF m_midtone = 0x808080;
};

} // namespace OndixCorvane
