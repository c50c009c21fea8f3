/*
 * Drives the light tool directly through its add, aim, move and hit calls and reads the results
 * from the light list it is bound to. The tool edits the parameters in place and reports to the
 * panel, whose counters record the calls. Each test starts with an empty list and a bound tool;
 * the lights it adds also move the selection, on which aiming and moving act.
 */
#include "src/filters/tools/LightingMt.h"

#include "platform/geom2d/O2DTransform.h"
#include "platform/raster/filters/OwnParams.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

struct LightsPanel : ILightingToolPanel {
    int previews = 0, changes = 0;
    void RequestPreview() override { ++previews; }
    void LightsChanged() override { ++changes; }
};

struct LightingMtTest : ::testing::Test {
    CLightingMt tool{12933};
    LightsPanel panel;
    CLightingFilterParams params;

    // The list is emptied before the tool is bound, so indices and counts in the tests start at 0
    // whatever lights the parameters begin with.
    void SetUp() override
    {
        while (params.GetLightCount() > 0) params.RemoveLight(0);
        tool.Bind(&panel, &params);
    }
};

} // namespace

TEST_F(LightingMtTest, TheFirstLightPointsDownRightAndLaterOnesCopyTheSelected)
{
    tool.AddLightAt(CPoint(100, 100));
    ASSERT_EQ(params.GetLightCount(), 1);
    EXPECT_EQ(CLightingMt::HandleEnd(params.GetLight(0)), CPoint(156, 156));
    EXPECT_EQ(panel.previews, 1);
    EXPECT_EQ(panel.changes, 1);

    // Colour and height are both changed so that the next light shows which is copied: the colour
    // is, while the height comes out as 400, not 90.
    params.GetLight(0).colour = 0x123456;
    params.GetLight(0).z = 90;
    tool.AddLightAt(CPoint(10, 20));
    ASSERT_EQ(params.GetLightCount(), 2);
    const CPointLight& second = params.GetLight(1);
    EXPECT_EQ(second.colour, 0x123456u);
    EXPECT_EQ(second.z, 400);
    EXPECT_EQ(CPoint(second.x, second.y), CPoint(10, 20));
    EXPECT_EQ(tool.GetSelected(), 1);
}

TEST_F(LightingMtTest, AimingSetsSpinAndHeightAndMovingJumpsToThePointer)
{
    tool.AddLightAt(CPoint(100, 100));
    // The 20 pixels give a height of 100, five for each pixel, and straight up is a quarter turn
    // although y grows downwards.
    tool.AimLight(CPoint(100, 80)); // 20 pixels straight up
    EXPECT_EQ(params.GetLight(0).z, 100);
    EXPECT_DOUBLE_EQ(params.GetLight(0).spin, std::numbers::pi / 2);
    EXPECT_EQ(CLightingMt::HandleEnd(params.GetLight(0)), CPoint(100, 80));
    tool.MoveLight(CPoint(-5, 300));
    EXPECT_EQ(CPoint(params.GetLight(0).x, params.GetLight(0).y), CPoint(-5, 300));
}

TEST_F(LightingMtTest, HitsFindSquaresAndHandlesInListOrder)
{
    tool.AddLightAt(CPoint(100, 100));
    tool.AddLightAt(CPoint(103, 100));
    const O2DLtGeneral zoom2(2, 0, 0, 2, 0, 0);
    // In the view the lights stand at x 200 and 206. The point at 205 is nearer to the second, but
    // the first in the list wins; 211 is within reach of the second only.
    EXPECT_EQ(tool.HitLight(CPoint(205, 200), zoom2), 0);
    EXPECT_EQ(tool.HitLight(CPoint(211, 200), zoom2), 1);
    EXPECT_EQ(tool.HitLight(CPoint(250, 250), zoom2), -1);
    EXPECT_EQ(tool.HitLightDirection(CPoint(312, 312), zoom2), 0);
}

TEST_F(LightingMtTest, AStaleIndexIsClampedAndAnUnboundToolChangesNothing)
{
    tool.AddLightAt(CPoint(100, 100));
    tool.SetSelected(5); // left by an earlier panel
    EXPECT_EQ(tool.GetSelected(), 0);
    tool.MoveLight(CPoint(1, 2));
    EXPECT_EQ(params.GetLight(0).x, 1);

    tool.Unbind();
    tool.MoveLight(CPoint(7, 7));
    tool.AddLightAt(CPoint(7, 7));
    EXPECT_EQ(params.GetLight(0).x, 1);
    EXPECT_EQ(params.GetLightCount(), 1);

    // An index set while no list is bound is brought into range too, once a list with one light is
    // there.
    tool.SetSelected(5);
    tool.Bind(&panel, &params);
    EXPECT_EQ(tool.GetSelected(), 0);
}
