// The raw development panels: what they write into an open raw file and read back through
// their parameter objects, their resets, and the parameters they take.
#include "platform/gdi/filters/LibRAW.h"
#include "src/corvane/panels/PanelIds.h"
#include "src/corvane/panels/PluginRaw.h"

#include <gtest/gtest.h>

#include <functional>

using namespace OndixCorvane;
using OndixIMG::IRAW;

namespace {
// An open raw file that keeps the settings it is given.
struct KeptSettings : IRAW {};

// The cast to a reference throws std::bad_cast when the parameters are of another kind, so a panel
// returning the wrong type fails the test and is not misread.
template <class Params>
const Params& As(const CFilterParams& params)
{
    return dynamic_cast<const Params&>(params);
}
} // namespace

// Each row builds a panel with one setting changed, lets it write into an empty file object and
// reads that setting back. The getters' different types are all brought to double, so one
// comparison serves the whole table.
TEST(RawPanels, WhatEachKindWritesIntoTheFile)
{
    using namespace RawIds;
    const struct {
        const char* what;
        // A function and not a finished panel, so each case gets one of its own and may set it up
        // in several steps.
        std::function<std::unique_ptr<PluginRaw>()> panel;
        std::function<double(const IRAW&)> written;
        double expected;
    } cases[] = {
        {"bit depth index 1 writes 16 bits",
         [] { auto p = std::make_unique<PluginRawOutputFormat>(); p->Choose(kBitDepth, 1); return p; },
         [](const IRAW& raw) { return raw.GetOutputBits(); }, 16},
        {"bit depth index 0 writes 8 bits",
         [] { auto p = std::make_unique<PluginRawOutputFormat>(); p->Choose(kBitDepth, 0); return p; },
         [](const IRAW& raw) { return raw.GetOutputBits(); }, 8},
        {"the colour index is written as the list's index",
         [] { auto p = std::make_unique<PluginRawOutputFormat8bps>(); p->Choose(kColour, 3); return p; },
         [](const IRAW& raw) { return raw.GetOutputColourSpace(); }, 3},
        {"the strength is still written after leaving Recovery",
         [] {
             auto p = std::make_unique<PluginRawHighlights>();
             // The strength is set while its fader is enabled, and then the mode is left. The
             // fader goes disabled but keeps its 5, and that value must still reach the file.
             p->Choose(kHighlightMode, PluginRawHighlights::kRecovery);
             p->SetValue(kStrengthSlider, 5);
             p->Choose(kHighlightMode, 0);
             EXPECT_FALSE(p->GetFader(kStrengthSlider)->IsEnabled()) << "the strength applies in Recovery only";
             return p;
         },
         [](const IRAW& raw) { return raw.GetHighlightStrength(); }, 5},
        {"the exposure passes through single precision",
         [] { auto p = std::make_unique<PluginRawWhiteBalance>(); p->SetValue(kExposureSlider, 1.3); return p; },
         [](const IRAW& raw) { return raw.GetExposure(); }, double(1.3f)},
        {"the white balance mode",
         [] { auto p = std::make_unique<PluginRawWhiteBalance>(); p->Choose(kWhiteBalanceMode, 2); return p; },
         [](const IRAW& raw) { return raw.GetWhiteBalance(); }, 2},
        {"the black point",
         [] { auto p = std::make_unique<PluginRawWhiteBalance>(); p->SetValue(kBlackSlider, 20); return p; },
         [](const IRAW& raw) { return raw.GetBlackPoint(); }, 20},
        {"the noise reduction",
         [] { auto p = std::make_unique<PluginRawNoiseReduction>(); p->SetValue(kStrengthSlider, 60); return p; },
         [](const IRAW& raw) { return raw.GetNoiseReduction(); }, 60},
        {"the red-cyan correction",
         [] { auto p = std::make_unique<PluginRawChromaticAberration>(); p->SetValue(kRedCyanSlider, -30); return p; },
         [](const IRAW& raw) { return raw.GetRedCyan(); }, -30},
        {"the blue-yellow correction",
         [] { auto p = std::make_unique<PluginRawChromaticAberration>(); p->SetValue(kBlueYellowSlider, 45); return p; },
         [](const IRAW& raw) { return raw.GetBlueYellow(); }, 45},
    };
    for (const auto& c : cases) {
        // A new file object for each case, so nothing written by an earlier panel can satisfy a
        // later check.
        KeptSettings raw;
        c.panel()->SetToIRAW(raw);
        // The comparison allows only a few units in the last place. That is why the exposure row
        // expects 1.3f widened to double, about 1.29999995, which 1.3 itself would not match.
        EXPECT_DOUBLE_EQ(c.written(raw), c.expected) << c.what;
    }
}

// The way back: the file reports a value, the panel reads it and its parameters are inspected.
// Values past a range end at the limit, so exposure -3 becomes -2, noise reduction 250 becomes 100
// and colour space 9 becomes 4, the last entry.
TEST(RawPanels, WhatEachKindReadsFromTheFileKeptInItsRanges)
{
    const struct {
        const char* what;
        std::function<std::unique_ptr<PluginRaw>()> panel;
        // Sets what the file reports. It runs before the panel reads, and settings it does not
        // touch stay as the file object starts.
        std::function<void(IRAW&)> report;
        std::function<double(const CFilterParams&)> read;
        // For the bit depth this is the index in the list and not the number of bits: 12 bits give
        // 1 and 8 bits give 0.
        double expected;
    } cases[] = {
        {"a file reporting 12 bits reads as index 1", [] { return std::make_unique<PluginRawOutputFormat>(); },
         [](IRAW& raw) { raw.SetOutputBits(12); }, [](const CFilterParams& p) { return As<RawOutputFormatParams>(p).m_bitDepth; }, 1},
        {"a file reporting 8 bits reads as index 0", [] { return std::make_unique<PluginRawOutputFormat>(); },
         [](IRAW& raw) { raw.SetOutputBits(8); }, [](const CFilterParams& p) { return As<RawOutputFormatParams>(p).m_bitDepth; }, 0},
        {"a colour space past the list reads as its last entry", [] { return std::make_unique<PluginRawOutputFormat8bps>(); },
         [](IRAW& raw) { raw.SetOutputColourSpace(9); }, [](const CFilterParams& p) { return As<RawOutputFormatParams8bps>(p).m_colourSpace; }, 4},
        {"an exposure past two stops reads as two", [] { return std::make_unique<PluginRawWhiteBalance>(); },
         [](IRAW& raw) { raw.SetExposure(-3); }, [](const CFilterParams& p) { return As<RawWhiteBalanceParams>(p).m_exposure; }, -2},
        {"the strength reads back in any mode", [] { return std::make_unique<PluginRawHighlights>(); },
         [](IRAW& raw) { raw.SetHighlightMode(1); raw.SetHighlightStrength(6); },
         [](const CFilterParams& p) { return As<RawHighlightsParams>(p).m_strength; }, 6},
        {"a noise reduction past 100 reads as 100", [] { return std::make_unique<PluginRawNoiseReduction>(); },
         [](IRAW& raw) { raw.SetNoiseReduction(250); }, [](const CFilterParams& p) { return As<RawNoiseReductionParams>(p).m_strength; }, 100},
        {"the blue-yellow correction", [] { return std::make_unique<PluginRawChromaticAberration>(); },
         [](IRAW& raw) { raw.SetBlueYellow(-45); }, [](const CFilterParams& p) { return As<RawChromaticAberrationParams>(p).m_blueYellow; }, -45},
    };
    for (const auto& c : cases) {
        KeptSettings raw;
        c.report(raw);
        const std::unique_ptr<PluginRaw> panel = c.panel();
        int told = 0;
        // The listener is in place before the read, so a single notification during it would be
        // counted.
        panel->SetChangeListener([&] { ++told; });
        panel->GetFromIRAW(raw);
        EXPECT_DOUBLE_EQ(c.read(*panel->GetFilterParams()), c.expected) << c.what;
        EXPECT_EQ(told, 0) << "reading sets values only: " << c.what;
    }
}

// Construction and reset lead to different colour entries: a new panel stands on 4109, a reset one
// on 4108. The reset state, and not the starting one, equals default-constructed parameters.
TEST(RawPanels, ANewOutputFormatShowsSRGBAndAResetOneRaw)
{
    PluginRawOutputFormat panel;
    // Turns the colour index into the text id of the chosen entry; choice 1 is the colour list. It
    // reads the panel anew on each call, so it can be used before and after the reset.
    const auto shown = [&] { return panel.GetChoices()[1].entries[size_t(panel.GetColourIndex())]; };
    EXPECT_EQ(shown(), 4109u); // "sRGB"
    int told = 0;
    panel.SetChangeListener([&] { ++told; });
    panel.ResetToDefault();
    EXPECT_EQ(shown(), 4108u); // "Raw"
    EXPECT_EQ(panel.GetBitDepthIndex(), 1);
    // One notification covers the whole reset, not one for each choice.
    EXPECT_EQ(told, 1) << "the window shows the reset choices";
    EXPECT_TRUE(*panel.GetFilterParams() == RawOutputFormatParams()) << "the parameters' defaults";
}

TEST(RawPanels, ExposureMovesInTenthsBetweenMinusTwoAndTwo)
{
    PluginRawWhiteBalance panel;
    const OndixUiGdi::Fader& exposure = *panel.GetFader(RawIds::kExposureSlider);
    // Positions are whole steps of a tenth: -2 is position -20, 2 is position 20, and position 7
    // gives 0.7.
    EXPECT_EQ(exposure.PositionOf(exposure.GetMinimum()), -20);
    EXPECT_EQ(exposure.PositionOf(exposure.GetMaximum()), 20);
    EXPECT_DOUBLE_EQ(exposure.ValueOfPosition(7), 0.7);
    // The parameters offer the fader's range.
    const std::vector<FilterFieldInfo> fields = RawWhiteBalanceParams().GetFields();
    // The size is asserted because the next lines index the list; field 1 is the exposure. Its
    // limits are compared with the fader's, so changing one range without the other fails here.
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[1].low, exposure.GetMinimum());
    EXPECT_EQ(fields[1].high, exposure.GetMaximum());
}

// The parameters carry the mode and strength, while being enabled belongs to the panel. Taking
// parameters must change the first and leave the second.
TEST(RawPanels, TakenParametersLeaveTheEnabledFlagAndCopiesAndComparisonsKeepThem)
{
    PluginRawHighlights recovery;
    recovery.Choose(RawIds::kHighlightMode, PluginRawHighlights::kRecovery);
    recovery.SetValue(RawIds::kStrengthSlider, 5);
    const std::unique_ptr<CFilterParams> values = recovery.GetFilterParams();

    PluginRawHighlights taker;
    // The two must differ at first, or the equality after taking the values would prove nothing.
    EXPECT_FALSE(*taker.GetFilterParams() == *values);
    // Disabled before the values are taken, since a panel that was still enabled could not show
    // whether the flag is left alone.
    taker.SetEnabled(false);
    ASSERT_TRUE(taker.SetFilterParams(*values));
    EXPECT_TRUE(*taker.GetFilterParams() == *values);
    EXPECT_TRUE(*values->Clone() == *values);
    EXPECT_FALSE(taker.IsEnabled()) << "the enabled flag is the panel's";
    // The cloned panel and its parameters are temporaries that live until the end of this
    // statement, long enough for the comparison.
    EXPECT_TRUE(*taker.Clone()->GetFilterParams() == *values) << "a copy of the panel keeps the values";
    // Raw panels are neither filters of the profile nor movable, masked or deleted.
    EXPECT_EQ(values->CreateFilter(), nullptr);
    EXPECT_TRUE(taker.IsRaw());
    // The three answers are joined with or, so a single true among them fails the check.
    EXPECT_FALSE(taker.CanDelete() || taker.CanMask() || taker.CanDisable());
}
