// The warp's own quadrilateral scan fills exactly the pixels the polygon scanner's general rule
// fills (crossings of each row's centre sorted and paired), whatever the shape and the clip, and
// a row's pixels between spans keep the background although the thread's position lists are
// reused from scanner to scanner without being cleared.
#include "platform/raster/RasterMemoryBitmap.h"
#include "src/mesh/DEWarpQuad.h"

#include <gtest/gtest.h>

#include <array>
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

} // namespace
