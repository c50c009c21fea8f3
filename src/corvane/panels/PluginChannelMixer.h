#pragma once
// PluginChannelMixer: the channel mixer panel. Its state is the whole mix: per output channel
// the percentages of the source channels and a constant. The faders show one output channel's
// row at a time (Red, Green, Blue and Constant for RGB images; Cyan to Black and Constant for
// CMYK); monochrome mixes one grey row.
#include "src/corvane/engine/CvnPlugin.h"

#include <array>
#include <vector>

class CChannelMixerParams;

namespace OndixCorvane {

class PluginChannelMixer : public CvnPlugin {
public:
    static constexpr const char* kClassName = "PluginChannelMixer";
    static constexpr int kRows = 4, kColumns = 5;
    using Matrix = std::array<std::array<int, kColumns>, kRows>;

    // The faders of the colour space (2 CMYK, any other RGB).
    explicit PluginChannelMixer(int colourSpace = 1);
    // Locked to the colour space of the colour order.
    PluginChannelMixer(const CChannelMixerParams& params, int colourOrder);

    std::unique_ptr<CvnPlugin> Clone() const override { return std::make_unique<PluginChannelMixer>(*this); }
    std::string GetClassName() const override { return kClassName; }
    bool LocksToColourSpace() const override { return true; }
    std::unique_ptr<CFilterParams> GetFilterParams(const O2DLtScale& scale) const override;
    using CvnPlugin::GetFilterParams;
    // Takes the mix and shows the first output channel.
    bool SetFilterParams(const CFilterParams& params) override;
    void ResetParams() override;
    // A fader moved: the shown row takes the faders' values.
    void OnSettingChanged(int controlId) override;
    using CvnPlugin::OnSettingChanged;

    bool IsCmyk() const { return m_cmyk; }
    const Matrix& GetMatrix() const { return m_matrix; }
    bool IsMonochrome() const { return m_monochrome; }
    // Monochrome narrows the outputs to the one grey row, shown at once.
    void SetMonochrome(bool monochrome);
    int GetChannel() const { return m_channel; }
    // Shows an output channel's row (the stack is not told).
    void SelectChannel(int channel);
    // The string ids of the output channel list's entries.
    std::vector<UINT> GetChannelNames() const;
    // The fader sliders in column order.
    const std::vector<int>& GetColumnSliders() const;

    // The base's keys, "Percentages" (the mix row by row) and "IsMonochrome".
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

private:
    void SaveFaders();
    void LoadFaders();

    bool m_cmyk;
    Matrix m_matrix{};
    bool m_monochrome = false;
    int m_channel = 0;
};

} // namespace OndixCorvane
