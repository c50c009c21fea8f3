#include "platform/raster/filters/ApertureOutline.h"
#include "platform/raster/filters/EffectParams.h"
#include "platform/raster/filters/tests/FilterTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

TEST(ApertureOutline, StraightBladesMakeAPolygonWithAVertexUpAndFullCurvatureTheCircle)
{
    const auto triangle = ApertureOutline::Build(40, 3, 0, 0);
    ASSERT_EQ(triangle.size(), 4u);
    EXPECT_NEAR(triangle[0].x, 0, 1e-9);
    EXPECT_NEAR(triangle[0].y, -40, 1e-9);
    EXPECT_NEAR(triangle[3].x, triangle[0].x, 1e-9);
    // The other two vertices lie below the centre, mirrored about the vertical.
    EXPECT_NEAR(triangle[1].y, 20, 1e-3);
    EXPECT_NEAR(triangle[1].x, -triangle[2].x, 1e-3);

    for (const auto& p : ApertureOutline::Build(40, 3, 100, 0)) EXPECT_NEAR(std::hypot(p.x, p.y), 40, 1e-3);

    // A quarter turn puts the first vertex on the horizontal.
    const auto turned = ApertureOutline::Build(40, 5, 0, std::numbers::pi / 2);
    EXPECT_NEAR(std::fabs(turned[0].x), 40, 1e-9);
    EXPECT_NEAR(turned[0].y, 0, 1e-9);
}

TEST(ApertureOutline, EveryBladeCountAndAngleGivesFinitePointsOnOrInsideTheCircle)
{
    // Chords that are horizontal or vertical used to divide by a zero slope.
    for (int blades = 3; blades <= 10; ++blades)
        for (int angle = 0; angle <= 360; angle += 15)
            for (const int curvature : {0, 1, 50, 100}) {
                const auto outline = ApertureOutline::Build(30, blades, curvature, angle * std::numbers::pi / 180);
                for (const auto& p : outline) {
                    ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << blades << " " << angle << " " << curvature;
                    EXPECT_LE(std::hypot(p.x, p.y), 30 + 1e-6);
                }
            }
    EXPECT_FALSE(ApertureOutline::CircumCentre({0, 0}, {1, 1}, {2, 2}));
    const auto centre = ApertureOutline::CircumCentre({-1, 0}, {0, 1}, {1, 0});
    ASSERT_TRUE(centre);
    EXPECT_NEAR(centre->x, 0, 1e-12);
    EXPECT_NEAR(centre->y, 0, 1e-12);
}

TEST(ApertureOutline, ReachIsTheDistanceToTheOutlineAlongADirection)
{
    const auto square = ApertureOutline::Build(std::sqrt(2.0), 4, 0, std::numbers::pi / 4);
    EXPECT_NEAR(ApertureOutline::Reach(square, 1, 0), 1, 1e-4);
    EXPECT_NEAR(ApertureOutline::Reach(square, 3, 3), std::sqrt(2.0), 1e-4);
    EXPECT_EQ(ApertureOutline::Reach(square, 0, 0), 0);
}

namespace {
// A grey picture with one white column, blurred by the focus shape.
std::unique_ptr<CRasterMemoryBitmap> DofBlurred(const CDepthOfFieldParams& params)
{
    auto b = MakeBitmap(40, 20, 8, Kernel::ColourOrder::Grey);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) SetSample(*b, x, y, x % 10 == 5 ? 255 : 0);
    FilterParamBlock block;
    block.output = b.get();
    block.renderRect = CRect(0, 0, 40, 20);
    EXPECT_EQ(params.CreateFilter()->Apply(block), CEffectFilter::kDone);
    return b;
}
} // namespace

TEST(DepthOfFieldFilter, KeepsTheFocusSharpAndBlursByTheFocusType)
{
    CDepthOfFieldParams params;
    params.m_radius = 3;
    params.m_bladeCurvature = 100;
    // Linear from the left edge to the right: sharp at the left, blurred at the right.
    params.m_type = CDepthOfFieldParams::Linear;
    params.m_centreX = 0, params.m_centreY = 0.5, params.m_axisAX = 1, params.m_axisAY = 0.5;
    auto linear = DofBlurred(params);
    EXPECT_EQ(SampleAt(*linear, 5, 10), 255u);
    EXPECT_EQ(SampleAt(*linear, 4, 10), 0u);
    EXPECT_LT(SampleAt(*linear, 35, 10), 255u);
    EXPECT_GT(SampleAt(*linear, 34, 10), 0u);
    // Distance 255 moves the focus to the far end.
    params.m_distance = 255;
    auto far = DofBlurred(params);
    EXPECT_LT(SampleAt(*far, 5, 10), 255u);
    EXPECT_EQ(SampleAt(*far, 35, 10), 255u);

    // Tilt shift: sharp in the band about the centre, blurred beyond the outer lines.
    params.m_type = CDepthOfFieldParams::TiltShift;
    params.m_centreX = 0.5, params.m_axisAX = 0.75, params.m_inner = 0.5;
    auto band = DofBlurred(params);
    EXPECT_EQ(SampleAt(*band, 15, 10), 255u);
    EXPECT_EQ(SampleAt(*band, 25, 10), 255u);
    EXPECT_LT(SampleAt(*band, 35, 10), 255u);

    // Uniform blurs everywhere; radius 0 changes nothing.
    params.m_type = CDepthOfFieldParams::Uniform;
    EXPECT_LT(SampleAt(*DofBlurred(params), 15, 10), 255u);
    params.m_radius = 0;
    EXPECT_EQ(SampleAt(*DofBlurred(params), 15, 10), 255u);
}
