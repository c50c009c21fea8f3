#pragma once
// PluginHSL: the hue, saturation and lightness panel. Seven channels (the master, then reds,
// yellows, greens, cyans, blues and magentas) each hold a hue, saturation and lightness
// adjustment, shown one channel at a time on three faders; in Colourize mode the same faders
// set the one hue, saturation and lightness the picture is toned with.
#include "src/corvane/engine/CvnPlugin.h"

#include <vector>

class CHSLParams;

namespace OndixCorvane {

class PluginHSL : public CvnPlugin {
public:
    static constexpr const char* kClassName = "PluginHSL";
    static constexpr int kHueSlider = 1349, kHueBox = 1355;
    static constexpr int kSaturationSlider = 1351, kSaturationBox = 1357;
    static constexpr int kLightnessSlider = 1353, kLightnessBox = 1201;
    static constexpr UINT kChannelList = 1070, kColourize = 1141;
    static constexpr int kChannels = 7;

    PluginHSL();
    explicit PluginHSL(const CHSLParams& params);
    // Copies the adjustments and the colourize values; the copy shows no channel.
    PluginHSL(const PluginHSL& other);

    std::unique_ptr<CvnPlugin> Clone() const override { return std::make_unique<PluginHSL>(*this); }
    std::string GetClassName() const override { return kClassName; }
    std::unique_ptr<CFilterParams> GetFilterParams(const O2DLtScale& scale) const override;
    using CvnPlugin::GetFilterParams;
    bool SetFilterParams(const CFilterParams& params) override;
    void ResetParams() override;
    // A fader moved: the shown channel, or the colourize values, take the faders' values.
    void OnSettingChanged(int controlId) override;
    using CvnPlugin::OnSettingChanged;

    // The channel on the faders; -1 for none.
    int GetCurrentChannel() const { return m_current; }
    void SelectChannel(int channel);
    bool IsColourize() const { return m_colourize; }
    void SetColourize(bool colourize);
    int GetHue(int channel) const { return m_hue.at(size_t(channel)); }
    int GetSaturation(int channel) const { return m_saturation.at(size_t(channel)); }
    int GetLightness(int channel) const { return m_lightness.at(size_t(channel)); }

    // The base's keys, the three lists, the colourize flag and values; reads the older form
    // of six ranges and single master values too.
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

private:
    // The faders show the colourize values, or the current channel's adjustments.
    void ShowMode();

    int m_current = -1;
    std::vector<int> m_hue = std::vector<int>(kChannels);
    std::vector<int> m_saturation = std::vector<int>(kChannels);
    std::vector<int> m_lightness = std::vector<int>(kChannels);
    bool m_colourize = false;
    double m_colourizeHue = 0;
    double m_colourizeSaturation = 25;
    double m_colourizeLightness = 0;
};

} // namespace OndixCorvane
