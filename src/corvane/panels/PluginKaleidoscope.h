#pragma once
// PluginKaleidoscope: the kaleidoscope panel. The Images slider moves in steps of two images
// (EvensRule), an Angle fader turns the wedge, a list chooses what fills the outside.
#include "src/corvane/engine/CvnPlugin.h"

class CKaleidoscopeParams;

namespace OndixCorvane {

// Slider value to shown value: twice the rounded value; back: the rounded value halved,
// truncated toward zero.
struct EvensRule : OndixUiGdi::Rule {
    double SliderToShown(double value) const override;
    double ShownToSlider(double value) const override;
};

class PluginKaleidoscope : public CvnPlugin {
public:
    static constexpr const char* kClassName = "PluginKaleidoscope";
    static constexpr int kImagesSlider = 1224, kAngleSlider = 1020;
    // Exterior entries: 0 transparent, 1 the image.
    static constexpr int kExteriors = 2;

    PluginKaleidoscope();
    explicit PluginKaleidoscope(const CKaleidoscopeParams& params);

    std::unique_ptr<CvnPlugin> Clone() const override { return std::make_unique<PluginKaleidoscope>(*this); }
    std::string GetClassName() const override { return kClassName; }
    int ColourSpaceSupport() const override { return 1; }
    std::unique_ptr<CFilterParams> GetFilterParams(const O2DLtScale& scale) const override;
    using CvnPlugin::GetFilterParams;
    bool SetFilterParams(const CFilterParams& params) override;
    void ResetParams() override;

    int GetExterior() const { return m_exterior; }
    void SetExterior(int exterior);

    // The base's keys (with "Images" and "Angle"), then "Exterior".
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

private:
    int m_exterior = 0;
};

} // namespace OndixCorvane
