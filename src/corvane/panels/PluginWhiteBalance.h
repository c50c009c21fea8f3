#pragma once
// PluginWhiteBalance: the white balance panel: Temperature (shown in Kelvin through TempRule),
// Tint and Saturation, a list of light-source presets that follows the faders, and a picker
// that sets the temperature from a colour clicked in the view.
#include "src/corvane/engine/CvnPlugin.h"

class CWhiteBalanceParams;

namespace OndixCorvane {

// Temperature position (-100..100) and Kelvin (2000..10000, 5500 at 0).
struct TempRule final : OndixUiGdi::Rule {
    double SliderToShown(double value) const override;
    double ShownToSlider(double value) const override;
};

// The temperature position whose correction makes the colour neutral: 0 for a grey, negative
// for a warm (reddish) colour, positive for a cool one.
int TemperaturePositionOf(COLORREF colour);

class PluginWhiteBalance : public CvnPlugin {
public:
    static constexpr const char* kClassName = "PluginWhiteBalance";
    static constexpr int kTemperatureSlider = 1249, kTemperatureBox = 1250;
    static constexpr int kTintSlider = 1213, kTintBox = 1251;
    static constexpr int kSaturationSlider = 1345, kSaturationBox = 1346;
    static constexpr UINT kPresetList = 1070, kPicker = 1019;
    static constexpr int kPresets = 6;
    static constexpr int kCustom = 5;

    struct Preset {
        UINT nameId;
        int kelvin;
        int tint;
    };
    // The presets; the last, "Custom", holds the last values no other preset matched.
    static const Preset& GetPreset(int row);

    PluginWhiteBalance();
    explicit PluginWhiteBalance(const CWhiteBalanceParams& params);

    std::unique_ptr<CvnPlugin> Clone() const override { return std::make_unique<PluginWhiteBalance>(*this); }
    std::string GetClassName() const override { return kClassName; }
    std::unique_ptr<CFilterParams> GetFilterParams(const O2DLtScale& scale) const override;
    using CvnPlugin::GetFilterParams;
    bool SetFilterParams(const CFilterParams& params) override;
    void ResetParams() override;
    // Temperature or tint moved: the preset shown follows.
    void OnChange(int key) override;

    // The preset the faders match (Custom takes them when no other does).
    int GetShownPreset() const { return m_preset; }
    // Sets temperature and tint from the preset row.
    void ChoosePreset(int row);

    void Pick();
    bool IsPicking() const { return m_picking; }
    void CallbackColour(COLORREF colour) override;
    void CallbackCancel() override;

private:
    void MatchPreset();

    int m_preset = 2;
    bool m_picking = false;
};

} // namespace OndixCorvane
