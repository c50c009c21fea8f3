#pragma once
// PluginLevels: the panel of the levels adjustment. Per colour channel (master, then red, green
// and blue, or the four inks of a CMYK image) an input range with its gamma and an output
// range; black and white pickers that take a colour clicked in the view; Auto-Level and
// Auto-Contrast from the histograms the panel's effect reports while it renders; and the two
// clip faders of the automatic adjustments. The value boxes show the current channel.
#include "src/corvane/engine/CvnPlugin.h"

#include <array>
#include <cstdint>

class CLevelsParams;

namespace OndixCorvane {

namespace LevelsIds {
constexpr UINT kAutoLevel = 1352, kAutoContrast = 1354;
constexpr UINT kChannel = 1070;
constexpr UINT kBlackPicker = 1011, kWhitePicker = 1019;
constexpr UINT kGraph = 1089;
constexpr UINT kInputSlider = 1350, kOutputBar = 1200, kOutputSlider = 1356;
constexpr UINT kInputBlackBox = 1212, kInputWhiteBox = 1216, kGammaBox = 1219;
constexpr UINT kOutputBlackBox = 1206, kOutputWhiteBox = 1209;
constexpr UINT kClipBlacksSlider = 1202, kClipBlacksBox = 1204;
constexpr UINT kClipWhitesSlider = 1118, kClipWhitesBox = 1121;
} // namespace LevelsIds

class PluginLevels : public CvnPlugin {
public:
    static constexpr const char* kClassName = "PluginLevels";
    static constexpr int kChannels = 5;
    using Histogram = std::array<std::uint32_t, 256>;
    using Histograms = std::array<Histogram, kChannels>;

    struct Channel {
        int inputBlack = 0;
        int inputWhite = 255;
        double gamma = 1.0;
        int outputBlack = 0;
        int outputWhite = 255;
        bool operator==(const Channel&) const = default;
    };

    PluginLevels();
    // Locked to the colour space of the order: four channels for RGB, five otherwise.
    PluginLevels(const CLevelsParams& params, int colourOrder);
    // Copies the channels and histograms; the copy takes no histograms from renders until
    // a window shows it, and no picker is active in it.
    PluginLevels(const PluginLevels& other);
    ~PluginLevels() override;

    std::unique_ptr<CvnPlugin> Clone() const override { return std::make_unique<PluginLevels>(*this); }
    std::string GetClassName() const override { return kClassName; }
    bool LocksToColourSpace() const override { return true; }
    bool RenderInRealtime() const override { return true; }
    bool UsesHooks() const override { return true; }

    std::unique_ptr<CFilterParams> GetFilterParams(const O2DLtScale& scale) const override;
    using CvnPlugin::GetFilterParams;
    // Levels parameters set every channel and the clips, clear the pickers and histograms and
    // show channel 0; others are refused.
    bool SetFilterParams(const CFilterParams& params) override;
    void ResetParams() override;
    // Adds the effect; at full size, or after a change, it reports its histograms.
    CEffectFilter* AddEffects(CCompositeEffectFilter& composite, const O2DLtScale& scale) override;
    // A value box was edited: the current channel takes the boxes' values.
    void OnSettingChanged(int controlId) override;
    using CvnPlugin::OnSettingChanged;

    int GetChannelCount() const { return m_channelCount; }
    const Channel& GetChannel(int index) const { return m_levels.at(size_t(index)); }
    int GetCurrentChannel() const { return m_current; }
    // Shows the channel in the value boxes.
    void ShowChannel(int index);

    // The input slider's middle pointer for a channel's gamma, and the gamma of a position.
    static int MidPoint(const Channel& channel);
    static double GammaAt(const Channel& channel, int position);
    // A pointer of the input slider (0 black, 1 middle, 2 white) or the output slider (0 black,
    // 1 white) of the current channel dragged to a position; the position it keeps.
    int MoveInputPointer(int pointer, int position);
    int MoveOutputPointer(int pointer, int position);

    // The pickers: none, black or white active; a click on the other one switches.
    void PickBlack();
    void PickWhite();
    bool IsPickingBlack() const { return m_pickingBlack; }
    bool IsPickingWhite() const { return m_pickingWhite; }
    void CallbackColour(COLORREF colour) override;
    void CallbackCancel() override;

    // Levels from the last reported histograms, for every channel.
    void AutoLevel();
    void AutoContrast();

    const Histograms& GetShownHistograms() const { return m_shown; }
    // Takes histograms as the effect reported them (on the UI thread).
    void TakeHistograms(const Histograms& counts);
    // Whether histograms of renders reach the panel (while a window shows it).
    void SetLive(bool live);

    // The base's keys and, under a key of ours, every channel's levels.
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

private:
    void AddFaders();
    void LoadBoxes();
    // Channels 1..count-1 keep white at least two above black after a pick.
    void KeepPickedApart(bool black);
    void TakeLevels(const CLevelsParams& params, bool levelsOnly);

    std::array<Channel, kChannels> m_levels{};
    Histograms m_auto{};
    Histograms m_shown{};
    int m_channelCount = 4;
    int m_current = 0;
    bool m_changed = false;
    bool m_pickingBlack = false;
    bool m_pickingWhite = false;
    int m_liveId;
    bool m_live = false;
};

} // namespace OndixCorvane
