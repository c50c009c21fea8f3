#pragma once
// PluginBWFilm: the black and white film panel. Seven faders set how light each colour family
// turns in grey; a check box adds a tint of the Hue and Saturation faders.
#include "src/corvane/engine/CvnPlugin.h"

class CBlackAndWhiteFilmParams;

namespace OndixCorvane {

class PluginBWFilm : public CvnPlugin {
public:
    static constexpr const char* kClassName = "PluginBWFilm";
    static constexpr int kHueSlider = 1229, kSaturationSlider = 1345;
    // The sliders of red, orange, yellow, green, cyan, blue and magenta.
    static constexpr int kColourSliders[] = {1135, 1142, 1133, 1136, 1129, 1137, 1131};

    PluginBWFilm();
    explicit PluginBWFilm(const CBlackAndWhiteFilmParams& params);

    std::unique_ptr<CvnPlugin> Clone() const override { return std::make_unique<PluginBWFilm>(*this); }
    std::string GetClassName() const override { return kClassName; }
    int ColourSpaceSupport() const override { return 1; }
    std::unique_ptr<CFilterParams> GetFilterParams(const O2DLtScale& scale) const override;
    using CvnPlugin::GetFilterParams;
    bool SetFilterParams(const CFilterParams& params) override;
    void ResetParams() override;

    bool IsTinted() const { return m_tint; }
    void SetTint(bool tint);

    // The base's keys (with every fader), then "Tint".
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

private:
    bool m_tint = false;
};

} // namespace OndixCorvane
