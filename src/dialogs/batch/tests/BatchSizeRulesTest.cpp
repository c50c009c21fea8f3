// The size the batch dialog hands over: what OK refuses, units turned into pixels, the size
// labels, the percent rule and the resampling entries.
#include "src/dialogs/batch/BatchSizeRules.h"

#include "src/commands/file/commands/BatchCmd.h"

#include <gtest/gtest.h>

using namespace BatchSizeRules;

namespace {
// Switches the resize on, because CheckSize returns nothing without it and the refusal cases would
// then test nothing.
BatchSettings Size(double width, double height, double resolution, int unit)
{
    BatchSettings settings;
    settings.resize = true;
    settings.width = width;
    settings.height = height;
    settings.resolution = resolution;
    settings.units = unit;
    return settings;
}
} // namespace

TEST(BatchSizeRules, OkRefusesSizesOutsideTheirRangesWithTheMessageAndTheFieldToCorrect)
{
    struct Case {
        const char* what;
        BatchSettings settings;
        std::optional<Refusal> refusal;
    };
    // Each refused row breaks one rule only, so the expected field doesn't depend on the order of
    // the checks. The two accepted rows with a size differ in what they need: pixels pass with
    // resolution 0, centimetres pass because 72 lies within 1 to 5000.
    const Case cases[] = {
        {"nothing given", Size(0, 0, 0, kPixels), std::nullopt},
        {"width too wide", Size(30001, 10, 0, kPixels), Refusal{kNumberRangeMessage, 1, 30000, Field::Width, true}},
        {"height below 0", Size(10, -1, 0, kPixels), Refusal{kNumberRangeMessage, 1, 30000, Field::Height, true}},
        {"width without height", Size(100, 0, 0, kPixels), Refusal{kNumberPrompt, 0, 0, Field::Height}},
        {"height without width", Size(0, 100, 0, kPixels), Refusal{kNumberPrompt, 0, 0, Field::Width}},
        {"inches need a resolution", Size(2, 3, 0, kInches), Refusal{kNumberRangeMessage, 1, 5000, Field::Resolution}},
        {"resolution too fine", Size(0, 0, 5001, kPixels), Refusal{kNumberRangeMessage, 1, 5000, Field::Resolution}},
        {"pixels need none", Size(2, 3, 0, kPixels), std::nullopt},
        {"centimetres at a resolution", Size(2, 3, 72, kCentimetres), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<Refusal> refusal = CheckSize(c.settings);
        // An ASSERT rather than an EXPECT: it ends the test on a mismatch, so the lines below
        // never read a refusal that only one side has.
        ASSERT_EQ(refusal.has_value(), c.refusal.has_value());
        if (!refusal) continue;
        EXPECT_EQ(refusal->message, c.refusal->message);
        EXPECT_EQ(refusal->low, c.refusal->low);
        EXPECT_EQ(refusal->high, c.refusal->high);
        EXPECT_EQ(refusal->focus, c.refusal->focus);
        EXPECT_EQ(refusal->exclamation, c.refusal->exclamation);
    }
    // With the resize on, the width of -5 alone would be refused, so an empty result can only come
    // from the switch.
    BatchSettings notResizing = Size(-5, 0, -1, kInches);
    notResizing.resize = false;
    EXPECT_FALSE(CheckSize(notResizing)) << "without the resize nothing is checked";
}

TEST(BatchSizeRules, InchesAndCentimetresBecomePixelsAndHalvesRoundUp)
{
    struct Case {
        BatchSettings settings;
        double width, height;
        int unit;
    };
    // The first two rows scale: 2.5 × 300 = 750, and 10 × 254 / 2.54 = 1000. The last two are only
    // rounded and keep their unit, 150.5 going up to 151 and 20.4 down to 20.
    const Case cases[] = {
        {Size(2.5, 1, 300, kInches), 750, 300, kPixels},
        {Size(10, 5, 254, kCentimetres), 1000, 500, kPixels},
        {Size(150.5, 20.4, 0, kPixels), 151, 20, kPixels},
        {Size(50.5, 50, 0, kPercent), 51, 50, kPercent},
    };
    // Taken by value, since ToPixels writes to the settings and the table is const.
    for (Case c : cases) {
        ToPixels(c.settings);
        // Exact comparison of doubles holds here because ToPixels leaves whole numbers, which
        // absorbs any small error of the division.
        EXPECT_EQ(c.settings.width, c.width);
        EXPECT_EQ(c.settings.height, c.height);
        EXPECT_EQ(c.settings.units, c.unit);
    }
}

TEST(BatchSizeRules, LabelsPercentAndResampling)
{
    EXPECT_EQ(SizeLabels(true, kPixels), (std::array<UINT, 2>{kMaxWidthLabel, kMaxHeightLabel}));
    EXPECT_EQ(SizeLabels(true, kPercent), (std::array<UINT, 2>{kWidthLabel, kHeightLabel}));
    EXPECT_EQ(SizeLabels(false, kInches), (std::array<UINT, 2>{kWidthLabel, kHeightLabel}));

    double width = 50, height = 0;
    MatchPercentSides(width, height);
    EXPECT_EQ(height, 50);
    // The width goes back to 0 first; left at 50 it would win and overwrite the 30.
    width = 0, height = 30;
    MatchPercentSides(width, height);
    EXPECT_EQ(width, 30);

    int method = 1;
    EXPECT_EQ(ResampleEntry(method), 1);
    EXPECT_EQ(method, 2) << "a method not offered becomes bilinear";
    method = 4;
    // Method 4 sits at position 3, which shows that the result is a list position and not the
    // method's number.
    EXPECT_EQ(ResampleEntry(method), 3);
    EXPECT_EQ(method, 4);
}
