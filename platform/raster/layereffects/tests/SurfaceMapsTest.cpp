// Where the 3-D effect's maps are sampled: tiles on both sides of the origin, the cylinder
// bend, and the sphere map of a surface facing the viewer or tilted.
#include "platform/raster/layereffects/SurfaceMaps.h"

#include <gtest/gtest.h>

#include <numbers>

TEST(SurfaceMaps, TilesRepeatOnBothSidesOfTheOriginAndFlipFlopMirrorsEveryOther)
{
    struct Case {
        double position;
        bool flipFlop;
        int index;
    } const cases[] = {
        {0.0, false, 0},  {2.9, false, 2},  {3.0, false, 0}, {-0.5, false, 2}, {-3.0, false, 0},
        {3.0, true, 2},   {5.5, true, 0},   {6.0, true, 0},  {-0.5, true, 0},  {-3.5, true, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EffectKernels::TileIndex(c.position, 3, c.flipFlop), c.index) << c.position << " " << c.flipFlop;
}

TEST(SurfaceMaps, CurvatureBendsPlacesTowardsTheEdgesAndKeepsCentreAndEdges)
{
    EXPECT_EQ(EffectKernels::CurvedPlace(0.5, 0.0), 0.5);
    EXPECT_NEAR(EffectKernels::CurvedPlace(0.5, 1.0), 1.0 / 3.0, 1e-12) << "asin(0.5) = pi / 6";
    for (double curvature : {0.0, 0.5, 1.0}) {
        EXPECT_EQ(EffectKernels::CurvedPlace(0.0, curvature), 0.0);
        EXPECT_NEAR(EffectKernels::CurvedPlace(1.0, curvature), 1.0, 1e-12);
        EXPECT_NEAR(EffectKernels::CurvedPlace(-2.0, curvature), -1.0, 1e-12) << "clamped";
    }
}

TEST(SurfaceMaps, AFlatSurfaceSeesTheMapsCentreAndATiltedOneLooksTheWayItLeans)
{
    const auto centre = EffectKernels::SphereMapPlace({0, 0, 1}, 1.0, 2.0);
    EXPECT_NEAR(centre[0], 0.5, 1e-12);
    EXPECT_NEAR(centre[1], 0.5, 1e-12);
    const double lean = std::numbers::sqrt2 / 2;
    const auto right = EffectKernels::SphereMapPlace({lean, 0, lean}, 0.0, 1.0);
    EXPECT_GT(right[0], 0.5);
    EXPECT_NEAR(right[1], 0.5, 1e-12);
    // A quarter turn counter-clockwise takes the right to the top; twice the scale halves the offset.
    const auto turned = EffectKernels::SphereMapPlace({lean, 0, lean}, std::numbers::pi / 2, 2.0);
    EXPECT_NEAR(turned[0], 0.5, 1e-12);
    EXPECT_NEAR(0.5 - turned[1], (right[0] - 0.5) / 2, 1e-12);
}
