// The blemish-removal filter heals spots from given or found sources; the patch search picks
// the most similar square, nearer and earlier ones winning ties.
#include "src/filters/BlemishRemovalFilter.h"

#include "platform/kernel/ColourOrder.h"
#include "platform/raster/RasterMemoryBitmap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

namespace {

// A block that renders the whole bitmap in place.
FilterParamBlock WholeOf(Kernel::CBaseBitmap* bitmap)
{
    FilterParamBlock block;
    block.output = bitmap;
    return block;
}

// A 32-bit BGRA bitmap whose grey value at each pixel comes from the function.
std::unique_ptr<CRasterMemoryBitmap> BrGrey(int w, int h, const std::function<int(int, int)>& grey, int alpha = 255)
{
    auto bitmap = std::make_unique<CRasterMemoryBitmap>();
    bitmap->Create(w, h, 32, Kernel::ColourOrder::BGR, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            BYTE* p = bitmap->GetBits(CPoint(x, y));
            p[0] = p[1] = p[2] = BYTE(grey(x, y));
            p[3] = BYTE(alpha);
        }
    return bitmap;
}

std::vector<BYTE> BrPixels(const Kernel::CBaseBitmap& bitmap)
{
    const BYTE* bits = bitmap.GetBits();
    return {bits, bits + std::ptrdiff_t(bitmap.GetBytesPerScanline()) * bitmap.Height()};
}

// Grey 100 + x with a dark spot of radius 4 at (30, 30).
int BrSpotted(int x, int y) { return (x - 30) * (x - 30) + (y - 30) * (y - 30) <= 16 ? 10 : 100 + x; }

} // namespace

TEST(BlemishRemoval, ARadiusFourSpotHealsItsNineByNineSquareFromItsSource)
{
    // A dark dot in the gradient: the heal takes the source's detail with the colour of the
    // pixels around the spot, so the dot goes.
    const auto dotted = [](int x, int y) { return std::abs(x - 30) + std::abs(y - 30) <= 1 ? 10 : 100 + x; };
    auto bitmap = BrGrey(80, 60, dotted);
    const auto before = BrGrey(80, 60, dotted);
    CBlemishRemovalParams params;
    params.AddSpot(CPoint(30, 30), 4);
    params.SetSpotSource(0, CPoint(60, 30));
    params.SetSpotSource(3, CPoint(1, 1)); // outside the list: nothing
    const auto filter = params.CreateFilter();
    ASSERT_EQ(filter->Apply(WholeOf(bitmap.get())), 0);
    for (int y = 20; y < 40; ++y)
        for (int x = 20; x < 40; ++x) {
            const bool inSquare = x >= 26 && x <= 34 && y >= 26 && y <= 34;
            EXPECT_TRUE(inSquare || *bitmap->GetBits(CPoint(x, y)) == *before->GetBits(CPoint(x, y))) << x << "," << y;
        }
    EXPECT_GT(bitmap->GetBits(CPoint(30, 30))[0], 60);
    EXPECT_EQ(bitmap->GetBits(CPoint(30, 30))[3], 255);
}

TEST(BlemishRemoval, ASpotWithoutSourceTakesTheFoundOneOrIsLeftAlone)
{
    // Found: the filter writes the source back into the spot.
    auto bitmap = BrGrey(80, 60, BrSpotted);
    CBlemishRemovalFilter filter;
    filter.SetSpots({{30, 30, 4, -1, -1}});
    ASSERT_TRUE(filter.Do(bitmap.get()));
    BlemishSpot spot;
    ASSERT_TRUE(filter.GetSpot(0, spot));
    EXPECT_NE(spot.sourceX, -1);
    EXPECT_FALSE(filter.GetSpot(1, spot));

    // A bitmap the patch fills has no other square for a source: the spot and the pixels stay.
    auto flat = BrGrey(9, 9, [](int x, int) { return x * 5; });
    const std::vector<BYTE> before = BrPixels(*flat);
    filter.SetSpots({{4, 4, 4, -1, -1}});
    EXPECT_EQ(filter.Apply(WholeOf(flat.get())), 0);
    EXPECT_EQ(BrPixels(*flat), before);
    ASSERT_TRUE(filter.GetSpot(0, spot));
    EXPECT_EQ(spot.sourceX, -1);

    EXPECT_EQ(filter.Apply(WholeOf(nullptr)), CEffectFilter::kNoOutput);
}

TEST(BlemishRemoval, PatchSearchPrefersLowCostThenNearerThenEarlier)
{
    // All squares cost 0: the nearest wins, and of the four at equal distance the first in
    // reading order (the one above).
    const auto flat = BrGrey(40, 40, [](int, int) { return 90; });
    CBruteForcePatchFinder finder;
    EXPECT_EQ(finder.FindPatch(*flat, CRect(16, 16, 24, 24)), CRect(16, 8, 24, 16));
    // A square that matches the target's content wins over nearer ones.
    const auto marked = BrGrey(40, 40, [](int x, int y) {
        const bool inTarget = x >= 16 && x < 24 && y >= 16 && y < 24, inTwin = x >= 0 && x < 8 && y >= 30 && y < 38;
        return (inTarget || inTwin) && (x + y) % 2 ? 200 : 90;
    });
    EXPECT_EQ(finder.FindPatch(*marked, CRect(16, 16, 24, 24)), CRect(0, 30, 8, 38));
    // Squares touching the right and bottom edges are tried too, also where the search's steps
    // (2 pixels for a 16-pixel square) do not end on the edge.
    for (const int size : {40, 41}) {
        const auto cornered = BrGrey(size, size, [size](int x, int y) {
            const bool inTarget = x < 16 && y < 16, inTwin = x >= size - 16 && y >= size - 16;
            return (inTarget || inTwin) && (x + y) % 2 ? 200 : 90;
        });
        EXPECT_EQ(finder.FindPatch(*cornered, CRect(0, 0, 16, 16)), CRect(size - 16, size - 16, size, size)) << size;
    }
    // A target as tall as the bitmap takes a square beside it; none fits one larger than the
    // bitmap.
    EXPECT_EQ(finder.FindPatch(*flat, CRect(0, 0, 8, 40)), CRect(8, 0, 16, 40));
    EXPECT_TRUE(finder.FindPatch(*flat, CRect(0, 0, 8, 41)).IsRectEmpty());
    EXPECT_EQ(CBruteForcePatchFinder::PatchCost(*flat, CRect(0, 0, 4, 4), CRect(8, 8, 12, 13), 1e9), -1);
    // 16-bit samples count whole and alpha not at all: green 256 higher in one pixel costs
    // 256 squared, the alpha below it nothing.
    CRasterMemoryBitmap wide;
    ASSERT_TRUE(wide.Create(40, 40, 64, Kernel::ColourOrder::BGR, 0));
    for (int y = 0; y < 40; ++y) std::memset(wide.GetBits(CPoint(0, y)), 0, 40 * 8);
    Kernel::WriteSample(wide.GetBits(CPoint(9, 9)), 1, 2, 256);
    Kernel::WriteSample(wide.GetBits(CPoint(9, 10)), 3, 2, 65535);
    EXPECT_EQ(CBruteForcePatchFinder::PatchCost(wide, CRect(0, 0, 4, 4), CRect(8, 8, 12, 12), 1e12), 65536.0);
    EXPECT_EQ(finder.FindPatch(wide, CRect(0, 0, 4, 4)), CRect(4, 0, 8, 4));
}
