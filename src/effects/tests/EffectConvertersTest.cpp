/*
 * Pins the conversions between dialog controls and effect values at their ends, at the bend of the
 * scale trackbar and past the accepted limits, and checks that converting back returns the
 * starting position.
 */
#include "src/effects/EffectConverters.h"

#include <gtest/gtest.h>

#include <numbers>

using namespace EffectConverters;

TEST(EffectConverters, ScalesAndTheirTrackbars)
{
    const struct {
        // Up to 50 a step is worth 0.02 (25 gives 0.5), with 0 raised to 0.01; above 50 it is
        // worth 0.18, so 51 gives 1.18 and 100 gives 10.
        int position;
        double scale;
    } cases[] = {{0, 0.01}, {1, 0.02}, {25, 0.5}, {50, 1.0}, {51, 1.18}, {100, 10.0}};
    for (const auto& c : cases) {
        EXPECT_NEAR(SliderToScale(c.position), c.scale, 1e-12) << c.position;
        if (c.position > 0) { EXPECT_EQ(ScaleToSlider(c.scale), c.position) << c.position; }
    }
    EXPECT_EQ(SliderToScaleZero(0), 0.0);
    EXPECT_EQ(ScaleToSliderZero(0.0), 0);
    EXPECT_EQ(ScaleToSliderZero(0.019), 0);
    EXPECT_EQ(ScaleToSliderZero(0.02), 1);
}

TEST(EffectConverters, PageValues)
{
    EXPECT_EQ(ClampEdit(600, 0, 500), 500) << "a blur typed as 600";
    EXPECT_NEAR(RadiansToDegrees(ElevationFromRatio(1.0)), 2.0, 1e-6) << "the rim gives 2 degrees";
    EXPECT_NEAR(RadiansToDegrees(ElevationFromRatio(0.0)), 90.0, 1e-9) << "the centre gives 90";
    EXPECT_EQ(AngleFromControl(90), 270);
    EXPECT_EQ(AngleFromControl(0), 0);
    EXPECT_EQ(ExponentFromShininess(100), 1.0);
    EXPECT_EQ(ExponentFromShininess(0), 101.0);
    for (int s : {0, 1, 37, 50, 99, 100}) EXPECT_EQ(ShininessFromExponent(ExponentFromShininess(s)), s) << s;
    EXPECT_EQ(SeedFromEdit(40000), 32767);
    EXPECT_EQ(SeedFromEdit(-5), 0);
    EXPECT_NEAR(RadiansToDegrees(-std::numbers::pi / 2), 270.0, 1e-9);
    // 191 of 255 is 74.9 percent, and 75 percent of 255 is 191.25.
    EXPECT_EQ(PercentFromOpacity(191), 75);
    EXPECT_EQ(OpacityFromPercent(75), 191);
    EXPECT_EQ(ControlFromIntensity(IntensityFromControl(40)), 40);
}
