// Grey, opaque pictures (text drawn black on white) take the one-sample way through the
// resampler, which passes over pure white: its bytes must be those of the four-sample way.
// A copy of the same picture with one slightly coloured pixel in its corner takes the
// four-sample way; every output that does not read that corner must be equal, on the kernels
// the processor picks and on the plain ones.
#include "platform/raster/RasterMemoryBitmap.h"
#include "platform/raster/ResampleTaps.h"
#include "platform/raster/Resampler.h"
#include "platform/raster/TargetClones.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <tuple>

namespace {

struct GreyCase {
    const char* name;
    int mode;
    int sourceWidth, sourceHeight, targetWidth, targetHeight;
};

const GreyCase kGreyCases[] = {
    {"BicubicThirds", ResampleMode::Bicubic, 150, 66, 50, 22},
    {"BicubicOddShrink", ResampleMode::Bicubic, 101, 37, 34, 13},
    {"LanczosGrows", ResampleMode::Lanczos, 17, 9, 40, 23},
    {"BilinearHalvesOneWayOnly", ResampleMode::Bilinear, 64, 30, 32, 30},
    {"NearestThirds", ResampleMode::Nearest, 90, 45, 30, 15},
};

// White with grey and black blocks of several sizes, and columns and rows left white.
void PaintGreyBlocks(CRasterMemoryBitmap& bitmap)
{
    std::mt19937 random(7);
    for (int y = 0; y < bitmap.Height(); ++y) std::memset(bitmap.GetRow(y), 0xFF, size_t(bitmap.Width()) * 4);
    for (int n = 0; n < 12; ++n) {
        const int w = 1 + int(random() % 9), h = 1 + int(random() % 7);
        const int left = int(random() % unsigned(bitmap.Width())), top = int(random() % unsigned(bitmap.Height()));
        const unsigned grey = random() % 3 == 0 ? 0 : random() % 256;
        for (int y = top; y < std::min(bitmap.Height(), top + h); ++y)
            for (int x = left; x < std::min(bitmap.Width(), left + w); ++x) {
                BYTE* p = bitmap.GetRow(y) + 4 * x;
                p[0] = p[1] = p[2] = BYTE(grey);
            }
    }
}

bool ReadsIndexZero(const CAxisTaps& taps, int o)
{
    for (const ResampleTap* t = taps.begin(o); t != taps.end(o); ++t)
        if (t->index == 0) return true;
    return false;
}

class ResampleGrey : public testing::TestWithParam<std::tuple<GreyCase, bool>> {
protected:
    void SetUp() override
    {
        if (std::get<1>(GetParam()) && !RunsX86_64V3()) GTEST_SKIP() << "the processor takes the plain versions already";
        plainKernelsOnly = std::get<1>(GetParam());
    }
    void TearDown() override { plainKernelsOnly = false; }
};

TEST_P(ResampleGrey, SameBytesAsTheFourSampleWay)
{
    const GreyCase& t = std::get<0>(GetParam());
    CRasterMemoryBitmap grey, coloured, fromGrey, fromColoured;
    ASSERT_TRUE(grey.Create(t.sourceWidth, t.sourceHeight, 32, Kernel::ColourOrder::BGR, 0));
    PaintGreyBlocks(grey);
    ASSERT_TRUE(coloured.Create(t.sourceWidth, t.sourceHeight, 32, Kernel::ColourOrder::BGR, 0));
    for (int y = 0; y < grey.Height(); ++y) std::memcpy(coloured.GetRow(y), grey.GetRow(y), size_t(grey.Width()) * 4);
    coloured.GetRow(0)[0] = 254; // blue below the other samples: not grey
    for (auto* target : {&fromGrey, &fromColoured})
        ASSERT_TRUE(target->Create(t.targetWidth, t.targetHeight, 32, Kernel::ColourOrder::BGR, 0));
    ASSERT_TRUE(CResampler(grey, t.mode).Resample(fromGrey));
    ASSERT_TRUE(CResampler(coloured, t.mode).Resample(fromColoured));

    const CAxisTaps columns(t.mode, t.targetWidth, t.sourceWidth), rows(t.mode, t.targetHeight, t.sourceHeight);
    int compared = 0;
    for (int y = 0; y < t.targetHeight; ++y)
        for (int x = 0; x < t.targetWidth; ++x) {
            if (ReadsIndexZero(columns, x) && ReadsIndexZero(rows, y)) continue;
            const BYTE *a = fromGrey.GetRow(y) + 4 * x, *b = fromColoured.GetRow(y) + 4 * x;
            ASSERT_EQ(std::memcmp(a, b, 4), 0) << "pixel " << x << "," << y << ": " << int(a[0]) << " against " << int(b[0]);
            EXPECT_TRUE(a[0] == a[1] && a[1] == a[2] && a[3] == 255) << "pixel " << x << "," << y;
            ++compared;
        }
    EXPECT_GT(compared, t.targetWidth * t.targetHeight / 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, ResampleGrey, testing::Combine(testing::ValuesIn(kGreyCases), testing::Values(false, true)),
                         [](const testing::TestParamInfo<std::tuple<GreyCase, bool>>& info) {
                             return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "Plain" : "Chosen");
                         });

} // namespace
