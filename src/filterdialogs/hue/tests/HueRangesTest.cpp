// Moving a hue range onto a picked hue and writing its bounds.
#include "src/filterdialogs/hue/HueRanges.h"

#include <gtest/gtest.h>

using HueRanges::Bounds;

TEST(HueRanges, CentringOnAHueKeepsTheWidthAndWrapsRoundTheCircle)
{
    struct Case {
        Bounds bounds;
        int hue;
        Bounds moved;
    };
    // The first two rows share the middle 240, so each bound moves by -40; in the second, 30
    // passes below 0 and comes back as 350. The third moves by +20, taking 345 past 360 to 5. The
    // last has a shift of zero and must come back unchanged.
    const Case cases[] = {
        {{195, 225, 255, 285}, 200, {155, 185, 215, 245}},
        {{30, 225, 255, 285}, 200, {350, 185, 215, 245}},
        // Inner bounds across 0: the middle is 0, not 180.
        {{315, 345, 15, 45}, 20, {335, 5, 35, 65}},
        {{315, 345, 15, 45}, 0, {315, 345, 15, 45}},
    };
    for (const Case& c : cases) EXPECT_EQ(HueRanges::CentreOnHue(c.bounds, c.hue), c.moved) << c.hue;
}

TEST(HueRanges, RangeTextAndColourFollowTheBounds)
{
    EXPECT_EQ(HueRanges::RangeText({315, 345, 15, 45}), "315\\345  15\\45");
    // The middle hue is 0, red, which sits in the low byte; the blue of hue 240 below sits in the
    // third byte.
    EXPECT_EQ(HueRanges::RangeColour({315, 345, 15, 45}), 0x0000FFu);
    EXPECT_EQ(HueRanges::RangeColour({195, 225, 255, 285}), 0xFF0000u);
}

TEST(HueRanges, TracksStartOnTheirHueAndRampAtTheGivenLightness)
{
    const auto wheel = HueRanges::HueWheel(120);
    ASSERT_EQ(wheel.size(), 7u);
    EXPECT_EQ(wheel.front().colour, wheel.back().colour);
    EXPECT_EQ(wheel.front().colour, HueRanges::HslColour(120, 255, 127));
    // Stop 3 is half-way round: 120 + 3 * 60 = 300.
    EXPECT_EQ(wheel[3].colour, HueRanges::HslColour(300, 255, 127));
    const auto ramp = HueRanges::SaturationRamp(0, 100);
    // A lightness change of 100 becomes 100 * 255 / 200 + 127 = 254, not 255, because the division
    // truncates.
    EXPECT_EQ(ramp[0], HueRanges::HslColour(0, 0, 254));
    EXPECT_EQ(ramp[1], HueRanges::HslColour(0, 255, 254));
}
