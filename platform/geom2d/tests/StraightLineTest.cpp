/*
 * Checks hit testing against a segment with a tolerance, the distance between two points, and the
 * direction angle of a line.
 */
#include "platform/geom2d/O2DGeometry.h"
#include "platform/geom2d/O2DStraightLine.h"

#include <gtest/gtest.h>

#include <numbers>

TEST(O2DStraightLine, PointsNearTheSegmentButNotBeyondItsEndsAreOnIt)
{
    const O2DStraightLine line({0, 0}, {100, 0});
    // The tolerance is inclusive: a distance of exactly 4 counts as a hit.
    EXPECT_TRUE(line.IsPointOnLine({50, 4}, 4.0));
    EXPECT_FALSE(line.IsPointOnLine({50, 4.5}, 4.0));
    EXPECT_TRUE(line.IsPointOnLine({103, 0}, 4.0));
    EXPECT_FALSE(line.IsPointOnLine({105, 0}, 4.0)) << "beyond the end";
    // Start and end coincide, so there is no direction to project onto; the distance to the single
    // point, 2, decides.
    EXPECT_TRUE(O2DStraightLine({5, 5}, {5, 5}).IsPointOnLine({7, 5}, 4.0));
    EXPECT_DOUBLE_EQ(O2DGeometry::CalcDist({0, 0}, {3, 4}), 5.0);
}

TEST(O2DStraightLine, AnglesRunClockwiseFromTheRightWithYDown)
{
    constexpr double pi = std::numbers::pi;
    EXPECT_DOUBLE_EQ(O2DStraightLine({0, 0}, {10, 0}).GetAngle(), 0.0);
    EXPECT_DOUBLE_EQ(O2DStraightLine({0, 0}, {0, 10}).GetAngle(), pi / 2);
    EXPECT_DOUBLE_EQ(O2DStraightLine({0, 0}, {-10, 0}).GetAngle(), pi);
    // Upwards gives 1.5π where atan2 would give -π/2: negative angles are brought up by a full
    // turn.
    EXPECT_DOUBLE_EQ(O2DStraightLine({0, 0}, {0, -10}).GetAngle(), 1.5 * pi);
}
