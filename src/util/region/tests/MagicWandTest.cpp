#include "RegionTestSupport.h"

#include <gtest/gtest.h>

namespace {
Kernel::CPtr<LockedBitmap> GreyRamp(int bpp)
{
    // Values 0 … 255 along x (× 257 at 16 bits).
    Kernel::CPtr<LockedBitmap> source = NewBitmap(256, 1, bpp, Kernel::ColourOrder::Grey);
    for (int x = 0; x < 256; ++x) WriteMaskSample(*source, x, 0, bpp == 16 ? unsigned(x) * 257 : unsigned(x));
    return source;
}

// The x range the wand selected on a one-row source.
std::pair<LONG, LONG> SelectedRange(const CRegion& region)
{
    const CRect b = region.GetBounds();
    return {b.left, b.right - 1};
}
} // namespace

TEST(MagicWand, ToleranceRangeAroundTheSeed)
{
    struct Case {
        int bpp;
        LONG seed;
        int tolerance;
        std::pair<LONG, LONG> range;
    } cases[] = {{8, 255, 10, {245, 255}}, {8, 250, 10, {240, 255}}, {8, 0, 10, {0, 10}}, {8, 5, 10, {0, 15}},
                 {16, 100, 1, {99, 101}},  {16, 100, 10, {90, 110}}};
    for (const Case& c : cases) {
        Kernel::CPtr<LockedBitmap> source = GreyRamp(c.bpp);
        for (bool contiguous : {true, false}) {
            CRegion region;
            ASSERT_TRUE(region.MagicWand({c.seed, 0}, c.tolerance, false, contiguous, source.get(), CRect(0, 0, 256, 1),
                                         {256, 1}, 255, 8, 7));
            EXPECT_EQ(SelectedRange(region), c.range) << c.bpp << " seed " << c.seed << " t " << c.tolerance;
        }
    }
}

TEST(MagicWand, TransparentSeedSelectsExactlyTheTransparentPixels)
{
    Kernel::CPtr<LockedBitmap> source = NewBitmap(4, 1, 32, Kernel::ColourOrder::BGR);
    const BYTE bytes[16] = {10, 20, 30, 0, 10, 20, 30, 255, 200, 0, 0, 0, 10, 20, 30, 255};
    std::memcpy(source->GetRow(0), bytes, 16);
    for (bool contiguous : {true, false}) {
        CRegion region;
        ASSERT_TRUE(region.MagicWand({0, 0}, 0, false, contiguous, source.get(), CRect(0, 0, 4, 1), {4, 1}, 255, 8, 7));
        EXPECT_EQ(Picture(region, CRect(0, 0, 4, 1)), (std::vector<std::string>{contiguous ? "#..." : "#.#."}));
    }
    // Tolerance 0 from an opaque seed: equal colours with non-zero alpha only; flags 4 test the first channel alone.
    CRegion exact;
    exact.MagicWand({1, 0}, 0, false, false, source.get(), CRect(0, 0, 4, 1), {4, 1}, 255, 8, 7);
    EXPECT_EQ(Picture(exact, CRect(0, 0, 4, 1)), (std::vector<std::string>{".#.#"}));
}

TEST(MagicWand, ImagesWiderThanSixteenBitCoordinates)
{
    const int width = 40000;
    Kernel::CPtr<LockedBitmap> source = NewBitmap(width, 2, 8, Kernel::ColourOrder::Grey);
    WriteMaskSample(*source, 39990, 1, 200); // one different pixel near the far end
    CRegion region;
    ASSERT_TRUE(region.MagicWand({39999, 0}, 0, false, true, source.get(), CRect(0, 0, width, 2), {width, 2}, 255, 8, 7));
    EXPECT_EQ(region.GetBounds(), CRect(0, 0, width, 2));
    EXPECT_TRUE(region.PtInRegion({0, 1}));
    EXPECT_TRUE(region.PtInRegion({35000, 0}));
    EXPECT_FALSE(region.PtInRegion({39990, 1}));
}

TEST(MagicWand, SeedOutsideAndSixteenBitMask)
{
    Kernel::CPtr<LockedBitmap> source = GreyRamp(8);
    CRegion region;
    EXPECT_FALSE(region.MagicWand({300, 0}, 10, false, true, source.get(), CRect(0, 0, 256, 1), {256, 1}, 255, 8, 7));
    ASSERT_TRUE(region.MagicWand({10, 0}, 2, false, true, source.get(), CRect(0, 0, 256, 1), {256, 1}, 255, 16, 7));
    EXPECT_EQ(region.GetBitDepth(), 16);
    EXPECT_EQ(ValueAt(region, {10, 0}), 65535u);
}

TEST(MagicWand, AntialiasSoftensTheEdgeByColourDistance)
{
    // Seed 100 with tolerance 0 selects [100, 100]; neighbours 100 (unvisited across a wall),
    // 150 (50 outside) and 250 (150 outside).
    Kernel::CPtr<LockedBitmap> source = NewBitmap(5, 1, 8, Kernel::ColourOrder::Grey);
    const unsigned values[5] = {250, 100, 150, 0, 100};
    for (int x = 0; x < 5; ++x) WriteMaskSample(*source, x, 0, values[x]);
    CRegion region;
    ASSERT_TRUE(region.MagicWand({1, 0}, 0, true, true, source.get(), CRect(0, 0, 5, 1), {5, 1}, 255, 8, 7));
    EXPECT_EQ(region.GetValueAt({1, 0}), 255);
    EXPECT_EQ(region.GetValueAt({0, 0}), 0);           // 150 away: beyond reach
    EXPECT_EQ(region.GetValueAt({2, 0}), 255 - 50 * 255 / 127);
    EXPECT_EQ(region.GetValueAt({4, 0}), 0);           // not next to the selection
}
