// The tab's fast count of 8-bit colour pixels against a plain count of the same samples:
// clear pixels (alpha 0) count nothing, steps count whole steps only, and rows whose width is
// not a multiple of the count's lanes lose no pixel.
#include "src/panels/histogram/HistogramSource.h"
#include "src/util/bitmap/LockedLTB.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Noise whose pixels are clear one in clearEvery (0: none).
Kernel::CPtr<LockedBitmap> NoiseWithClearPixels(int width, int height, int clearEvery = 5)
{
    Kernel::CPtr<LockedBitmap> bitmap(new LockedLTB);
    bitmap->CreateBitmap(width, height, 32, Kernel::ColourOrder::BGR, 0, true, 0);
    std::mt19937 random(5);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            BYTE* pixel = bitmap->GetRow(y) + 4 * x;
            for (int c = 0; c < 3; ++c) pixel[c] = BYTE(random());
            pixel[3] = clearEvery > 0 && random() % clearEvery == 0 ? 0 : BYTE(1 + random() % 255);
        }
    return bitmap;
}

// Every step-th pixel of whole steps that is not clear, its samples at the offsets given.
CHistogramStatistics::Bins PlainCount(const LockedBitmap& bitmap, std::initializer_list<int> offsets, int step)
{
    CHistogramStatistics::Bins bins{};
    for (int y = 0; y + step <= bitmap.Height(); y += step)
        for (int x = 0; x + step <= bitmap.Width(); x += step) {
            const BYTE* pixel = bitmap.GetRow(y) + 4 * x;
            if (pixel[3] != 0)
                for (const int offset : offsets) ++bins[pixel[offset]];
        }
    return bins;
}

} // namespace

TEST(HistogramCount, EightBitColourCountsOnlyPixelsThatAreNotClear)
{
    struct Case {
        int width, height, step;
    };
    for (const Case& c : {Case{37, 11, 1}, Case{64, 9, 2}, Case{101, 20, 3}, Case{3, 5, 1}}) {
        const Kernel::CPtr<LockedBitmap> bitmap = NoiseWithClearPixels(c.width, c.height);
        CHistogramStatistics::Bins bins;
        ASSERT_TRUE(CountHistogram(*bitmap, ColourMode::RGB, CHistogramStatistics::kRed, c.step, bins));
        EXPECT_EQ(bins, PlainCount(*bitmap, {2}, c.step)) << "red, " << c.width << " wide, step " << c.step;
        ASSERT_TRUE(CountHistogram(*bitmap, ColourMode::RGB, CHistogramStatistics::kAllColours, c.step, bins));
        EXPECT_EQ(bins, PlainCount(*bitmap, {0, 1, 2}, c.step)) << "all, " << c.width << " wide, step " << c.step;
    }
}

// A row's one clear pixel is found wherever it lies: at either end, inside a block of pixels
// tested together or in the row's last few; counting steps over some of them.
TEST(HistogramCount, OneClearPixelInARowIsLeftOut)
{
    struct Case {
        int x, width, step;
    };
    for (const Case& c : {Case{0, 37, 1}, Case{3, 37, 1}, Case{17, 37, 1}, Case{35, 37, 1}, Case{36, 37, 1},
                          Case{4, 37, 2}, Case{34, 37, 2}}) {
        const Kernel::CPtr<LockedBitmap> bitmap = NoiseWithClearPixels(c.width, 4, 0);
        bitmap->GetRow(2)[4 * c.x + 3] = 0;
        CHistogramStatistics::Bins bins;
        ASSERT_TRUE(CountHistogram(*bitmap, ColourMode::RGB, CHistogramStatistics::kGreen, c.step, bins));
        EXPECT_EQ(bins, PlainCount(*bitmap, {1}, c.step)) << "green, clear at " << c.x << ", step " << c.step;
        ASSERT_TRUE(CountHistogram(*bitmap, ColourMode::RGB, CHistogramStatistics::kAllColours, c.step, bins));
        EXPECT_EQ(bins, PlainCount(*bitmap, {0, 1, 2}, c.step)) << "all, clear at " << c.x << ", step " << c.step;
    }
}
