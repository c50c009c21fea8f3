/*
 * Checks how the straighten tool turns a drawn line into a rotation, and how its canvas option
 * depends on the rotate-all-layers setting. Angles are in hundredths of a degree, and rotations
 * run from 0 up to 36000.
 */
#include "src/tools/transform/StraightenMt.h"

#include "platform/common/OCRegistry.h"
#include "platform/testing/ScratchFolder.h"

#include <gtest/gtest.h>

TEST(Straighten, RotationTurnsALineToTheNearestRightAngle)
{
    // The result is the offset from the nearest right angle, wrapped when negative: 9300 - 9000 =
    // 300, while -300 becomes 35700.
    const struct {
        int lineAngle;
        int rotation;
    } cases[] = {{4500, 31500}, {300, 300}, {-300, 35700}, {0, 0}, {9000, 0}, {18000, 0}, {9300, 300}};
    for (const auto& c : cases) EXPECT_EQ(CStraightenMt::RotationForLineAngle(c.lineAngle), c.rotation) << c.lineAngle;
    // A line 3 degrees off the horizontal and one 3 degrees off the vertical turn by the same amount.
    const int offHorizontal = CStraightenMt::RotationForLine({0, 0}, {1000, -52});
    // The slope of 52 in 1000 is about 2.98 degrees, so 36000 - 298 = 35702.
    EXPECT_NEAR(offHorizontal, 35702, 1);
    EXPECT_EQ(CStraightenMt::RotationForLine({0, 0}, {52, 1000}), offHorizontal);
    EXPECT_EQ(CStraightenMt::RotationForLine({5, 5}, {5, 5}), 0);
    EXPECT_EQ(CStraightenMt::RotationForLine({0, 7}, {40, 7}), 0);
}

TEST(Straighten, RotateOnlyTheActiveLayerKeepsTheOriginalSize)
{
    CStraightenMt tool(0);
    tool.SetCanvasOption(CStraightenMt::kExpandToFit);
    tool.SetRotateAllLayers(false);
    EXPECT_EQ(tool.GetCanvasOption(), CStraightenMt::kOriginalSize);
}

TEST(Straighten, StoredCanvasOptionIsClampedAndOriginalSizeWithoutAllLayers)
{
    ScratchFolder folder;
    OCRegistry registry(folder / "user.xml", false);
    const char* section = "Preferences\\Straighten";
    // DWORD(-1) must load as 0, so the value is clamped as a signed number.
    const struct {
        DWORD rotateAll;
        DWORD option;
        int loaded;
    } cases[] = {{1, 1, 1}, {1, 5, 2}, {1, DWORD(-1), 0}, {0, 1, 2}};
    for (const auto& c : cases) {
        registry.Set(section, "RotateAllLayers", c.rotateAll);
        registry.Set(section, "CanvasSizeOption", c.option);
        // A new tool for each case keeps earlier settings out of the result.
        CStraightenMt tool(0);
        tool.ReadSettings(&registry, section);
        EXPECT_EQ(tool.GetRotateAllLayers(), c.rotateAll != 0);
        EXPECT_EQ(tool.GetCanvasOption(), c.loaded) << c.rotateAll << " " << c.option;
    }
}
