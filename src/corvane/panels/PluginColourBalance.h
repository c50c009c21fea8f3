#pragma once
// PluginColourBalance: the colour balance panel. Three faders (cyan-red, magenta-green,
// yellow-blue) serve the three tone ranges; a list chooses the range they show; a check box
// keeps the luminosity.
#include "src/corvane/engine/CvnPlugin.h"

#include <array>

class CColourBalanceParams;

namespace OndixCorvane {

class PluginColourBalance : public CvnPlugin {
public:
    static constexpr const char* kClassName = "PluginColourBalance";
    static constexpr int kCyanRedSlider = 1116, kCyanRedBox = 1119;
    static constexpr int kMagentaGreenSlider = 1122, kMagentaGreenBox = 1123;
    static constexpr int kYellowBlueSlider = 1125, kYellowBlueBox = 1126;
    static constexpr UINT kRangeList = 1070, kPreserveLuminosity = 1139;
    static constexpr int kAxes = 3, kRanges = 3;
    // Shifts by axis (cyan-red, magenta-green, yellow-blue) and tone range (shadows,
    // midtones, highlights).
    using Shifts = std::array<std::array<int, kRanges>, kAxes>;

    // Starts with a warm shift of its own, shadows shown.
    PluginColourBalance();
    explicit PluginColourBalance(const CColourBalanceParams& params);

    std::unique_ptr<CvnPlugin> Clone() const override { return std::make_unique<PluginColourBalance>(*this); }
    std::string GetClassName() const override { return kClassName; }
    std::unique_ptr<CFilterParams> GetFilterParams(const O2DLtScale& scale) const override;
    using CvnPlugin::GetFilterParams;
    // Sets every shift and the flag, and shows the shadows.
    bool SetFilterParams(const CFilterParams& params) override;
    void ResetParams() override;
    // A fader moved: the shown range takes the three faders' values.
    void OnSettingChanged(int controlId) override;
    using CvnPlugin::OnSettingChanged;

    const Shifts& GetShifts() const { return m_shifts; }
    int GetRange() const { return m_range; }
    // Shows a range's shifts in the faders (the stack is not told).
    void ShowRange(int range);
    bool GetPreserveLuminosity() const { return m_preserveLuminosity; }
    void SetPreserveLuminosity(bool preserve);

    // The base's keys, the three axes' lists of shifts and the flag.
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

private:
    Shifts m_shifts{};
    bool m_preserveLuminosity = false;
    int m_range = 0;
};

} // namespace OndixCorvane
