// What unbound adjustment picks do to the parameters: end knots of the tone curves with their
// gap rule, levels inputs, a knot on a curve at the picked tone, and a hue range turned onto
// the picked hue.
#include "platform/kernel/Spline.h"
#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/filters/LevelsParams.h"
#include "src/tools/pickup/AdjustmentPicks.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr int kRed = 1;

// The red curve's first and last knots as levels 0..255.
std::pair<int, int> ApRedEnds(const CCurvesParams& params)
{
    // Knots lie in 0..1. Rounding keeps a value such as 29.9999 from turning into level 29.
    const auto& knots = params.m_curves[kRed].GetKnots();
    return {int(std::lround(knots.front().x * 255)), int(std::lround(knots.back().x * 255))};
}

void ApSetRedEnds(CCurvesParams& params, double first, double last)
{
    auto& knots = params.m_curves[kRed].GetKnots();
    knots.front().x = first;
    knots.back().x = last;
    // The knots were changed in place through the reference, so the curve has to be brought up to
    // date with them.
    params.m_curves[kRed].UpdateFromKnots();
}

} // namespace

TEST(AdjustmentPicks, BlackAndWhitePointsMoveTheRedCurvesEndsKeepingAGap)
{
    struct Case {
        double first, last;
        BYTE red;
        bool blackPoint;
        std::pair<int, int> ends;
    };
    // Black 30 moves the first knot from 0 to 30 and leaves the last at 200. Black 255 stops at
    // 253, two levels below the last knot, and white 0 stops at 2 for the same reason. White 180
    // leaves the first knot at 40.
    const Case cases[] = {
        {0, 200 / 255.0, 30, true, {30, 200}},
        {0, 1, 255, true, {253, 255}},
        {0, 1, 0, false, {0, 2}},
        {40 / 255.0, 1, 180, false, {40, 180}},
    };
    for (const Case& c : cases) {
        CCurvesParams params;
        ApSetRedEnds(params, c.first, c.last);
        // This knot on another curve is there to disappear: after the pick that curve must be back
        // to its two end knots, while the red end that was not picked keeps its place.
        params.m_curves[0].AddKnot(0.5, 0.7);
        ASSERT_TRUE(AdjustmentPicks::PickEndPoint(params, 0xFF000000u | c.red, c.blackPoint));
        EXPECT_EQ(ApRedEnds(params), c.ends) << int(c.red) << (c.blackPoint ? " black" : " white");
        EXPECT_EQ(params.m_curves[0].GetKnots().size(), 2u) << "other edits are lost by the reset";
    }
}

TEST(AdjustmentPicks, ALevelsWhitePointSetsTheColourInputsAndLeavesTheMaster)
{
    CLevelsParams levels;
    const CLevelsParams before = levels;
    ASSERT_TRUE(AdjustmentPicks::PickEndPoint(levels, 0xFFE6F0FA, false)); // red 250, green 240, blue 230
    CLevelsParams expected = before;
    expected.SetInput2(1, 250);
    expected.SetInput2(2, 240);
    expected.SetInput2(3, 230);
    // Comparing the whole parameter set also proves that the master inputs did not move.
    EXPECT_TRUE(levels.IsEqual(expected));
    // Parameters of a kind without end points are refused.
    CHSLParams other;
    EXPECT_FALSE(AdjustmentPicks::PickEndPoint(other, 0xFF808080, true));
}

TEST(AdjustmentPicks, ACurveKnotLandsOnTheCurveAtThePickedTone)
{
    CCurvesParams params;
    params.m_curves[kRed].AddKnot(0.5, 0.8);
    // Read before the pick, because the new knot must sit at the height the curve already had at
    // that tone.
    const double before = params.m_curves[kRed].CubicInterpolate(100 / 255.0);
    ASSERT_TRUE(AdjustmentPicks::AddCurveKnot(params, kRed, 0xFF000064)); // red 100
    bool found = false;
    for (const auto& knot : params.m_curves[kRed].GetKnots())
        if (std::abs(knot.x - 100 / 255.0) < 1e-9) found = std::abs(knot.y - before) < 1e-9;
    EXPECT_TRUE(found);
    EXPECT_FALSE(AdjustmentPicks::AddCurveKnot(params, -1, 0xFF000064)) << "no channel set";
}

TEST(AdjustmentPicks, AHueRangeTurnsOntoThePickedHue)
{
    struct Case {
        CHSLParams::Bounds bounds;
        DWORD colour;
        CHSLParams::Bounds turned;
    };
    // The range turns by the distance from the middle of its two inner bounds to the picked hue.
    // In the first case the middle is 120 and the hue 200, so each bound gains 80. In the second
    // it is 330 and the hue 10, a turn of 40 that wraps at 360: 320 becomes 0 and 340 becomes 20.
    const Case cases[] = {
        {{80, 100, 140, 160}, 0xFFFFAA00, {160, 180, 220, 240}},  // hue 200
        {{300, 320, 340, 350}, 0xFF002BFF, {340, 0, 20, 30}},    // hue 10
    };
    for (const Case& c : cases) {
        CHSLParams params;
        params.m_bounds[3] = c.bounds;
        ASSERT_TRUE(AdjustmentPicks::CentreHueRange(params, 3, c.colour));
        EXPECT_EQ(params.m_bounds[3], c.turned);
    }
}
