/*
 * Checks the operations that change a region's mask: combining two regions, growing and trimming,
 * filters, and selection by colour from a source bitmap. Each operation works in place on the
 * region it is called on, so a test that chains calls feeds one result into the next. The extent
 * limits operations such as Invert and ExpandToRect, which is why it is set before they run.
 * Bounds and content are checked separately, since a mask may keep zero samples around or instead
 * of its content.
 */
#include "RegionTestSupport.h"

#include "src/util/paintcontext/WinPaintContext.h"

#include <gtest/gtest.h>

TEST(CRegionCombine, TableOfModesAtEightBits)
{
    // d = 128 (this), s = 64 (other) on one pixel; x·y/255 rounds as ((x·y)·257 + 256) >> 16.
    struct Case {
        int mode;
        unsigned expected;
    } cases[] = {{CRegion::Add, 128 + 31},     {CRegion::Subtract, 128 - 32}, {CRegion::Intersect, 32},
                 {CRegion::BitwiseUnion, 192}, {CRegion::Difference, 192},    {99, 159}};
    // Add gives d + (255 − d)·s/255: 127·64 = 8128 rounds to 31, so 159. Subtract takes off
    // d·s/255 = 32, leaving 96; multiplying d by 255 − s instead would round to 95. 128 and 64
    // share no bit, so OR and XOR both give 192. The unknown mode 99 gives the same result as Add.
    for (const Case& c : cases) {
        // Combine overwrites its own region, so each case needs fresh ones.
        CRegion d = RegionFrom({"."});
        CRegion s = RegionFrom({"."});
        WriteMaskSample(*d.GetBitmap(), 0, 0, 128);
        WriteMaskSample(*s.GetBitmap(), 0, 0, 64);
        ASSERT_TRUE(d.Combine(s, c.mode));
        EXPECT_EQ(ValueAt(d, {0, 0}), c.expected) << c.mode;
    }
    // Partial coverage intersects arithmetically: 128 and 127 do not cancel as a bitwise AND would.
    CRegion d = RegionFrom({"."}), s = RegionFrom({"."});
    WriteMaskSample(*d.GetBitmap(), 0, 0, 128);
    WriteMaskSample(*s.GetBitmap(), 0, 0, 127);
    d.Combine(s, CRegion::Intersect);
    // 128·127 = 16256, and (16256·257 + 256) >> 16 = 63.
    EXPECT_EQ(ValueAt(d, {0, 0}), 63u);
}

TEST(CRegionCombine, IntersectionOfSquaresIsTheirOverlap)
{
    CRegion a = RegionFrom({"###", "###", "###"}, {0, 0});
    a.SetDefaultValue(0);
    CRegion b = RegionFrom({"###", "###", "###"}, {1, 1});
    ASSERT_TRUE(a.Combine(b, CRegion::Intersect));
    // The squares cover 0–2 and 1–3 on each axis, so the mask grows to 0–3 and holds zeros outside
    // the shared 1–2.
    EXPECT_EQ(a.GetBounds(), CRect(0, 0, 4, 4)); // the union, not trimmed
    EXPECT_EQ(Picture(a, CRect(0, 0, 4, 4)), (std::vector<std::string>{"....", ".##.", ".##.", "...."}));
    EXPECT_EQ(a.GetDefaultValue(), 0);
}

TEST(CRegionCombine, FeatheredIntersectHardKeepsTheFeatheredValuesInside)
{
    CRegion feathered = RegionFrom({"489", "489"});
    CRegion hard = RegionFrom({".##", ".##"});
    ASSERT_TRUE(feathered.Combine(hard, CRegion::Intersect));
    EXPECT_EQ(ValueAt(feathered, {0, 0}), 0u);
    // Multiplying by a full 255 must give the value back unchanged: 128·255 = 32640, and
    // (32640·257 + 256) >> 16 = 128.
    EXPECT_EQ(ValueAt(feathered, {1, 1}), 8u * 16);
    EXPECT_EQ(ValueAt(feathered, {2, 0}), 9u * 16);
}

TEST(CRegionCombine, EmptyOtherRegion)
{
    const CRegion empty;
    CRegion a = RegionFrom({"##"});
    EXPECT_TRUE(a.Combine(empty, CRegion::Add));
    EXPECT_EQ(Picture(a, CRect(0, 0, 2, 1)), (std::vector<std::string>{"##"}));
    // Adding nothing changes nothing, but intersecting with nothing leaves no selection at all.
    // Both report success.
    EXPECT_TRUE(a.Combine(empty, CRegion::Intersect));
    EXPECT_TRUE(a.IsEmpty());

    // Subtracting a hard copy leaves zeros over the bounds.
    CRegion b = RegionFrom({"#.#"});
    const CRegion copy(b);
    // The rounding has to be exact at the top: 255·255 gives 16711681 >> 16 = 255, so a full pixel
    // drops to 0. Without the + 256 it would give 254 and leave a faint remainder of 1.
    b.Combine(copy, CRegion::Subtract);
    EXPECT_EQ(b.GetBounds(), CRect(0, 0, 3, 1));
    EXPECT_EQ(Picture(b, CRect(0, 0, 3, 1)), (std::vector<std::string>{"..."}));
}

TEST(CRegionOps, ExpandCropAndFilters)
{
    CRegion region;
    region.SetExtent(CRect(0, 0, 8, 6));
    region.ExpandToRect();
    EXPECT_EQ(region.GetBounds(), CRect(0, 0, 8, 6));
    // The expanded mask holds only zeros, so trimming finds no content and drops the mask. With
    // SetDropEmpty(false), below, it stays at its full size.
    region.CropToContent();
    EXPECT_TRUE(region.IsEmpty());

    CRegion kept;
    kept.SetExtent(CRect(0, 0, 4, 4));
    kept.SetDropEmpty(false);
    kept.ExpandToRect();
    kept.CropToContent();
    EXPECT_EQ(kept.GetBounds(), CRect(0, 0, 4, 4));

    CRegion square = RegionFrom({"#"}, {3, 3});
    square.SetExtent(CRect(0, 0, 8, 8));
    square.Inflate(0, 0, 0);
    EXPECT_EQ(square.GetBounds(), CRect(3, 3, 4, 4));
    square.Inflate(1, 0, 0);
    EXPECT_EQ(square.GetBounds(), CRect(2, 2, 5, 5));
    // This undoes the growth of the step before: the 3 x 3 block shrinks back to the single pixel
    // at (3, 3).
    square.Inflate(-1, 1, 0);
    EXPECT_EQ(square.GetBounds(), CRect(3, 3, 4, 4));
    square.Invert();
    // Inverting fills the whole extent, not just the old one-pixel bounds, so the mask grows to 8
    // x 8 with a hole at (3, 3).
    EXPECT_EQ(square.GetBounds(), CRect(0, 0, 8, 8));
    EXPECT_FALSE(square.PtInRegion({3, 3}));
    square.Threshold(128);
    EXPECT_TRUE(square.PtInRegion({0, 0}));

    CRegion hard = RegionFrom({"....", ".##.", ".##.", "...."});
    hard.SetExtent(CRect(0, 0, 4, 4));
    hard.Feather(2);
    // Feathering spreads the selection both ways: the empty corner gains some coverage and the
    // inner pixel loses some.
    EXPECT_GT(ValueAt(hard, {0, 0}), 0u);
    EXPECT_LT(ValueAt(hard, {1, 1}), 255u);

    CRegion block = RegionFrom({".........", ".#######.", ".#######.", ".#######.", ".#######.", ".#######.",
                                ".#######.", ".#######.", "........."});
    block.SetExtent(CRect(0, 0, 9, 9));
    block.Border(1);
    // The one-pixel inner edge widened by one: a band from 0 to 2 on each side.
    EXPECT_TRUE(block.PtInRegion({0, 0}));
    EXPECT_TRUE(block.PtInRegion({2, 4}));
    // The block's outermost ring lies at 1 and 7, so the widened bands are 0–2 and 6–8, and 3–5 in
    // the middle is cleared.
    EXPECT_FALSE(block.PtInRegion({3, 4}));
    EXPECT_FALSE(block.PtInRegion({4, 4}));
}

TEST(CRegionOps, CropToContentFindsTheNonZeroSamples)
{
    // Content touching each edge, one pixel, odd sizes, a partly selected pixel.
    struct Case {
        std::vector<std::string> rows;
        CRect bounds;
    } cases[] = {{{"#"}, CRect(5, 7, 6, 8)},
                 {{".....", "..1..", "....."}, CRect(7, 8, 8, 9)},
                 {{"#....", ".....", "....#"}, CRect(5, 7, 10, 10)},
                 {{".......", "...#...", "......."}, CRect(8, 8, 9, 9)},
                 {{"..", "#.", ".."}, CRect(5, 8, 6, 9)},
                 {{"...", "...", "..#"}, CRect(7, 9, 8, 10)}};
    for (int depth : {8, 16})
        for (const Case& c : cases) {
            // The offset (5, 7) shows that the trimmed bounds are in document coordinates: the
            // weak pixel at column 2, row 1 of the second grid becomes (7, 8). Its value of 16 is
            // enough to be kept.
            CRegion region = RegionFrom(c.rows, {5, 7}, depth);
            region.CropToContent();
            EXPECT_EQ(region.GetBounds(), c.bounds) << depth << "-bit " << c.rows[0];
        }
    // A 16-bit sample whose low byte is 0 still counts.
    CRegion high = RegionFrom({"...", "...", "..."}, {0, 0}, 16);
    WriteMaskSample(*high.GetBitmap(), 2, 1, 0x0100);
    high.CropToContent();
    EXPECT_EQ(high.GetBounds(), CRect(2, 1, 3, 2));
}

TEST(CRegionColourRange, GrowWithToleranceZeroIsFourConnected)
{
    // Grey source: 5 everywhere but a wall of 9; the selection starts at (0, 0).
    Kernel::CPtr<LockedBitmap> source = NewBitmap(4, 3, 8, Kernel::ColourOrder::Grey);
    const char* rows[] = {"5595", "5955", "9555"};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) WriteMaskSample(*source, x, y, unsigned(rows[y][x] - '0'));
    CRegion region = RegionFrom({"#...", "....", "...."});
    region.SetExtent(CRect(0, 0, 4, 3));
    // From (0, 0) the fill takes (1, 0) and (0, 1), then meets the 9s at (2, 0), (1, 1) and (0, 2)
    // and stops.
    region.Grow(0, source.get(), CRect(0, 0, 4, 3));
    // (2,1) and (1,2) are reached only diagonally across the wall.
    EXPECT_EQ(Picture(region, CRect(0, 0, 4, 3)), (std::vector<std::string>{"##..", "#...", "...."}));
}

TEST(CRegionColourRange, SelectSimilarOverTransparentPixelsAddsOnlyTransparentOnes)
{
    Kernel::CPtr<LockedBitmap> source = NewBitmap(3, 1, 32, Kernel::ColourOrder::BGR);
    // Pixel 0 transparent black, 1 opaque black, 2 transparent white.
    BYTE* row = source->GetRow(0);
    const BYTE bytes[12] = {0, 0, 0, 0, 0, 0, 0, 255, 255, 255, 255, 0};
    std::memcpy(row, bytes, 12);
    CRegion region = RegionFrom({"#.."});
    region.SetExtent(CRect(0, 0, 3, 1));
    // Pixel 1 has the same black as the selected pixel but is opaque, so it stays out. Pixel 2
    // differs by 255 in each colour channel, far over the tolerance of 10, yet joins because its
    // alpha is 0 too.
    region.SelectSimilar(10, source.get(), CRect(0, 0, 3, 1));
    EXPECT_EQ(Picture(region, CRect(0, 0, 3, 1)), (std::vector<std::string>{"#.#"}));

    // A 24-bit source is not one the operation takes.
    CRegion unchanged = RegionFrom({"#.."});
    unchanged.SetExtent(CRect(0, 0, 3, 1));
    Kernel::CPtr<LockedBitmap> rgb = NewBitmap(3, 1, 24, Kernel::ColourOrder::BGR);
    // A tolerance of 255 would accept any colour, so the unchanged selection is due to the
    // source's format.
    unchanged.SelectSimilar(255, rgb.get(), CRect(0, 0, 3, 1));
    EXPECT_EQ(unchanged.GetBounds(), CRect(0, 0, 3, 1));
    EXPECT_EQ(Picture(unchanged, CRect(0, 0, 3, 1)), (std::vector<std::string>{"#.."}));
}
