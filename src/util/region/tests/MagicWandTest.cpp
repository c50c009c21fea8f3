/*
 * Checks CRegion::MagicWand on bitmaps built in memory, comparing the selection's bounds, single
 * mask values or a picture of it as rows of # and dots. The hand-made cases cover tolerance,
 * transparency, wide images, seeds outside the source, softened edges and clips. The sweep makes
 * random sources from fixed seeds and compares the wand with ReferenceWand, a plain per-pixel
 * version of the same rules, so a change to those rules has to be made in both.
 */
#include "RegionTestSupport.h"

#include "platform/raster/tests/EachKernelVersion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {
// On this ramp a pixel's x is its value, so the x range selected is the range of values accepted.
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
    // Only the two ends are seen, as inclusive x values; a gap between them would go unnoticed.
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
        // Ranges are inclusive and cut at the ends of the scale: seed 5 with tolerance 10 gives 0
        // to 15, not -5 to 15. At 16 bits the tolerance is scaled by 257 like the samples, so
        // tolerance 1 around 100 reaches 99 and 101.
        std::pair<LONG, LONG> range;
    } cases[] = {{8, 255, 10, {245, 255}}, {8, 250, 10, {240, 255}}, {8, 0, 10, {0, 10}}, {8, 5, 10, {0, 15}},
                 {16, 100, 1, {99, 101}},  {16, 100, 10, {90, 110}}};
    for (const Case& c : cases) {
        Kernel::CPtr<LockedBitmap> source = GreyRamp(c.bpp);
        for (bool contiguous : {true, false}) {
            CRegion region;
            // After the tolerance come the antialias and contiguous switches; the last two
            // arguments are the mask's bit depth and the channel flags.
            ASSERT_TRUE(region.MagicWand({c.seed, 0}, c.tolerance, false, contiguous, source.get(), CRect(0, 0, 256, 1),
                                         {256, 1}, 255, 8, 7));
            EXPECT_EQ(SelectedRange(region), c.range) << c.bpp << " seed " << c.seed << " t " << c.tolerance;
        }
    }
}

TEST(MagicWand, TransparentSeedSelectsExactlyTheTransparentPixels)
{
    Kernel::CPtr<LockedBitmap> source = NewBitmap(4, 1, 32, Kernel::ColourOrder::BGR);
    // Pixels 0 and 1 differ in alpha alone, pixels 0 and 2 in colour alone. From transparent pixel
    // 0 the wand takes pixel 2 despite its colour, but only when it may jump over opaque pixel 1.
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
    // Past 32767, so an x kept in a signed 16-bit integer would wrap: 39999 would become -25537.
    const int width = 40000;
    Kernel::CPtr<LockedBitmap> source = NewBitmap(width, 2, 8, Kernel::ColourOrder::Grey);
    WriteMaskSample(*source, 39990, 1, 200); // one different pixel near the far end
    CRegion region;
    ASSERT_TRUE(region.MagicWand({39999, 0}, 0, false, true, source.get(), CRect(0, 0, width, 2), {width, 2}, 255, 8, 7));
    EXPECT_EQ(region.GetBounds(), CRect(0, 0, width, 2));
    // Pixel (39990, 1) cuts row 1 in two, so the fill gets to this far part through row 0.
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
    // Full selection is the top of the mask's own depth, here 65535, though the source has 8 bits.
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
    // 50 away from the seed's value: 50 * 255 / 127 is 100 in integers, so 155 is expected. By
    // this formula the value falls to 0 at a distance of 127.
    EXPECT_EQ(region.GetValueAt({2, 0}), 255 - 50 * 255 / 127);
    EXPECT_EQ(region.GetValueAt({4, 0}), 0);           // not next to the selection
}

namespace {
// The wand's selection worked out pixel by pixel from its rules: a pixel matches when each
// tested sample lies within the tolerance of the seed's (× 257 at 16 bits, clamped to the
// range); with alpha, a transparent seed matches exactly the transparent pixels and an opaque
// one never matches them; contiguous keeps the 4-connected part around the seed.
struct WandLayout {
    int bitsPerPixel, order;
};

std::vector<std::string> ReferenceWand(const LockedBitmap& source, CPoint seed, int tolerance, bool contiguous,
                                       int channelFlags)
{
    const int bpp = source.GetBytesPerPixel(), order = source.GetColourOrder();
    const bool grey = order == Kernel::ColourOrder::Grey && (bpp == 1 || bpp == 2);
    const bool greyAlpha = order == Kernel::ColourOrder::GreyAlpha && (bpp == 2 || bpp == 4);
    const bool colour = !grey && !greyAlpha && (bpp == 4 || bpp == 8);
    const bool wide = (grey && bpp == 2) || (greyAlpha && bpp == 4) || (colour && bpp == 8);
    // 24-bit sources fit none of the three layouts: they count as one sample, so just the first
    // byte of a pixel is compared.
    const int samples = grey ? 1 : greyAlpha ? 2 : colour ? 4 : 1;
    const auto sample = [&](CPoint p, int i) -> long {
        const BYTE* px = source.GetBits(p);
        if (!wide) return px[i];
        std::uint16_t v;
        std::memcpy(&v, px + 2 * i, 2);
        return v;
    };
    const long reach = wide ? 257L * tolerance : tolerance, top = wide ? 65535 : 255;
    const int alpha = samples - 1; // the alpha sample of the layouts that have one
    // Flag 4 stands for the first sample in memory, 2 for the second and 1 for the third.
    const bool tested[3] = {(channelFlags & 4) != 0, (channelFlags & 2) != 0, (channelFlags & 1) != 0};
    const auto matches = [&](CPoint p) {
        if (greyAlpha || colour) {
            const bool seedClear = sample(seed, alpha) == 0, clear = sample(p, alpha) == 0;
            // Alpha decides alone as soon as either pixel is transparent; colours and tolerance
            // count only between two pixels with non-zero alpha.
            if (seedClear || clear) return seedClear && clear;
        }
        for (int c = 0; c < (colour ? 3 : 1); ++c) {
            const long v = sample(seed, c);
            // Channel flags affect colour sources only. With flags 0 no channel is compared, so an
            // opaque seed matches every pixel whose alpha is not 0.
            if ((!colour || tested[c]) &&
                (sample(p, c) < std::max(v - reach, 0L) || sample(p, c) > std::min(v + reach, top)))
                return false;
        }
        return true;
    };
    const int w = source.Width(), h = source.Height();
    std::vector<std::string> rows(size_t(h), std::string(size_t(w), '.'));
    if (!contiguous) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (matches({x, y})) rows[size_t(y)][size_t(x)] = '#';
        return rows;
    }
    // Neighbours are pushed unchecked, and the test after the pop drops those outside, done or not
    // matching. The # in rows doubles as the visited mark, which is what ends the loop; the bounds
    // have to be tested before rows is indexed.
    std::vector<CPoint> stack{seed};
    while (!stack.empty()) {
        const CPoint p = stack.back();
        stack.pop_back();
        if (p.x < 0 || p.y < 0 || p.x >= w || p.y >= h || rows[size_t(p.y)][size_t(p.x)] == '#' || !matches(p))
            continue;
        rows[size_t(p.y)][size_t(p.x)] = '#';
        for (CPoint d : {CPoint(1, 0), CPoint(-1, 0), CPoint(0, 1), CPoint(0, -1)}) stack.push_back(p + d);
    }
    return rows;
}

// Samples from a few levels, so that runs of similar pixels form, and alpha 0 now and then.
Kernel::CPtr<LockedBitmap> PatchySource(CSize size, const WandLayout& layout, unsigned seed)
{
    Kernel::CPtr<LockedBitmap> source = NewBitmap(size.cx, size.cy, layout.bitsPerPixel, layout.order);
    std::mt19937 random(seed);
    const int bytes = source->GetBytesPerPixel();
    const bool wide = source->GetBitsPerChannel() == 16;
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x) {
            BYTE* p = source->GetBits(CPoint(x, y));
            for (int i = 0; i < (wide ? bytes / 2 : bytes); ++i) {
                // One draw in five gives 0, the others 100, 106, 112 or 118. At 8 bits, tolerance
                // 6 thus joins adjacent levels and 12 those two apart, while 0 stays out of reach
                // of the rest.
                const unsigned level = random() % 5 == 0 ? 0 : 100 + random() % 4 * 6;
                if (!wide) {
                    p[i] = BYTE(level);
                } else {
                    // The added 0 to 299 goes past the 257 of one 8-bit step, so levels 12 apart
                    // can fall on either side of a tolerance of 12.
                    const std::uint16_t v = std::uint16_t(level * 257 + random() % 300);
                    std::memcpy(p + 2 * i, &v, 2);
                }
            }
        }
    return source;
}
} // namespace

class MagicWandKernels : public OnEachKernelVersion {};
INSTANTIATE_TEST_SUITE_P(MagicWand, MagicWandKernels, ::testing::Values(false, true), KernelVersionName);

// Sources wider than 64 pixels test rows in several words, the first and last partly used.
TEST_P(MagicWandKernels, SelectionsMatchThePixelByPixelRules)
{
    namespace Order = Kernel::ColourOrder;
    const WandLayout layouts[] = {{8, Order::Grey},  {16, Order::Grey},  {16, Order::GreyAlpha}, {32, Order::GreyAlpha},
                                  {32, Order::BGR},  {64, Order::BGR},   {24, Order::BGR}};
    // In words of 64 pixels, a width of 64 fills one exactly, 65 puts a single pixel in a second,
    // and 131 takes three with 3 pixels in the last.
    const CSize sizes[] = {{1, 1}, {1, 9}, {9, 1}, {7, 5}, {33, 17}, {131, 9}, {64, 12}, {65, 40}};
    struct Settings {
        int tolerance, channelFlags;
    } settings[] = {{0, 7}, {12, 7}, {12, 4}, {6, 0}};
    // Each layout and size gets its own content, the same on every run.
    unsigned seedValue = 1;
    for (const WandLayout& layout : layouts)
        for (CSize size : sizes) {
            const Kernel::CPtr<LockedBitmap> source = PatchySource(size, layout, seedValue++);
            const CRect area(0, 0, size.cx, size.cy);
            for (CPoint seed : {CPoint(0, 0), CPoint(size.cx - 1, size.cy - 1), CPoint(size.cx / 2, size.cy / 2)})
                for (const Settings& s : settings)
                    for (bool contiguous : {true, false})
                        for (int depth : {8, 16}) {
                            CRegion region;
                            ASSERT_TRUE(region.MagicWand(seed, s.tolerance, false, contiguous, source.get(), area,
                                                         size, 255, depth, s.channelFlags));
                            const std::vector<std::string> expected =
                                ReferenceWand(*source, seed, s.tolerance, contiguous, s.channelFlags);
                            ASSERT_EQ(Picture(region, area), expected)
                                << layout.bitsPerPixel << "-bit order " << layout.order << ", " << size.cx << "x"
                                << size.cy << ", seed " << seed.x << "," << seed.y << ", tolerance " << s.tolerance
                                << ", flags " << s.channelFlags << (contiguous ? ", contiguous" : ", global");
                            if (!region.IsEmpty()) {
                                EXPECT_EQ(ValueAt(region, seed), region.GetMaxValue());
                            }
                        }
        }
}

TEST(MagicWand, ClipOffsetAndEmptyInputs)
{
    // The source's (0, 0) lies at the clip's top-left; the clip is cut to the source size.
    Kernel::CPtr<LockedBitmap> source = NewBitmap(4, 3, 8, Kernel::ColourOrder::Grey);
    for (int x = 0; x < 4; ++x) WriteMaskSample(*source, x, 1, 50);
    CRegion region;
    // Seed (12, 11) is source pixel (2, 1), in the row of 50s. That row would cover x 10 to 13,
    // but the size of 13 by 20 ends at x = 12, so the expected right edge is 13, exclusive.
    ASSERT_TRUE(region.MagicWand({12, 11}, 0, false, true, source.get(), CRect(10, 10, 14, 13), {13, 20}, 255, 8, 7));
    EXPECT_EQ(region.GetBounds(), CRect(10, 11, 13, 12));

    CRegion outside, empty;
    // x = 13 lies in the clip and on a source column, but beyond the width of 13.
    EXPECT_FALSE(outside.MagicWand({13, 11}, 0, false, true, source.get(), CRect(10, 10, 14, 13), {13, 20}, 255, 8, 7));
    Kernel::CPtr<LockedBitmap> none(new CMemoryBitmap);
    EXPECT_FALSE(empty.MagicWand({0, 0}, 0, false, true, none.get(), CRect(0, 0, 4, 3), {4, 3}, 255, 8, 7));
    EXPECT_FALSE(empty.MagicWand({0, 0}, 0, false, true, source.get(), CRect(0, 0, 0, 0), {4, 3}, 255, 8, 7));
}
