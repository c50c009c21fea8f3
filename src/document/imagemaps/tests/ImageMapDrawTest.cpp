// Hotspots drawn into a paint context: a cyan tint at half opacity over their area; a polygon
// of too few points only draws its first edge.
#include "platform/kernel/MemoryBaseBitmap.h"
#include "src/document/imagemaps/ImageMap.h"
#include "src/util/paintcontext/WinPaintContext.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// Gives each test a white 20 by 20 bitmap of 32 bits and a context that draws into it. The bitmap
// is declared before the context and is therefore destroyed after it.
struct ImageMapDraw : ::testing::Test {
    Kernel::CPtr<Kernel::CBaseBitmap> target{new Kernel::CMemoryBaseBitmap};
    WinPaintContext context;

    ImageMapDraw()
    {
        EXPECT_TRUE(target->Create(20, 20, 32, 1, 0));
        target->Clear(0xFFFFFFFF);
        EXPECT_TRUE(context.SetTarget(target.get()));
    }
    // Red, green and blue of the pixel.
    std::array<int, 3> Rgb(int x, int y) const
    {
        // The bytes of a pixel lie in the order blue, green, red, so they are turned round here.
        const BYTE* pixel = target->GetBits(CPoint(x, y));
        return {pixel[2], pixel[1], pixel[0]};
    }
};

constexpr std::array<int, 3> kWhite = {255, 255, 255};

} // namespace

TEST_F(ImageMapDraw, ARectangleTintsWhiteCyanAtHalfOpacityInsideItsBoxOnly)
{
    CImageMap(CImageMap::Rectangle, CRect(4, 4, 12, 10), nullptr).Draw(context);
    const std::array<int, 3> inside = Rgb(6, 6);
    // Cyan has no red, so only that channel drops: 255 - 127 = 128.
    EXPECT_NEAR(inside[0], 128, 1) << "red falls half way: 255 under cyan at alpha 127";
    EXPECT_EQ(inside[1], 255);
    EXPECT_EQ(inside[2], 255);
    // The right edge, 12, is already outside the box, and row 3 is just above its top.
    EXPECT_EQ(Rgb(12, 6), kWhite);
    EXPECT_EQ(Rgb(6, 3), kWhite);
    EXPECT_EQ(context.GetFill(), nullptr) << "the context's fill is given back";
}

TEST_F(ImageMapDraw, AnEllipseTintsItsInsideButNotTheCornersOfItsBox)
{
    CImageMap(CImageMap::Ellipse, CRect(0, 0, 20, 20), nullptr).Draw(context);
    EXPECT_NEAR(Rgb(10, 10)[0], 128, 1);
    EXPECT_EQ(Rgb(0, 0), kWhite);
    EXPECT_EQ(Rgb(19, 19), kWhite);
}

TEST_F(ImageMapDraw, APolygonOfThreePointsDrawsOnlyTheLineFromItsFirstPointToItsSecond)
{
    CArrayPoint points;
    for (const CPoint point : {CPoint(2, 2), CPoint(16, 2), CPoint(9, 16)}) points.Add(point);
    CImageMap(CImageMap::Polygon, CRect(), &points).Draw(context);
    for (int x = 2; x < 16; ++x) EXPECT_NEAR(Rgb(x, 2)[0], 128, 1) << x;
    EXPECT_EQ(Rgb(9, 8), kWhite) << "the triangle is not filled";
    // Halfway along the second edge, from (16, 2) to (9, 16), lies (12.5, 9), so a drawn edge
    // would show here.
    EXPECT_EQ(Rgb(12, 9), kWhite) << "no second edge";

    points.Add(CPoint(2, 2)); // closed: four points fill the triangle
    CImageMap(CImageMap::Polygon, CRect(), &points).Draw(context);
    // The earlier line did not touch this pixel, so it carries a single tint although the target
    // was not cleared.
    EXPECT_NEAR(Rgb(9, 8)[0], 128, 1);
}
