// The fixed-point reduction of 8-bit grey levels must lie within one level everywhere of the
// float resampler's on the same picture as opaque grey pixels, keep white exactly white, and
// write only the area asked for, with the same levels there as when the whole picture is
// reduced; on the kernels the processor picks and on the plain ones.
#include "platform/raster/RasterMemoryBitmap.h"
#include "platform/raster/ReduceGreyLevels.h"
#include "platform/raster/ResampleTaps.h"
#include "platform/raster/Resampler.h"
#include "platform/raster/TargetClones.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <tuple>

namespace {

// The name becomes part of the test's name, so it may hold only letters and digits and must be
// unique in the table.
struct ReduceCase {
    const char* name;
    int mode;
    int sourceWidth, sourceHeight, targetWidth, targetHeight;
    bool noise; // every level random, else black and grey blocks on white
};

// The thirds and halves shrink by whole ratios, so the taps fall alike for each target pixel away
// from the edges. BicubicOddShrink, 101 to 34 and 37 to 13, has a ratio that is not whole, and its
// tap positions shift from pixel to pixel.
const ReduceCase kReduceCases[] = {
    {"BicubicThirdsBlocks", ResampleMode::Bicubic, 303, 66, 101, 22, false},
    {"BicubicThirdsNoise", ResampleMode::Bicubic, 150, 48, 50, 16, true},
    {"BicubicOddShrink", ResampleMode::Bicubic, 101, 37, 34, 13, true},
    {"LanczosHalves", ResampleMode::Lanczos, 96, 40, 48, 20, true},
};

constexpr BYTE kWhite = 255;

// The fixed seed gives the same picture in each run and for both kernel versions. The order of the
// draws is part of the picture: a draw added or moved changes what follows it.
void PaintLevels(CRasterMemoryBitmap& bitmap, bool noise)
{
    std::mt19937 random(11);
    for (int y = 0; y < bitmap.Height(); ++y) {
        BYTE* row = bitmap.GetRow(y);
        for (int x = 0; x < bitmap.Width(); ++x) row[x] = noise ? BYTE(random() % 256) : kWhite;
    }
    if (noise) return;
    // Blocks of 1 to 12 by 1 to 9 pixels, cut off at the right and bottom edges. About half are
    // black, which puts the hardest edges against the white ground.
    for (int n = 0; n < 40; ++n) {
        const int w = 1 + int(random() % 12), h = 1 + int(random() % 9);
        const int left = int(random() % unsigned(bitmap.Width())), top = int(random() % unsigned(bitmap.Height()));
        const BYTE level = random() % 2 ? 0 : BYTE(random() % 256);
        for (int y = top; y < std::min(bitmap.Height(), top + h); ++y)
            for (int x = left; x < std::min(bitmap.Width(), left + w); ++x) bitmap.GetRow(y)[x] = level;
    }
}

class ReduceGreyLevels : public testing::TestWithParam<std::tuple<ReduceCase, bool>> {
protected:
    void SetUp() override
    {
        // Without these wider versions the "Chosen" run has already tested the plain kernels.
        // TearDown runs after a skip or a failed assertion here too, so the shared flag does not
        // leak into later tests.
        if (std::get<1>(GetParam()) && !RunsX86_64V3()) GTEST_SKIP() << "the processor takes the plain versions already";
        plainKernelsOnly = std::get<1>(GetParam());
        const ReduceCase& t = std::get<0>(GetParam());
        ASSERT_TRUE(source.Create(t.sourceWidth, t.sourceHeight, 8, Kernel::ColourOrder::Grey, 0));
        ASSERT_TRUE(target.Create(t.targetWidth, t.targetHeight, 8, Kernel::ColourOrder::Grey, 0));
    }
    void TearDown() override { plainKernelsOnly = false; }
    void Fill(CRasterMemoryBitmap& bitmap, BYTE level)
    {
        for (int y = 0; y < bitmap.Height(); ++y) std::memset(bitmap.GetRow(y), level, size_t(bitmap.Width()));
    }
    CRasterMemoryBitmap source, target;
};

// Both reductions start from the same levels and mode. The reference gets each level in three
// equal colour bytes with full alpha, so reading the first byte of its pixels is enough for the
// comparison.
TEST_P(ReduceGreyLevels, WithinALevelOfTheFloatResampling)
{
    const ReduceCase& t = std::get<0>(GetParam());
    PaintLevels(source, t.noise);
    CRasterMemoryBitmap pixels, exact;
    ASSERT_TRUE(pixels.Create(t.sourceWidth, t.sourceHeight, 32, Kernel::ColourOrder::BGR, 0));
    for (int y = 0; y < t.sourceHeight; ++y)
        for (int x = 0; x < t.sourceWidth; ++x) {
            BYTE* p = pixels.GetRow(y) + 4 * x;
            p[0] = p[1] = p[2] = source.GetRow(y)[x];
            p[3] = 255;
        }
    ASSERT_TRUE(exact.Create(t.targetWidth, t.targetHeight, 32, Kernel::ColourOrder::BGR, 0));
    ASSERT_TRUE(CResampler(pixels, t.mode).Resample(exact));
    const CAxisTaps columns(t.mode, t.targetWidth, t.sourceWidth), rows(t.mode, t.targetHeight, t.sourceHeight);
    const CFixedAxisTaps across(columns, t.targetWidth, t.sourceWidth), down(rows, t.targetHeight, t.sourceHeight);
    ReduceGreyLevelRows(source, target, across, down, CRect(0, 0, t.targetWidth, t.targetHeight));
    int differing = 0;
    for (int y = 0; y < t.targetHeight; ++y)
        for (int x = 0; x < t.targetWidth; ++x) {
            const int a = target.GetRow(y)[x], b = exact.GetRow(y)[4 * x];
            ASSERT_LE(std::abs(a - b), 1) << "level " << x << "," << y << ": " << a << " against " << b;
            differing += a != b;
        }
    // A result one level too low everywhere would pass the check above, so this one limits how
    // many levels may differ: for a target of 50 by 16, fewer than 800 / 20 = 40.
    EXPECT_LT(differing, t.targetWidth * t.targetHeight / 20);

    // An area inside: the same levels there, and nothing written around it.
    CRasterMemoryBitmap whole;
    ASSERT_TRUE(whole.Create(t.targetWidth, t.targetHeight, 8, Kernel::ColourOrder::Grey, 0));
    for (int y = 0; y < t.targetHeight; ++y) std::memcpy(whole.GetRow(y), target.GetRow(y), size_t(t.targetWidth));
    // The margins differ on all four sides, so mixed-up edges show. Right and bottom are
    // exclusive: the smallest target, 34 by 13, leaves columns 3 to 28 and rows 2 to 8. The whole
    // picture had to be copied before the fill with 7 overwrites it.
    const CRect area(3, 2, t.targetWidth - 5, t.targetHeight - 4);
    Fill(target, 7);
    ReduceGreyLevelRows(source, target, across, down, area);
    for (int y = 0; y < t.targetHeight; ++y)
        for (int x = 0; x < t.targetWidth; ++x)
            ASSERT_EQ(target.GetRow(y)[x], area.PtInRect(CPoint(x, y)) ? whole.GetRow(y)[x] : 7) << "level " << x << "," << y;
}

// An even picture comes out as its level times the sum of the weights, so weights that lose a
// little in rounding to fixed point would darken white to 254. Hence no tolerance here, unlike the
// comparison with the float resampler.
TEST_P(ReduceGreyLevels, WhiteStaysWhite)
{
    const ReduceCase& t = std::get<0>(GetParam());
    Fill(source, kWhite);
    // The CAxisTaps are temporaries that end with this declaration, so CFixedAxisTaps has to take
    // what it needs from them while it is constructed.
    const CFixedAxisTaps across(CAxisTaps(t.mode, t.targetWidth, t.sourceWidth), t.targetWidth, t.sourceWidth);
    const CFixedAxisTaps down(CAxisTaps(t.mode, t.targetHeight, t.sourceHeight), t.targetHeight, t.sourceHeight);
    ReduceGreyLevelRows(source, target, across, down, CRect(0, 0, t.targetWidth, t.targetHeight));
    for (int y = 0; y < t.targetHeight; ++y)
        for (int x = 0; x < t.targetWidth; ++x) ASSERT_EQ(target.GetRow(y)[x], kWhite) << "level " << x << "," << y;
}

// Each case runs with false and true for the plain kernels, which gives names such as
// LanczosHalvesChosen and LanczosHalvesPlain.
INSTANTIATE_TEST_SUITE_P(Cases, ReduceGreyLevels, testing::Combine(testing::ValuesIn(kReduceCases), testing::Values(false, true)),
                         [](const testing::TestParamInfo<std::tuple<ReduceCase, bool>>& info) {
                             return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "Plain" : "Chosen");
                         });

} // namespace
