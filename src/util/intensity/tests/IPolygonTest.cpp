/*
 * Draws small shapes into masks held in memory and compares single pixels, counts of full pixels
 * or whole buffers. Fill runs a fresh rasteriser with coverage left on, while tests that need
 * another setting or a null target call CIPolygon directly. Most expected numbers follow from span
 * ends and last rows being inclusive.
 */
#include "src/util/intensity/IPolygon.h"

#include "platform/win/Debug.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// An 8- or 16-bit mask with rows padded to a multiple of four bytes.
struct TestMask {
    // Rounds the row size up to a multiple of four: 10 pixels of 8 bits take 12 bytes, so a mix-up
    // of width and stride shows.
    TestMask(int w, int h, int bpp = 8) : width(w), height(h), bitsPerPixel(bpp), stride((w * bpp / 8 + 3) & ~3)
    {
        bytes.assign(size_t(stride * h), 0);
    }
    CMaskPixels View() { return {bytes.data(), stride, width, height, bitsPerPixel}; }
    unsigned At(int x, int y) const
    {
        const BYTE* p = bytes.data() + y * stride + x * bitsPerPixel / 8;
        // Puts the low byte first, which matches the 16-bit words the rasteriser writes on a
        // little-endian machine.
        return bitsPerPixel == 8 ? p[0] : unsigned(p[0] | p[1] << 8);
    }
    int CountFull() const
    {
        int n = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) n += At(x, y) == (bitsPerPixel == 8 ? 255u : 65535u);
        return n;
    }
    int width, height, bitsPerPixel;
    std::ptrdiff_t stride;
    std::vector<BYTE> bytes;
};

void Fill(TestMask& mask, const std::vector<CPoint>& points, std::vector<int> counts, int rule = 0, int s = 1,
          const O2DLtBase& t = O2DLtGeneral())
{
    CIPolygon polygon;
    polygon.SetFillRule(rule);
    const CMaskPixels view = mask.View();
    polygon.RasterisePolygons(&view, points.data(), counts.data(), int(counts.size()), t, s);
}
} // namespace

TEST(IPolygon, SquareCoversItsCornersInclusively)
{
    for (int bpp : {8, 16}) {
        TestMask mask(16, 16, bpp);
        // Columns 0 to 10 and rows 0 to 10 are both inclusive, which makes 11 * 11 = 121 pixels.
        Fill(mask, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {4});
        EXPECT_EQ(mask.CountFull(), 121) << bpp;
        EXPECT_NE(mask.At(10, 10), 0u);
        EXPECT_EQ(mask.At(11, 10), 0u);
        EXPECT_EQ(mask.At(10, 11), 0u);
    }
}

TEST(IPolygon, HalfCoveredCellGetsProportionalValue)
{
    // Sub-pixel columns 0..3 and rows 0..7 of pixel (0,0): 32 of 64 sub-pixels.
    TestMask mask(4, 4);
    Fill(mask, {{0, 0}, {3, 0}, {3, 7}, {0, 7}}, {4}, 0, 8, O2DLtScale(1.0 / 8));
    EXPECT_EQ(mask.At(0, 0), 127u);
    EXPECT_EQ(mask.At(1, 0), 0u);

    CIPolygon hard;
    // The setter returns the previous value, so this also checks that coverage is on by default.
    EXPECT_TRUE(hard.SetCoverage(false));
    const std::vector<CPoint> points{{0, 0}, {3, 0}, {3, 7}, {0, 7}};
    const int count = 4;
    TestMask mask2(4, 4);
    const CMaskPixels view = mask2.View();
    hard.RasterisePolygons(&view, points.data(), &count, 1, O2DLtScale(1.0 / 8), 8);
    EXPECT_EQ(mask2.At(0, 0), 255u);
}

// The outline winds twice around the centre. Even-odd sees an even number of crossings there and
// leaves a hole, while the non-zero rule sees a winding other than 0 and fills it.
TEST(IPolygon, StarCentreDependsOnFillRule)
{
    const std::vector<CPoint> star{{50, 0}, {79, 90}, {2, 35}, {97, 35}, {21, 90}};
    TestMask evenOdd(100, 100), nonZero(100, 100);
    Fill(evenOdd, star, {5}, 0);
    Fill(nonZero, star, {5}, CIPolygon::NonZero);
    EXPECT_EQ(evenOdd.At(50, 50), 0u);
    EXPECT_EQ(nonZero.At(50, 50), 255u);
    EXPECT_EQ(evenOdd.At(50, 20), 255u); // a point of the star is filled by both
    EXPECT_EQ(nonZero.At(50, 20), 255u);
}

// After the run 0..2 the walk stands at column 3, finds the next span start at 5 and must step
// exactly 2 columns; one more would lose the first pixel of the second square.
TEST(IPolygon, EverySpanAfterAGapKeepsItsFirstPixel)
{
    TestMask mask(10, 3);
    Fill(mask, {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {5, 0}, {7, 0}, {7, 2}, {5, 2}}, {4, 4});
    for (int y = 0; y < 3; ++y) {
        std::string row;
        for (int x = 0; x < 10; ++x) row += mask.At(x, y) ? '#' : '.';
        EXPECT_EQ(row, "###..###..") << y;
    }
}

TEST(IPolygon, FlatPolygonDrawsALineAndOutsideDrawsNothing)
{
    TestMask mask(10, 5);
    // The points are out of order on purpose: the line runs from the smallest x, 2, to the
    // largest, 7, which makes six pixels.
    Fill(mask, {{2, 3}, {7, 3}, {4, 3}}, {3});
    EXPECT_EQ(mask.CountFull(), 6);
    EXPECT_EQ(mask.At(2, 3), 255u);
    EXPECT_EQ(mask.At(7, 3), 255u);

    TestMask outside(10, 5);
    // The first triangle lies below the last row, 4, and the second ends at row -1, so both lose
    // all their edges before the scan.
    Fill(outside, {{20, 20}, {30, 20}, {30, 30}}, {3});
    Fill(outside, {{-9, -9}, {-1, -9}, {-1, -1}}, {3});
    EXPECT_EQ(outside.bytes, TestMask(10, 5).bytes);
}

TEST(IPolygon, RefusesMissingOrUnsupportedTargets)
{
    std::string reported;
    SetDebugOutputSink([&](std::string_view text) { reported += text; });
    TestMask mask(4, 4, 24);
    Fill(mask, {{0, 0}, {3, 0}, {3, 3}}, {3});
    EXPECT_EQ(mask.bytes, TestMask(4, 4, 24).bytes);
    CIPolygon polygon;
    const CPoint p[3] = {{0, 0}, {3, 0}, {3, 3}};
    const int count = 3;
    polygon.RasterisePolygons(static_cast<const CMaskPixels*>(nullptr), p, &count, 1, O2DLtGeneral(), 1);
    // The sink refers to the local string, so it is removed before that string goes out of scope.
    SetDebugOutputSink(nullptr);
    EXPECT_NE(reported.find("intensity"), std::string::npos);
    EXPECT_NE(reported.find("125"), std::string::npos);
    EXPECT_NE(reported.find("117"), std::string::npos);
}

TEST(IPolygon, EveryCellOfARowOfManyNarrowSpansGetsItsOwnShare)
{
    // Forty teeth, each covering the left half (sub-pixel columns 0..3) of one pixel over
    // rows 0..7 of that pixel, then a bar of full pixels after them.
    std::vector<CPoint> points;
    std::vector<int> counts;
    for (int i = 0; i < 40; ++i) {
        const int x = i * 8;
        points.insert(points.end(), {{x, 0}, {x + 3, 0}, {x + 3, 7}, {x, 7}});
        counts.push_back(4);
    }
    // Sub-pixel columns 320..343 are 24 columns, or 3 pixels at a factor of 8. They fill pixels 40
    // to 42 and leave pixel 43 empty as a check on the end of the run.
    points.insert(points.end(), {{320, 0}, {343, 0}, {343, 7}, {320, 7}});
    counts.push_back(4);
    TestMask mask(44, 2);
    Fill(mask, points, counts, 0, 8, O2DLtScale(1.0 / 8));
    for (int x = 0; x < 40; ++x) EXPECT_EQ(mask.At(x, 0), 127u) << x;
    for (int x = 40; x < 43; ++x) EXPECT_EQ(mask.At(x, 0), 255u) << x;
    EXPECT_EQ(mask.At(43, 0), 0u);
}
