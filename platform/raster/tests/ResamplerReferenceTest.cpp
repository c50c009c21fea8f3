// Whole-bitmap scaling against a double-precision resampler written from the filters'
// definitions: every sample within one level, at 8 and 16 bits, up and down, for odd and
// one-pixel sizes, with and without alpha.
#include "platform/raster/RasterMemoryBitmap.h"
#include "platform/raster/Resampler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <random>
#include <vector>

namespace {

double FilterWeight(int mode, double d)
{
    d = std::fabs(d);
    switch (mode) {
    case ResampleMode::Bilinear: return std::max(0.0, 1 - d);
    case ResampleMode::Bicubic: // Catmull-Rom
        return d < 1 ? (1.5 * d - 2.5) * d * d + 1 : d < 2 ? ((-0.5 * d + 2.5) * d - 4) * d + 2 : 0;
    default: { // Lanczos, three lobes
        // At d = 0 the formula below would be 0 / 0, a NaN that would spoil the whole sum; its
        // limit there is 1.
        if (d < 1e-12) return 1;
        const double x = std::numbers::pi * d;
        return d < 3 ? 3 * std::sin(x) * std::sin(x / 3) / (x * x) : 0;
    }
    }
}

// Normalised weights of the source pixels for output position o of an axis; the filter
// widens by the shrink factor, and indices beyond the axis take its edge pixel.
std::vector<std::pair<int, double>> AxisWeights(int mode, int o, int outputs, int inputs)
{
    // When growing, scale stays 1 and the filter keeps its own width. From 38 to 19 pixels step
    // and scale are both 2, so Lanczos reaches 6 source pixels to each side.
    const double step = double(inputs) / outputs, scale = std::max(1.0, step);
    const double centre = (o + 0.5) * step;
    std::vector<std::pair<int, double>> weights;
    if (mode == ResampleMode::Nearest) {
        weights.push_back({std::clamp(int(std::floor(centre)), 0, inputs - 1), 1.0});
        return weights;
    }
    const double support = (mode == ResampleMode::Bilinear ? 1 : mode == ResampleMode::Bicubic ? 2 : 3) * scale;
    double total = 0;
    // Pixel i has its centre at i + 0.5, hence centre - 0.5. For output 0 of 38 to 19 that is 0.5,
    // and with Lanczos i runs from -6 to 7: the indices below 0 become further entries for pixel
    // 0, which the caller adds up. Rounding outwards may take in pixels beyond the support, whose
    // weight is 0.
    for (int i = int(std::floor(centre - 0.5 - support)); i <= int(std::ceil(centre - 0.5 + support)); ++i) {
        const double w = FilterWeight(mode, (i - (centre - 0.5)) / scale);
        weights.push_back({std::clamp(i, 0, inputs - 1), w});
        total += w;
    }
    // Weights taken at whole pixels need not add up to 1; without this division a flat picture
    // could change its brightness.
    for (auto& w : weights) w.second /= total;
    return weights;
}

// c is the channel's place in memory, not a colour, so a caller comparing two layouts must map it.
// The copy of a 16-bit sample needs no alignment of the row.
unsigned SampleOf(const Kernel::CBaseBitmap& b, int x, int y, int c)
{
    const BYTE* p = b.GetBits(CPoint(x, y));
    if (b.GetBitsPerChannel() == 8) return p[c];
    std::uint16_t v;
    std::memcpy(&v, p + 2 * c, 2);
    return v;
}

struct ResampleCase {
    const char* name;
    int mode;
    int sourceWidth, sourceHeight, targetWidth, targetHeight, bitsPerPixel, order;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const ResampleCase& c, std::ostream* out) { *out << c.name; }

const ResampleCase kResampleCases[] = {
    {"LanczosHalvesRgba8", ResampleMode::Lanczos, 38, 24, 19, 12, 32, Kernel::ColourOrder::BGR},
    {"LanczosOddShrinkRgba16", ResampleMode::Lanczos, 37, 23, 13, 9, 64, Kernel::ColourOrder::RGB},
    {"LanczosGrowsGrey8", ResampleMode::Lanczos, 7, 5, 17, 12, 8, Kernel::ColourOrder::Grey},
    {"BicubicOnePixelGrows", ResampleMode::Bicubic, 1, 1, 5, 3, 32, Kernel::ColourOrder::BGR},
    {"BicubicToOnePixel16", ResampleMode::Bicubic, 5, 3, 1, 1, 64, Kernel::ColourOrder::BGR},
    {"BilinearOneRowGreyAlpha16", ResampleMode::Bilinear, 40, 1, 9, 3, 32, Kernel::ColourOrder::GreyAlpha},
    {"BilinearStretchesOneWayShrinksTheOther", ResampleMode::Bilinear, 9, 31, 20, 6, 24, Kernel::ColourOrder::BGR},
    {"NearestCmykAlpha8", ResampleMode::Nearest, 25, 19, 11, 30, 40, Kernel::ColourOrder::CMYK},
    {"LanczosCmyk16WithoutAlpha", ResampleMode::Lanczos, 21, 21, 10, 10, 64, Kernel::ColourOrder::CMYK},
    {"LanczosTallInSeveralBands", ResampleMode::Lanczos, 3, 151, 2, 70, 32, Kernel::ColourOrder::BGR},
    {"BicubicTallGrowsInSeveralBands", ResampleMode::Bicubic, 4, 45, 3, 101, 16, Kernel::ColourOrder::GreyAlpha},
};

class ResamplerReference : public testing::TestWithParam<ResampleCase> {};

TEST_P(ResamplerReference, EverySampleWithinOneLevelOfTheDoubleResampling)
{
    const ResampleCase& t = GetParam();
    CRasterMemoryBitmap source, target;
    ASSERT_TRUE(source.Create(t.sourceWidth, t.sourceHeight, t.bitsPerPixel, t.order, 0));
    ASSERT_TRUE(target.Create(t.targetWidth, t.targetHeight, t.bitsPerPixel, t.order, 0));
    // Noise with transparent and opaque pixels among it.
    std::mt19937 random(11);
    for (int y = 0; y < source.Height(); ++y)
        for (int i = 0; i < source.GetBytesPerScanline(); ++i) {
            // The choice is made per byte, so a 16-bit sample is fully 0 or 65535 only when both
            // its bytes come out that way.
            const unsigned pick = random() % 4;
            source.GetRow(y)[i] = BYTE(pick == 0 ? 0 : pick == 1 ? 255 : random());
        }
    ASSERT_TRUE(CResampler(source, t.mode).Resample(target));

    const Kernel::PixelLayout layout = source.GetLayout();
    const double top = layout.bitsPerChannel == 16 ? 65535 : 255;
    std::vector<double> sums(size_t(layout.channels));
    for (int y = 0; y < target.Height(); ++y)
        for (int x = 0; x < target.Width(); ++x) {
            // Colours premultiplied by alpha, summed, and divided by the summed alpha again.
            std::fill(sums.begin(), sums.end(), 0.0);
            for (const auto& [sy, wy] : AxisWeights(t.mode, y, t.targetHeight, t.sourceHeight))
                for (const auto& [sx, wx] : AxisWeights(t.mode, x, t.targetWidth, t.sourceWidth)) {
                    const double a = layout.HasAlpha() ? SampleOf(source, sx, sy, layout.alphaIndex) / top : 1.0;
                    // Alpha is summed as it is, colours weighted by it. Two pixels of equal
                    // weight, colour 200 opaque and colour 40 transparent, sum to 100 with alpha
                    // 0.5, which the division below turns back into 200.
                    for (int c = 0; c < layout.channels; ++c)
                        sums[size_t(c)] += wx * wy * SampleOf(source, sx, sy, c) * (c == layout.alphaIndex ? 1 : a);
                }
            const double alpha = layout.HasAlpha() ? sums[size_t(layout.alphaIndex)] / top : 1.0;
            for (int c = 0; c < layout.channels; ++c) {
                double expected = sums[size_t(c)];
                // Where nothing shows, colour is 0 in the working form: no ink, for CMYK.
                const double none = t.order == Kernel::ColourOrder::CMYK ? top : 0;
                // The negative lobes of bicubic and Lanczos can bring the summed alpha to 0 or
                // below, where dividing would give nonsense. They can also push a colour past
                // either end of the range, hence the clamp.
                if (c != layout.alphaIndex) expected = alpha > 1e-7 ? expected / alpha : none;
                expected = std::clamp(expected, 0.0, top);
                ASSERT_LE(std::fabs(SampleOf(target, x, y, c) - expected), 1.0)
                    << "pixel " << x << "," << y << " channel " << c;
            }
        }
}

INSTANTIATE_TEST_SUITE_P(Cases, ResamplerReference, testing::ValuesIn(kResampleCases),
                         [](const testing::TestParamInfo<ResampleCase>& info) { return info.param.name; });

} // namespace

namespace {

// A target of another layout of the same colour model (RGBA 16-bit from BGRA 8-bit) gets
// the same colours, each in its own place.
TEST(ResamplerReference, IntoAnotherLayoutOfTheSameModel)
{
    CRasterMemoryBitmap source, narrow, wide;
    ASSERT_TRUE(source.Create(11, 7, 32, Kernel::ColourOrder::BGR, 0));
    ASSERT_TRUE(narrow.Create(5, 4, 32, Kernel::ColourOrder::BGR, 0));
    ASSERT_TRUE(wide.Create(5, 4, 64, Kernel::ColourOrder::RGB, 0));
    std::mt19937 random(5);
    for (int y = 0; y < source.Height(); ++y)
        for (int i = 0; i < source.Width() * 4; ++i) source.GetRow(y)[i] = BYTE(random());
    ASSERT_TRUE(CResampler(source, ResampleMode::Lanczos).Resample(narrow));
    ASSERT_TRUE(CResampler(source, ResampleMode::Lanczos).Resample(wide));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            for (int c = 0; c < 4; ++c) {
                const int inNarrow = c == 3 ? 3 : 2 - c; // blue first there
                // One 8-bit level is 257 at 16 bits, as 255 * 257 = 65535. Rounding to the nearest
                // 8-bit level can be off by 128.5 and to the nearest 16-bit level by 0.5, which
                // together make the 129 allowed.
                EXPECT_NEAR(double(SampleOf(wide, x, y, c)), SampleOf(narrow, x, y, inNarrow) * 257.0, 129.0)
                    << x << "," << y << " channel " << c;
            }
}

} // namespace
