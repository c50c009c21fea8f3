// The warp's own quadrilateral scan fills exactly the pixels the polygon scanner's general rule
// fills (crossings of each row's centre sorted and paired), whatever the shape and the clip, and
// a row's pixels between spans keep the background although the thread's position lists are
// reused from scanner to scanner without being cleared. Its scan of a strip of quadrilaterals
// writes the same bytes as scanning them one after another.
#include "platform/raster/RasterMemoryBitmap.h"
#include "src/mesh/DEWarpQuad.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr int kWidth = 24, kHeight = 16;
using Corners = std::array<std::array<double, 2>, 4>;

// A source of one opaque colour: wherever the warp scanner samples, the pixel turns opaque.
struct PlainSource {
    CRasterMemoryBitmap bitmap;
    PlainSource()
    {
        EXPECT_TRUE(bitmap.Create(4, 4, 32, 1, 0));
        bitmap.Clear(0xFF102030);
    }
};

void Place(CPolyScan_Polygon& scanner, const Corners& corners)
{
    for (size_t i = 0; i < 4; ++i) {
        PolyScanVertex& v = scanner.Vertices()[i];
        v.e = {1, 1, 1, 0, 0, corners[i][0], corners[i][1], 2, 2}; // colour 1 for the general scanner, source (2, 2)
    }
}

// Which pixels a scanner filled (1) and how many it counted.
struct Coverage {
    std::vector<int> filled;
    long long counted = 0;
};

Coverage Covered(const CRasterMemoryBitmap& bitmap, long long counted)
{
    Coverage c{{}, counted};
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) c.filled.push_back(bitmap.GetBits(CPoint(x, y))[3] == 255 ? 1 : 0);
    return c;
}

Coverage General(const Corners& corners, const CRect& clip)
{
    CRasterMemoryBitmap bitmap;
    EXPECT_TRUE(bitmap.Create(kWidth, kHeight, 32, 1, 0));
    bitmap.Clear(0);
    CScanQuad scanner(bitmap, clip);
    Place(scanner, corners);
    scanner.PolyScan();
    return Covered(bitmap, scanner.PixelsFilled());
}

Coverage Warped(const std::vector<Corners>& quads, const CRect& clip)
{
    PlainSource source;
    CResampler resampler(source.bitmap, ResampleMode::Nearest);
    CRasterMemoryBitmap bitmap;
    EXPECT_TRUE(bitmap.Create(kWidth, kHeight, 32, 1, 0));
    bitmap.Clear(0);
    CDEWarpQuad scanner(bitmap, clip, &resampler);
    for (const Corners& corners : quads) {
        Place(scanner, corners);
        scanner.PolyScan();
    }
    scanner.Flush();
    return Covered(bitmap, scanner.PixelsFilled());
}

TEST(DEWarpQuad, FillsThePixelsOfTheGeneralRuleForEveryShapeAndClip)
{
    const struct {
        const char* shape;
        Corners corners;
    } cases[] = {
        {"convex and tilted", {{{3.2, 1.7}, {17.9, 3.1}, {15.4, 12.6}, {2.1, 10.5}}}},
        {"level sides on row centres, ends on pixel centres", {{{2.5, 1.5}, {12.5, 1.5}, {12.5, 9.5}, {2.5, 9.5}}}},
        {"two corners in one place", {{{5, 2}, {5, 2}, {18, 9}, {3, 13}}}},
        {"concave with three edges on one side", {{{2, 2}, {14, 4}, {8, 8}, {14, 13}}}},
        {"crossed sides, level top and bottom", {{{2, 2}, {14, 12}, {2, 12}, {14, 2}}}},
        {"folded: down, up, down, up", {{{2, 2}, {14, 12}, {14, 2}, {2, 12}}}},
        {"arrow", {{{2, 2}, {8, 6}, {14, 2}, {8, 14}}}},
        {"reaching past every side", {{{-5, -3}, {30, 2}, {28, 20}, {-2, 15}}}},
    };
    for (const CRect& clip : {CRect(0, 0, kWidth, kHeight), CRect(3, 5, 19, 11)})
        for (const auto& c : cases) {
            const Coverage general = General(c.corners, clip), warped = Warped({c.corners}, clip);
            EXPECT_EQ(warped.filled, general.filled) << c.shape << ", clip top " << clip.top;
            EXPECT_EQ(warped.counted, general.counted) << c.shape << ", clip top " << clip.top;
        }
}

TEST(DEWarpQuad, PixelsBetweenSpansKeepTheBackgroundAfterAnEarlierScannerFilledThem)
{
    const CRect all(0, 0, kWidth, kHeight);
    const Corners whole{{{0, 0}, {kWidth, 0}, {kWidth, kHeight}, {0, kHeight}}};
    const Corners left{{{1, 1}, {8, 1}, {8, 10}, {1, 10}}}, right{{{14, 3}, {20, 3}, {20, 12}, {14, 12}}};
    for (const bool leftFirst : {true, false}) {
        ASSERT_EQ(Warped({whole}, all).counted, kWidth * kHeight);
        const Coverage two = Warped(leftFirst ? std::vector{left, right} : std::vector{right, left}, all);
        Coverage expected{std::vector<int>(kWidth * kHeight, 0), 0};
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                expected.filled[size_t(y * kWidth + x)] = (x >= 1 && x < 8 && y >= 1 && y < 10) || (x >= 14 && x < 20 && y >= 3 && y < 12);
        EXPECT_EQ(two.filled, expected.filled) << (leftFirst ? "left span first" : "right span first");
    }
}

// A strip of quadrilaterals: its two rows of corners (x, y, source x, source y).
struct Strip {
    std::vector<PolyScanCorner> top, bottom;
};

// Corners along two rows: column k at x0 + k * step, the rows at y(k) and y(k) + height; source
// positions follow the device ones, turned a little so that every pixel's position shows.
Strip Rows(size_t count, double x0, double step, double height, double (*y)(double))
{
    Strip strip;
    for (size_t k = 0; k < count; ++k) {
        const double x = x0 + double(k) * step, top = y(double(k)), bottom = top + height;
        strip.top.push_back({x, top, 0.9 * x + 0.2 * top + 1, 0.8 * top - 0.1 * x + 3});
        strip.bottom.push_back({x + 0.3, bottom, 0.9 * x + 0.2 * bottom + 1.4, 0.8 * bottom - 0.1 * x + 3});
    }
    return strip;
}

// Corners from a fixed pseudo-random sequence, snapped to quarter pixels so that many fall on
// pixel centres and row centres; sides may cross and quadrilaterals fold over each other.
Strip Jumbled(unsigned seed)
{
    Strip strip;
    const auto next = [&seed](double range) {
        seed = seed * 1103515245u + 12345u;
        return std::round(double((seed >> 8) % 10000) / 10000 * range * 4) / 4;
    };
    for (size_t k = 0; k < 21; ++k) {
        const double x = 2 + double(k) * 1.6 + next(5) - 2.5;
        strip.top.push_back({x, 3 + next(8), next(30), next(22)});
        strip.bottom.push_back({x + next(4) - 2, 9 + next(10), next(30), next(22)});
    }
    return strip;
}

std::vector<BYTE> Scanned(const Strip& strip, const CRect& clip, bool asStrip, long long& counted)
{
    CRasterMemoryBitmap source;
    EXPECT_TRUE(source.Create(32, 24, 32, 1, 0));
    unsigned noise = 7;
    for (int y = 0; y < source.Height(); ++y)
        for (int x = 0; x < source.Width() * 4; ++x) source.GetBits(CPoint(0, y))[x] = BYTE((noise = noise * 69069u + 1) >> 24);
    CResampler resampler(source, ResampleMode::Bilinear);
    CRasterMemoryBitmap bitmap;
    EXPECT_TRUE(bitmap.Create(kWidth * 2, kHeight * 2, 32, 1, 0));
    bitmap.Clear(0);
    CDEWarpQuad scanner(bitmap, clip, &resampler);
    if (asStrip)
        scanner.ScanStrip(strip.top.data(), strip.bottom.data(), strip.top.size());
    else
        scanner.CPolyScan_Polygon::ScanStrip(strip.top.data(), strip.bottom.data(), strip.top.size()); // one by one
    scanner.Flush();
    counted = scanner.PixelsFilled();
    std::vector<BYTE> bytes;
    for (int y = 0; y < bitmap.Height(); ++y) bytes.insert(bytes.end(), bitmap.GetBits(CPoint(0, y)), bitmap.GetBits(CPoint(0, y)) + bitmap.Width() * 4);
    return bytes;
}

TEST(DEWarpQuad, AStripScanWritesTheBytesOfItsQuadrilateralsScannedOneByOne)
{
    const double far = 1e12, none = std::numeric_limits<double>::quiet_NaN();
    Strip farCorners = Rows(12, 1, 3.5, 6, [](double) { return 4.0; });
    farCorners.top[3][0] = far;
    farCorners.bottom[7][1] = none;
    farCorners.top[9][2] = far; // a source position beyond any bitmap
    Strip repeated = Rows(10, 2, 2.5, 5, [](double k) { return 3 + 0.5 * k; });
    repeated.top[4] = repeated.top[5];
    repeated.bottom[6] = repeated.bottom[7];
    Strip foldedBack = Rows(40, 1, 1.9, 7, [](double k) { return 2 + 0.1 * k; }); // then back over itself
    for (size_t k = 20; k < 40; ++k) foldedBack.top[k][0] = foldedBack.bottom[k][0] = 1 + (39 - double(k)) * 1.7;
    // The last quadrilateral's sides cross on the centre of pixel (7, 6), each with its own source.
    const Strip crossedSides{{{1.5, 2.5, 3, 4}, {5.5, 2.5, 10, 5}, {9.5, 2.5, 20, 6}},
                             {{1.5, 10.5, 4, 15}, {9.5, 10.5, 12, 18}, {5.5, 10.5, 17, 14}}};
    const struct {
        const char* shape;
        Strip strip;
    } cases[] = {
        {"sides crossing on a pixel centre", crossedSides},
        {"level rows", Rows(14, 1.2, 3.3, 4, [](double) { return 2.7; })},
        {"on pixel and row centres", Rows(14, 1.5, 3, 4, [](double) { return 2.5; })},
        {"tilted rows", Rows(24, 0.4, 3.1, 3.6, [](double k) { return 1 + 0.9 * k; })},
        {"wavy rows", Rows(30, -3, 2.7, 4.2, [](double k) { return 8 + 3 * std::sin(k); })},
        {"right to left", Rows(20, 70, -3.2, 5, [](double k) { return 4 + 0.2 * k; })},
        {"upside down", Rows(18, 2, 3.7, -6, [](double k) { return 14 - 0.3 * k; })},
        {"far corners and no numbers", farCorners},
        {"repeated corners", repeated},
        {"folded back over itself", foldedBack},
        {"jumbled 1", Jumbled(1)},
        {"jumbled 2", Jumbled(2)},
        {"jumbled 3", Jumbled(3)},
        {"one corner a row", Rows(1, 3, 3, 4, [](double) { return 3.0; })},
    };
    for (const CRect& clip : {CRect(0, 0, 2 * kWidth, 2 * kHeight), CRect(5, 4, 29, 11), CRect(-10, 6, 90, 7)})
        for (const auto& c : cases) {
            long long byQuads = 0, byStrip = 0;
            const std::vector<BYTE> expected = Scanned(c.strip, clip, false, byQuads);
            EXPECT_EQ(Scanned(c.strip, clip, true, byStrip), expected) << c.shape << ", clip " << clip.left << ", " << clip.top;
            EXPECT_EQ(byStrip, byQuads) << c.shape << ", clip " << clip.left << ", " << clip.top;
        }
}

} // namespace
