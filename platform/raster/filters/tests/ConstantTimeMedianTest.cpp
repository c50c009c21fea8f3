#include "platform/raster/filters/ConstantTimeMedian.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {
// The lower middle of the samples of the square clipped to the channel, sorted.
BYTE SlowMedian(const CByteChannel& in, int x, int y, int r)
{
    std::vector<BYTE> window;
    for (int yy = std::max(0, y - r); yy <= std::min(in.height - 1, y + r); ++yy)
        for (int xx = std::max(0, x - r); xx <= std::min(in.width - 1, x + r); ++xx)
            window.push_back(in.Row(yy)[xx * in.step]);
    std::sort(window.begin(), window.end());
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
        const std::ptrdiff_t stride = std::ptrdiff_t(c.width) * kStep + 3;
        std::vector<BYTE> in(size_t(stride) * size_t(c.height)), out(in.size(), 7);
        std::mt19937 random(unsigned(c.width * 31 + c.radius));
        for (BYTE& v : in) v = BYTE(c.spread < 256 ? 120 + int(random() % unsigned(c.spread)) : int(random() % 256));
        const CByteChannel channel{in.data(), stride, kStep, c.width, c.height};
        ConstantTimeMedian8(channel, out.data(), c.rect, c.radius);
        int wrong = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                const BYTE expected = c.rect.PtInRect(CPoint(x, y)) ? SlowMedian(channel, x, y, c.radius) : BYTE(7);
                wrong += out[size_t(y * stride + x * kStep)] != expected || out[size_t(y * stride + x * kStep + 1)] != 7;
            }
        EXPECT_EQ(wrong, 0) << c.width << " x " << c.height << ", radius " << c.radius;
    }
}
