/*
 * Checks the bilateral filter against a slow reference and against its own float-plane form.
 * Lambdas fill the bitmaps, which go through CBilateralFilter into a second bitmap or are smoothed
 * in place by HdrPlanes::BilateralSmooth, and are then read back pixel by pixel. Direct repeats
 * the filter's arithmetic and is compared for exact equality, so a change to bins, weights or
 * rounding has to be made in both.
 */
#include "src/hdr/BilateralFilter.h"
#include "src/hdr/FloatPlane.h"
#include "src/hdr/tests/Brackets.h"

#include "platform/raster/RasterMemoryBitmap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <random>

using namespace HdrTest;

namespace {

using Plane = Kernel::CPtr<Kernel::CBaseBitmap>;

Plane FloatMap(int width, int height, const std::function<float(int, int)>& value)
{
    Plane p = HdrPlanes::CreateFloatPlane(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) HdrPlanes::FloatRow(*p, y)[x] = value(x, y);
    return p;
}

Plane Grey16(int width, int height, const std::function<uint16_t(int, int)>& value)
{
    Kernel::CPtr<CRasterMemoryBitmap> b(new CRasterMemoryBitmap);
    b->Create(width, height, 16, Kernel::ColourOrder::Grey, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) reinterpret_cast<uint16_t*>(b->GetRow(y))[x] = value(x, y);
    return Plane(b.get());
}

uint16_t At16(const Kernel::CBaseBitmap& b, int x, int y)
{
    return reinterpret_cast<const uint16_t*>(b.GetRow(y))[x];
}

// The filter worked out directly for each pixel: the window counted afresh, edges repeated.
uint16_t Direct(const Kernel::CBaseBitmap& src, int x, int y, int radius)
{
    const int centre = At16(src, x, y) >> 8;
    double sum = 0, norm = 0;
    for (int j = y - radius; j <= y + radius; ++j)
        for (int i = x - radius; i <= x + radius; ++i) {
            const int k = At16(src, std::clamp(i, 0, src.Width() - 1), std::clamp(j, 0, src.Height() - 1)) >> 8;
            // A Gaussian of 0.05 of the full range, or 12.8 bins: weight 1 in the centre's own
            // bin, about 0.000017 at 60 bins. The centre lies in its own window, so norm is at
            // least 1 when it divides.
            const float w = float(std::exp(-std::pow((k - centre) / 256.0, 2) / (2 * 0.05 * 0.05)));
            if (std::abs(k - centre) > 60) continue;
            // A bin counts as its lower end whatever the low byte was: 12000 is in bin 46 and adds
            // 46 × 65535 / 256 = 11775.8.
            sum += w * (k * 65535.0 / 256);
            norm += w;
        }
    return uint16_t(std::min(65535.0, std::floor(sum / norm + 0.5)));
}

} // namespace

TEST(BilateralFilter, TheSlidingWindowGivesWhatCountingEachWindowAfreshGives)
{
    std::mt19937 random(7);
    // Noise over two levels with an edge, so both the range cut and the weights matter.
    const Plane src = Grey16(37, 23, [&](int x, int) {
        // Left values fall in bins 46 to 82, right ones in 156 to 191. The sides are at least 74
        // bins apart and never mix, while values on one side differ by up to 36 bins and mix by
        // weight.
        return uint16_t((x < 18 ? 12000 : 40000) + std::uniform_int_distribution<int>(0, 9000)(random));
    });
    for (int radius : {1, 4}) {
        SCOPED_TRACE(radius);
        const Plane dest = Grey16(37, 23, [](int, int) { return uint16_t(0); });
        CBilateralFilter filter(radius);
        FilterParamBlock block;
        block.input = src.get();
        block.output = dest.get();
        // A rectangle away from the corner: the first window and the serpentine start inside.
        block.renderRect = CRect(3, 2, 30, 21);
        ASSERT_EQ(filter.Apply(block), 0);
        // Pixels outside the rectangle must keep their 0. PtInRect leaves out the right and bottom
        // edges, so x runs from 3 to 29 and y from 2 to 20.
        for (int y = 0; y < 23; ++y)
            for (int x = 0; x < 37; ++x)
                ASSERT_EQ(At16(*dest, x, y), block.renderRect.PtInRect(CPoint(x, y)) ? Direct(*src, x, y, radius) : 0)
                    << x << "," << y;
    }
}

TEST(BilateralFilter, AConstantMapComesBackAtItsBinsValue)
{
    // 0.5 becomes 32768, in bin 128; that bin's value 32767.5 rounds to 32768 and returns as 32768
    // × 65537 / 2^32 = 0.500008.
    const Plane map = FloatMap(20, 20, [](int, int) { return 0.5f; });
    HdrPlanes::BilateralSmooth(*map, 5, nullptr);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) EXPECT_NEAR(PlaneAt(*map, x, y), 0.500008f, 1e-6);
}

TEST(BilateralFilter, ValuesSixtyOneBinsApartStayApartAndSixtyBinsApartMix)
{
    // One bright pixel among dark ones: only the dark ones can pull it.
    for (auto [gap, mixes] : {std::pair{61, false}, std::pair{60, true}}) {
        SCOPED_TRACE(gap);
        const float low = (20 * 256 + 128) / 65535.f, high = ((20 + gap) * 256 + 128) / 65535.f;
        const Plane map = FloatMap(30, 12, [&](int x, int y) { return x == 15 && y == 5 ? high : low; });
        HdrPlanes::BilateralSmooth(*map, 6, nullptr);
        const float lowAlone = 20 / 256.f, highAlone = (20 + gap) / 256.f;
        // At 60 bins the 168 dark neighbours together weigh about 0.0028 against the bright
        // pixel's 1 and move it by about 0.0007, well over the threshold.
        EXPECT_EQ(std::abs(PlaneAt(*map, 15, 5) - highAlone) > 1e-4f, mixes) << PlaneAt(*map, 15, 5);
        EXPECT_NEAR(PlaneAt(*map, 14, 5), lowAlone, 1e-5);
    }
}

TEST(BilateralFilter, ParallelBandsGiveWhatOnePassGives)
{
    std::mt19937 random(3);
    std::uniform_real_distribution<float> noise(0, 1);
    const Plane map = FloatMap(300, 257, [&](int x, int y) { return (x + y) % 97 < 40 ? 0.2f * noise(random) : 0.6f + 0.3f * noise(random); });
    // Taken before the smoothing, because BilateralSmooth overwrites map.
    const Plane onePass = Grey16(300, 257, [&](int x, int y) {
        return uint16_t(std::floor(double(PlaneAt(*map, x, y)) * 65535 + 0.5));
    });
    const Plane dest = Grey16(300, 257, [](int, int) { return uint16_t(0); });
    CBilateralFilter filter(6);
    FilterParamBlock block;
    block.input = onePass.get();
    block.output = dest.get();
    ASSERT_EQ(filter.Apply(block), 0);
    // The factor 65537 / 2^32 below is 1 / 65535 almost exactly, as 65535 × 65537 = 2^32 − 1.
    HdrPlanes::BilateralSmooth(*map, 6, nullptr);
    for (int y = 0; y < 257; ++y)
        for (int x = 0; x < 300; ++x)
            ASSERT_EQ(PlaneAt(*map, x, y), float(double(At16(*dest, x, y)) * 65537 / 4294967296.0)) << x << "," << y;
}
