/*
 * Checks two fast 8-bit median routines, and the filter that uses them, against a slow reference
 * that sorts each window. Each routine test fills a buffer with random samples, presets the output
 * to 7, runs the routine on a rectangle and then expects the reference inside it and 7 outside.
 * The filter is run once over the whole bitmap and once tile by tile, and both results must match
 * the reference. The random seeds come from the case's own numbers, so a failure repeats with the
 * same samples.
 */
#include "platform/raster/filters/BitSearchMedian.h"

#include "platform/raster/TargetClones.h"
#include "platform/raster/filters/ConstantTimeMedian.h"
#include "platform/raster/filters/MedianFilter.h"
#include "platform/raster/filters/tests/FilterTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {
// The lower middle of the samples of the square clipped to the channel, sorted.
BYTE SlowMedian(const CByteChannel& in, int x, int y, int r)
{
    std::vector<BYTE> window;
    // Clipping to the channel makes windows near the edges smaller instead of repeating edge
    // samples: with radius 1 a corner has 4 samples, not 9.
    for (int yy = std::max(0, y - r); yy <= std::min(in.height - 1, y + r); ++yy)
        for (int xx = std::max(0, x - r); xx <= std::min(in.width - 1, x + r); ++xx)
            window.push_back(in.Row(yy)[xx * in.step]);
    std::sort(window.begin(), window.end());
    // With 9 samples this takes index 4, the true middle; with 4 it takes index 1, the lower of
    // the two middle ones. No average is formed, so the result is always a sample of the window.
    return window[(window.size() - 1) / 2];
}
} // namespace

TEST(ConstantTimeMedian, EqualsTheSortedWindowInsideTheRectangleAndLeavesTheRest)
{
    struct Case {
        int width, height, radius;
        CRect rect;
        int spread; // samples 120 .. 120 + spread - 1 crowd one or two coarse bins; 256: any
    };
    // Wider than one parallel stripe, windows larger than the channel, a single row or column,
    // a rectangle inside (a tile), counts at the 16-bit limit.
    const std::vector<Case> cases = {
        {300, 40, 5, CRect(0, 0, 300, 40), 256},   {70, 90, 3, CRect(0, 0, 70, 90), 12},
        {9, 7, 20, CRect(0, 0, 9, 7), 256},        {520, 1, 2, CRect(0, 0, 520, 1), 256},
        {1, 33, 4, CRect(0, 0, 1, 33), 256},       {64, 64, 1, CRect(0, 0, 64, 64), 3},
        {80, 60, 6, CRect(17, 9, 49, 41), 256},    {257, 12, 127, CRect(0, 0, 257, 12), 256},
    };
    for (const Case& c : cases) {
        constexpr int kStep = 2; // the other channel of each pixel is never read or written
        // The three extra bytes per row make the stride differ from width times step, so code that
        // works out rows from the width alone gives wrong results.
        const std::ptrdiff_t stride = std::ptrdiff_t(c.width) * kStep + 3;
        std::vector<BYTE> in(size_t(stride) * size_t(c.height)), out(in.size(), 7);
        std::mt19937 random(unsigned(c.width * 31 + c.radius));
        for (BYTE& v : in) v = BYTE(c.spread < 256 ? 120 + int(random() % unsigned(c.spread)) : int(random() % 256));
        const CByteChannel channel{in.data(), stride, kStep, c.width, c.height};
        // The output is passed as a bare pointer and is laid out like the input, with the same
        // stride and step.
        ConstantTimeMedian8(channel, out.data(), c.rect, c.radius);
        // Wrong samples are counted, so a broken case reports one number instead of a failure for
        // each pixel.
        int wrong = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                // PtInRect leaves out the right and bottom edges, so the rectangle (17, 9, 49, 41)
                // covers columns 17 to 48 and rows 9 to 40.
                const BYTE expected = c.rect.PtInRect(CPoint(x, y)) ? SlowMedian(channel, x, y, c.radius) : BYTE(7);
                wrong += out[size_t(y * stride + x * kStep)] != expected || out[size_t(y * stride + x * kStep + 1)] != 7;
            }
        EXPECT_EQ(wrong, 0) << c.width << " x " << c.height << ", radius " << c.radius;
    }
}

TEST(BitSearchMedian, EqualsTheSortedWindowInEveryChannelInsideTheRectangleAndLeavesTheRest)
{
    if (!RunsX86_64V3()) GTEST_SKIP() << "the bit search needs AVX2";
    // Every rectangle below keeps at least the radius from each side of the picture, so no window
    // is clipped: 101 wide with radius 7 ends at 94. Clipped windows are left to the filter's own
    // test.
    struct Case {
        int channels, width, height, radius;
        CRect rect;
        int spread; // as above
    };
    // Rows of whole and partial lane groups, rectangles narrower than the lanes against either
    // side of the picture, ties, one value, the largest radius.
    const std::vector<Case> cases = {
        {4, 40, 30, 5, CRect(5, 5, 35, 25), 256},  {1, 101, 20, 7, CRect(7, 7, 94, 13), 3},
        {3, 50, 16, 1, CRect(1, 1, 49, 15), 256},  {4, 60, 20, 3, CRect(3, 3, 6, 17), 256},
        {4, 60, 20, 3, CRect(54, 3, 57, 17), 256}, {2, 300, 12, 4, CRect(4, 4, 296, 8), 12},
        {1, 80, 15, 7, CRect(7, 7, 73, 8), 1},
    };
    for (const Case& c : cases) {
        const std::ptrdiff_t stride = std::ptrdiff_t(c.width) * c.channels + 3;
        std::vector<BYTE> in(size_t(stride) * size_t(c.height)), out(in.size(), 7);
        std::mt19937 random(unsigned(c.width * 17 + c.channels));
        for (BYTE& v : in) v = BYTE(c.spread < 256 ? 120 + int(random() % unsigned(c.spread)) : int(random() % 256));
        // One call handles all the interleaved channels, with the channel count passed as the
        // step.
        ASSERT_TRUE(BitSearchMedian8({in.data(), stride, c.channels, c.width, c.height}, out.data(), c.rect, c.radius));
        int wrong = 0;
        for (int channel = 0; channel < c.channels; ++channel) {
            // The reference sees one channel at a time: the start is moved by the channel's index,
            // and the step skips the others.
            const CByteChannel samples{in.data() + channel, stride, c.channels, c.width, c.height};
            for (int y = 0; y < c.height; ++y)
                for (int x = 0; x < c.width; ++x) {
                    const BYTE expected = c.rect.PtInRect(CPoint(x, y)) ? SlowMedian(samples, x, y, c.radius) : BYTE(7);
                    wrong += out[size_t(y * stride + x * c.channels + channel)] != expected;
                }
        }
        EXPECT_EQ(wrong, 0) << c.channels << " channels, " << c.width << " x " << c.height << ", radius " << c.radius;
    }
}

TEST(BitSearchMedian, RefusesRadiiBeyondByteCountsAndBitmapsNarrowerThanItsLanes)
{
    std::vector<BYTE> in(200 * 20, 9), out(in.size(), 7);
    // Radius 8 gives windows of 17 × 17 = 289 samples, more than a byte can count, while radius 7
    // gives 225. The bitmap is wide enough and the rectangle keeps its distance, so the radius
    // alone causes the refusal.
    EXPECT_FALSE(BitSearchMedian8({in.data(), 200, 1, 200, 20}, out.data(), CRect(8, 8, 192, 12), 8));
    EXPECT_FALSE(BitSearchMedian8({in.data(), 200, 1, 41, 20}, out.data(), CRect(5, 5, 36, 15), 5)); // 32 + 2 × 5 wide at least
    // A refusal has to come before any output is written, so the caller can still fill the same
    // rectangle another way.
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](BYTE v) { return v == 7; }));
}

// The filter joins the bit search inside and the histograms along the edges, whole and in tiles.
TEST(MedianFilter, EveryChannelIsTheMedianOfItsClippedWindowWholeAndInTiles)
{
    // Radius 9 is beyond what the bit search accepts, so the filter has to give the same medians
    // without it; the smaller radii allow both ways to meet in one picture.
    for (int radius : {1, 5, 7, 9}) {
        SCOPED_TRACE(radius);
        const auto source = MakeBitmap(45, 23, 32, Kernel::ColourOrder::BGR);
        std::mt19937 random{unsigned(radius)};
        for (int y = 0; y < 23; ++y)
            for (int x = 0; x < 45; ++x)
                for (int c = 0; c < 4; ++c) SetSample(*source, x, y, random() % 256, c);
        const auto whole = MakeBitmap(45, 23, 32, Kernel::ColourOrder::BGR);
        const auto tiled = MakeBitmap(45, 23, 32, Kernel::ColourOrder::BGR);
        // Do works in place here, so it gets a copy and the source stays unfiltered for the tiles
        // and the reference.
        whole->BitBlt(0, 0, 45, 23, source.get(), 0, 0);
        ASSERT_TRUE(CMedianFilter(radius).Do(whole.get()));
        // The tiles are 16 × 10 on a 45 × 23 picture, so the last column spans 32 to 48 and the
        // last row 20 to 30; the filter has to stop at the bitmap's edge.
        for (int top = 0; top < 23; top += 10)
            for (int left = 0; left < 45; left += 16) {
                FilterParamBlock block;
                // Each tile reads the untouched source, so windows that reach into a neighbouring
                // tile never see samples that are already filtered.
                block.input = source.get();
                block.output = tiled.get();
                block.rectNow = CRect(left, top, left + 16, top + 10);
                ASSERT_TRUE(CMedianFilter(radius).Do(block, O2DLtGeneral()));
            }
        int wrong = 0;
        for (int c = 0; c < 4; ++c) {
            // The step of 4 picks one byte of each 32-bit pixel; the fourth channel is filtered
            // and compared like the colours.
            const CByteChannel samples{source->GetBits() + c, source->GetBytesPerScanline(), 4, 45, 23};
            for (int y = 0; y < 23; ++y)
                for (int x = 0; x < 45; ++x) {
                    const unsigned expected = SlowMedian(samples, x, y, radius);
                    wrong += SampleAt(*whole, x, y, c) != expected || SampleAt(*tiled, x, y, c) != expected;
                }
        }
        EXPECT_EQ(wrong, 0);
    }
}
