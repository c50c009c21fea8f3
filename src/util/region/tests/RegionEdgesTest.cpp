/*
 * Checks how a region's mask becomes edge lists, a dashed outline and a traced corner polygon, and
 * how polygons become masks. Edge lists are flat vectors of points read in pairs, the first and
 * last selected pixel of a run, in document coordinates. They are a cache beside the mask: writing
 * samples directly does not refresh them, so a rescan has to follow.
 */
#include "RegionTestSupport.h"

#include "platform/win/Debug.h"
#include "src/util/intensity/IPolygon.h"
#include "src/util/paintcontext/WinPaintContext.h"

#include <gtest/gtest.h>

TEST(CRegionEdges, SinglePixelAndFullRow)
{
    CRegion region;
    region.Create(CRect(0, 0, 10, 10), 0, 8);
    WriteMaskSample(*region.GetBitmap(), 5, 7, 255);
    region.UpdateEdges();
    // A run's end is its last pixel, not one past it, so a single pixel gives the same point
    // twice.
    EXPECT_EQ(region.GetRowEdges(), (std::vector<CPoint>{{5, 7}, {5, 7}}));
    EXPECT_EQ(region.GetColumnEdges(), (std::vector<CPoint>{{5, 7}, {5, 7}}));

    CRegion row = RegionFrom({"....", "####"}, {2, 0}, 16);
    row.BuildEdges(nullptr);
    EXPECT_EQ(row.GetRowEdges(), (std::vector<CPoint>{{2, 1}, {5, 1}}));
}

TEST(CRegionEdges, ClippedRescanReplacesOnlyItsRowsButWholeColumns)
{
    CRegion region;
    region.Create(CRect(0, 0, 30, 30), 255, 8);
    region.UpdateEdges();
    ASSERT_EQ(region.GetRowEdges().size(), 60u);
    // Clear a pixel in row 15 and column 5, then rescan rows 10–19 (all columns 0–29).
    WriteMaskSample(*region.GetBitmap(), 5, 15, 0);
    const CRect clip(0, 10, 30, 20);
    region.BuildEdges(&clip);
    const std::vector<CPoint>& rows = region.GetRowEdges();
    // Thirty rows of one run give 60 points. The hole splits row 15 into 0–4 and 6–29, which adds
    // two, and the 15 rows before it put its first point at index 30.
    EXPECT_EQ(rows.size(), 62u);
    EXPECT_EQ(rows[30], CPoint(0, 15));
    EXPECT_EQ(rows[31], CPoint(4, 15));
    EXPECT_EQ(rows[32], CPoint(6, 15));
    EXPECT_EQ(rows[33], CPoint(29, 15));
    const std::vector<CPoint>& columns = region.GetColumnEdges();
    EXPECT_EQ(columns.size(), 62u);
    // Columns 0 to 4 fill indices 0 to 9. The runs of column 5 start at 0 and end at 29, both
    // outside the clip, so a scan of the clipped rows alone could not find these ends.
    EXPECT_EQ(columns[10], CPoint(5, 0));
    EXPECT_EQ(columns[11], CPoint(5, 14));
    EXPECT_EQ(columns[12], CPoint(5, 16));
    EXPECT_EQ(columns[13], CPoint(5, 29));

    // Rows outside the clip keep their old entries even when their pixels changed.
    WriteMaskSample(*region.GetBitmap(), 0, 0, 0);
    const CRect lower(0, 20, 30, 30);
    region.BuildEdges(&lower);
    // A fresh scan of row 0 would now start at (1, 0). A caller's clip must therefore take in
    // every row it changed.
    EXPECT_EQ(region.GetRowEdges().front(), CPoint(0, 0));
}

TEST(CRegionEdges, MarchingAntsAtZoomFour)
{
    CRegion region = RegionFrom({"..###..."}, {0, 2});
    Kernel::CPtr<LockedBitmap> target = NewBitmap(40, 20, 32, Kernel::ColourOrder::RGB);
    target->Clear(0x80808080);
    WinPaintContext context;
    ASSERT_TRUE(context.SetTarget(target.get()));
    region.DrawMarchingAnts(&context, 0x000000, 0xFFFFFF, O2DLtScale(4), 0);
    // Run x0 = 2 … x1 = 4 on row 2: strokes at X = 8 and X = 4·4 + 3 = 19, Y = 8 … 11.
    const auto painted = [&](int x, int y) { return target->GetBits(CPoint(x, y))[0] != 0x80; };
    for (int y = 8; y < 12; ++y) {
        EXPECT_TRUE(painted(8, y)) << y;
        EXPECT_TRUE(painted(19, y)) << y;
    }
    // Between the ends only the column strokes on the run's top and bottom rows are drawn.
    EXPECT_TRUE(painted(12, 8));
    // The run's row covers Y = 8 to 11, so its bottom stroke lies at 2·4 + 3 = 11.
    EXPECT_TRUE(painted(12, 11));
    EXPECT_FALSE(painted(12, 9));
    EXPECT_FALSE(painted(12, 10));
    EXPECT_FALSE(painted(8, 12));
    EXPECT_FALSE(painted(19, 7));
    // Dashes: a pixel whose x + y has bit 2 set is colour A (black), else B (white).
    EXPECT_EQ(target->GetBits(CPoint(8, 8))[0], 0xFF);  // 16
    EXPECT_EQ(target->GetBits(CPoint(19, 9))[0], 0x00); // 28
}

TEST(CRegionTracer, IsolatedPixelGivesItsFourCorners)
{
    CRegion region;
    region.Create(CRect(0, 0, 5, 5), 0, 8);
    WriteMaskSample(*region.GetBitmap(), 2, 3, 127);
    std::vector<CPoint> corners;
    region.TraceOutline({2, 3}, corners);
    // The points are pixel corners, not centres, and the first is not repeated at the end. A value
    // of 127, just under half, is still outlined.
    EXPECT_EQ(corners, (std::vector<CPoint>{{2, 3}, {3, 3}, {3, 4}, {2, 4}}));
}

TEST(CRegionPolygons, FillsFromPolygonsAndOutlines)
{
    CRegion region;
    ASSERT_TRUE(region.SetFromPolygon(O2DArrayPoint{{0, 0}, {320, 0}, {320, 320}, {0, 320}}, 0, false, 32, 8));
    // 320 / 32 = 10, and the pixel at 10 is included, so the mask is 11 wide.
    EXPECT_EQ(region.GetBounds(), CRect(0, 0, 11, 11));
    EXPECT_TRUE(region.PtInRegion({10, 10}));
    EXPECT_FALSE(region.AreEdgesValid());

    CRegion soft;
    ASSERT_TRUE(soft.SetFromPolygon(O2DArrayPoint{{0, 0}, {3, 0}, {3, 7}, {0, 7}}, 0, true, 8, 8));
    // The bare area, 3 × 7 of 64, would give about 84. Counting the far sides too, as above, gives
    // 4 × 8 of 64, one half, hence 127.
    EXPECT_EQ(ValueAt(soft, {0, 0}), 127u);

    CRegion outlined;
    const CRect before = outlined.GetBounds();
    // An outline without polygons succeeds and leaves the bounds alone.
    EXPECT_TRUE(outlined.SetFromOutline(O2DOutline(), 0, false, 1, 8));
    EXPECT_EQ(outlined.GetBounds(), before);
    O2DOutline two;
    two.Add(O2DPolyPolygon(O2DArrayPoint{{0, 0}, {2, 0}, {2, 2}, {0, 2}}));
    two.Add(O2DPolyPolygon(O2DArrayPoint{{6, 0}, {8, 0}, {8, 2}, {6, 2}}));
    ASSERT_TRUE(outlined.SetFromOutline(two, 0, false, 1, 8));
    EXPECT_EQ(Picture(outlined, CRect(0, 0, 9, 1)), (std::vector<std::string>{"###...###"}));
}
