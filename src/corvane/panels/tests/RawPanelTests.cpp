// The raw development panels: what they write into an open raw file and read back, and their
// lists' choices.
#include "platform/gdi/filters/LibRAW.h"
#include "src/corvane/panels/PanelIds.h"
#include "src/corvane/panels/PluginRaw.h"

#include <gtest/gtest.h>

using namespace OndixCorvane;

namespace {
// An open raw file that keeps the settings it is given.
struct KeptSettings : OndixIMG::IRAW {};
} // namespace

TEST(RawPanels, TheOutputFormatWritesItsBitDepthAndReadsAnyDepthButEightAsSixteen)
{
    PluginRawOutputFormat panel;
    KeptSettings raw;
    panel.Choose(RawIds::kBitDepth, 1);
    panel.SetToIRAW(raw);
    EXPECT_EQ(raw.GetOutputBits(), 16);
    panel.Choose(RawIds::kBitDepth, 0);
    panel.SetToIRAW(raw);
    EXPECT_EQ(raw.GetOutputBits(), 8);

    for (const auto& [reported, index] : {std::pair{12, 1}, std::pair{16, 1}, std::pair{8, 0}}) {
        raw.SetOutputBits(reported);
        panel.GetFromIRAW(raw);
        EXPECT_EQ(panel.GetBitDepthIndex(), index) << reported;
    }
}

TEST(RawPanels, ANewOutputFormatShowsSRGBAndAResetOneRaw)
{
    PluginRawOutputFormat panel;
    EXPECT_EQ(panel.GetColourIndex(), 1);
    panel.ResetToDefault();
    EXPECT_EQ(panel.GetColourIndex(), 0);
    EXPECT_EQ(panel.GetChoices()[1].entries[size_t(panel.GetColourIndex())], 4108u); // "Raw"
}

TEST(RawPanels, LeavingRecoveryDisablesTheStrengthWhichIsStillWritten)
{
    PluginRawHighlights panel;
    panel.Choose(RawIds::kHighlightMode, PluginRawHighlights::kRecovery);
    EXPECT_TRUE(panel.GetFader(RawIds::kStrengthSlider)->IsEnabled());
    panel.SetValue(RawIds::kStrengthSlider, 5);
    panel.Choose(RawIds::kHighlightMode, 0);
    EXPECT_FALSE(panel.GetFader(RawIds::kStrengthSlider)->IsEnabled());
    KeptSettings raw;
    panel.SetToIRAW(raw);
    EXPECT_EQ(raw.GetHighlightMode(), 0);
    EXPECT_EQ(raw.GetHighlightStrength(), 5);
}

TEST(RawPanels, ExposureMovesInTenthsBetweenMinusTwoAndTwo)
{
    PluginRawWhiteBalance panel;
    const OndixUiGdi::Fader& exposure = *panel.GetFader(RawIds::kExposureSlider);
    EXPECT_EQ(exposure.PositionOf(exposure.GetMinimum()), -20);
    EXPECT_EQ(exposure.PositionOf(exposure.GetMaximum()), 20);
    EXPECT_DOUBLE_EQ(exposure.ValueOfPosition(7), 0.7);
    KeptSettings raw;
    panel.SetValue(RawIds::kExposureSlider, 1.3);
    panel.SetToIRAW(raw);
    EXPECT_NEAR(raw.GetExposure(), 1.3, 1e-6);
    raw.SetExposure(-3);
    panel.GetFromIRAW(raw);
    EXPECT_EQ(panel.GetValue(RawIds::kExposureSlider), -2);
}

TEST(RawPanels, OtherKindsCarryTheirFadersBothWays)
{
    KeptSettings raw;
    PluginRawNoiseReduction noise;
    noise.SetValue(RawIds::kStrengthSlider, 60);
    PluginRawChromaticAberration aberration;
    aberration.SetValue(RawIds::kRedCyanSlider, -30);
    aberration.SetValue(RawIds::kBlueYellowSlider, 45);
    noise.SetToIRAW(raw);
    aberration.SetToIRAW(raw);
    PluginRawNoiseReduction noiseRead;
    PluginRawChromaticAberration aberrationRead;
    noiseRead.GetFromIRAW(raw);
    aberrationRead.GetFromIRAW(raw);
    EXPECT_EQ(noiseRead.GetValue(RawIds::kStrengthSlider), 60);
    EXPECT_EQ(aberrationRead.GetValue(RawIds::kRedCyanSlider), -30);
    EXPECT_EQ(aberrationRead.GetValue(RawIds::kBlueYellowSlider), 45);
    // Raw panels are neither parameters of the profile nor movable, masked or deleted.
    EXPECT_FALSE(noise.GetFilterParams());
    EXPECT_TRUE(noise.IsRaw());
    EXPECT_FALSE(noise.CanDelete() || noise.CanMask() || noise.CanDisable());
}
