#include "src/tools/transform/StraightenMt.h"

#include <gtest/gtest.h>

TEST(Straighten, RotationTurnsALineToTheNearestRightAngle)
{
    const struct {
        int lineAngle;
        int rotation;
    } cases[] = {{4500, 31500}, {300, 300}, {-300, 35700}, {0, 0}, {9000, 0}, {18000, 0}, {9300, 300}};
    for (const auto& c : cases) EXPECT_EQ(CStraightenMt::RotationForLineAngle(c.lineAngle), c.rotation) << c.lineAngle;
    // A line 3 degrees off the horizontal and one 3 degrees off the vertical turn by the same amount.
    const int offHorizontal = CStraightenMt::RotationForLine({0, 0}, {1000, -52});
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
