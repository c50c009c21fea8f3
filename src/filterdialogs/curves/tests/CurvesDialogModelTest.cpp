// The Curves dialog's rules: picked black and white points, control points from a picked
// colour, the input slider's end handles and the automatic adjustment.
#include "platform/raster/filters/AdjustmentParams.h"
#include "src/document/layer/Layer.h"
#include "src/filterdialogs/curves/CurvesDialogModel.h"
#include "src/settings/Preferences.h"
#include "src/util/bitmap/LockedBitmap.h"

#include <gtest/gtest.h>

namespace {

// The model keeps a reference to params, so params is declared first. Each test gets a fresh
// fixture and so starts from default curves.
struct CurvesDialogModelTest : ::testing::Test {
    CCurvesParams params;
    CCurvesDialogModel model{params};
    static int Level(double x) { return int(x * 255 + 0.5); }
    int First(int channel) const { return Level(params.m_curves[size_t(channel)].GetKnots().front().x); }
    int Last(int channel) const { return Level(params.m_curves[size_t(channel)].GetKnots().back().x); }
};

} // namespace

TEST_F(CurvesDialogModelTest, ABlackPointSetsEachColourCurvesBlackAndKeepsItsWhite)
{
    // The white pick comes first so that the black pick has whites other than the default to
    // preserve. The low byte 0xA0 is red's 160.
    model.PickWhitePoint(-1, 0xC8B4A0); // whites 160, 180, 200
    params.m_curves[0].AddKnot(0.5, 0.7); // reset by the pick
    model.PickBlackPoint(-1, 0x1E140A); // blacks 10, 20, 30
    for (int c = 1; c <= 3; ++c) {
        EXPECT_EQ(First(c), 10 * c) << c;
        EXPECT_EQ(Last(c), 140 + 20 * c) << c;
    }
    // Equality with a default curve shows that the knot added to the master is gone.
    EXPECT_EQ(params.m_curves[0], Kernel::CSpline());
}

TEST_F(CurvesDialogModelTest, EndKnotsThatMeetArePartedAroundTheBlack)
{
    struct Case {
        int black, white, first, last;
    };
    // The cases cover a meeting at the bottom, a meeting at the top, a black above the white, and
    // a valid pair that must pass through unchanged.
    const Case cases[] = {{0, 0, 0, 2}, {255, 255, 253, 255}, {120, 100, 119, 121}, {10, 200, 10, 200}};
    for (const Case& c : cases) {
        Kernel::CSpline curve;
        CCurvesDialogModel::SetEndKnots(curve, c.black, c.white);
        EXPECT_EQ(Level(curve.GetKnots().front().x), c.first) << c.black << " " << c.white;
        EXPECT_EQ(Level(curve.GetKnots().back().x), c.last) << c.black << " " << c.white;
    }
}

TEST_F(CurvesDialogModelTest, OnlyAColourThatIsNeitherBlackNorWhiteAddsAKnot)
{
    EXPECT_FALSE(model.AddCurvePoint(0xFFFFFFFF));
    EXPECT_FALSE(model.AddCurvePoint(0xFF000000));
    // The top byte is clear here, so the value is refused although its colour would do.
    EXPECT_FALSE(model.AddCurvePoint(0x00336699)); // no colour in the value
    EXPECT_EQ(params.m_curves[0].GetKnots().size(), 2u);
    model.SetChannel(2); // green
    EXPECT_TRUE(model.AddCurvePoint(0xFF336699));
    ASSERT_EQ(params.m_curves[2].GetKnots().size(), 3u);
    EXPECT_EQ(Level(params.m_curves[2].GetKnots()[1].x), 0x66);
    EXPECT_NEAR(params.m_curves[2].GetKnots()[1].y, 0x66 / 255.0, 1e-9); // on the straight curve
}

TEST_F(CurvesDialogModelTest, TheBlackHandleStopsOneLevelLeftOfTheNextKnot)
{
    params.m_curves[0].AddKnot(100 / 255.0, 0.5);
    // The neighbour lies at 100, so a black handle sent to 150 stops at 99.
    EXPECT_EQ(model.MoveInputHandle(0, 150), 99);
    EXPECT_EQ(First(0), 99);
    // The white handle's neighbour is the same middle knot, not the black end, so 20 is raised to
    // 101.
    EXPECT_EQ(model.MoveInputHandle(1, 20), 101);
}

TEST_F(CurvesDialogModelTest, AutoMakesStraightColourCurvesAndLeavesTheMaster)
{
    CLayer layer;
    layer.CreateBitmap(CSize(10, 10), ColourMode::RGB, 8, false);
    LockedBitmap* bitmap = layer.GetBitmap();
    // Each channel takes 100 consecutive values, one pixel apiece, so its darkest and lightest
    // levels are known exactly. The bitmap stores blue first, whereas the curves are numbered from
    // red.
    for (int i = 0; i < 100; ++i) {
        BYTE* p = bitmap->GetRow(i / 10) + (i % 10) * bitmap->GetBytesPerPixel();
        p[0] = BYTE(20 + i); // blue 20..119
        p[1] = BYTE(40 + i);
        p[2] = BYTE(60 + i); // red 60..159
    }
    AutoColourOptions options;
    options.method = 0;
    // With nothing clipped, the levels found are the extremes themselves: red's 60 and 159 become
    // the ends of curve 1, and blue's 20 starts curve 3.
    options.clipMin = options.clipMax = 0;
    model.AutoAdjust(*bitmap, options);
    EXPECT_EQ(params.m_curves[0], Kernel::CSpline());
    EXPECT_EQ(First(1), 60);
    EXPECT_EQ(Last(1), 159);
    EXPECT_EQ(First(3), 20);
    EXPECT_EQ(params.m_curves[3].GetKnots().size(), 2u);
}
