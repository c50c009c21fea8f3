#pragma once
// PluginSelectiveColour: the selective colour panel. Cyan, magenta, yellow and black changes
// for each of nine colour ranges; four faders show the chosen range's changes, a check box
// makes them relative to the ink already there.
#include "src/corvane/engine/CvnPlugin.h"

#include <array>

class CSelectiveColourParams;

namespace OndixCorvane {

class PluginSelectiveColour : public CvnPlugin {
public:
    static constexpr const char* kClassName = "PluginSelectiveColour";
    static constexpr int kRanges = 9, kInks = 4;
    static constexpr int kCyanSlider = 1178, kMagentaSlider = 1182, kYellowSlider = 1184, kBlackSlider = 1186;
    // The changes by range, each cyan, magenta, yellow and black.
    using Changes = std::array<std::array<int, kInks>, kRanges>;

    PluginSelectiveColour();
    explicit PluginSelectiveColour(const CSelectiveColourParams& params);

    std::unique_ptr<CvnPlugin> Clone() const override { return std::make_unique<PluginSelectiveColour>(*this); }
    std::string GetClassName() const override { return kClassName; }
    std::unique_ptr<CFilterParams> GetFilterParams(const O2DLtScale& scale) const override;
    using CvnPlugin::GetFilterParams;
    // Takes every change and shows the reds.
    bool SetFilterParams(const CFilterParams& params) override;
    void ResetParams() override;
    // A fader moved: the shown range takes the four faders' values.
    void OnSettingChanged(int controlId) override;
    using CvnPlugin::OnSettingChanged;

    const Changes& GetChanges() const { return m_changes; }
    int GetRange() const { return m_range; }
    // Shows a range's changes (the stack is not told).
    void SelectRange(int range);
    bool IsRelative() const { return m_relative; }
    void SetRelative(bool relative);
    // The string id of each range's name.
    static const std::array<UINT, kRanges>& RangeNames();

    // The base's keys, then "Cyan", "Magenta", "Yellow" and "Black" (nine changes each) and
    // "Relative".
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

private:
    Changes m_changes{};
    bool m_relative = true;
    int m_range = 0;
};

} // namespace OndixCorvane
