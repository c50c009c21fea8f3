// Sampling a span of positions at once gives, pixel by pixel, what Sample and Store give: inside
// the source, across its edge (where the acquirer answers) and far outside, for 8-bit pixels
// with alpha (summed from their bytes) and for the other layouts. Sampling a row of positions
// gives exactly what Sample gives.
#include "platform/raster/RasterMemoryBitmap.h"
#include "platform/raster/Resampler.h"
#include "platform/raster/TargetClones.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <vector>

namespace {

struct SpanCase {
    const char* name;
    int mode, acquire, bitsPerPixel, order;
    bool opaque = false; // alpha (the fourth byte) 255 everywhere
};

const SpanCase kSpanCases[] = {
    {"BilinearBgra8Transparent", ResampleMode::Bilinear, AcquireMethod::Transparent, 32, Kernel::ColourOrder::BGR},
    {"BilinearBgra8OpaqueBackground", ResampleMode::Bilinear, AcquireMethod::Background, 32, Kernel::ColourOrder::BGR, true},
    {"BicubicRgba8ClampToEdge", ResampleMode::Bicubic, AcquireMethod::ClampToEdge, 32, Kernel::ColourOrder::RGB},
    {"BicubicBgra8Background", ResampleMode::Bicubic, AcquireMethod::Background, 32, Kernel::ColourOrder::BGR},
    {"NearestBgra8", ResampleMode::Nearest, AcquireMethod::Transparent, 32, Kernel::ColourOrder::BGR},
    {"BilinearBgr8WithoutAlpha", ResampleMode::Bilinear, AcquireMethod::ClampToEdge, 24, Kernel::ColourOrder::BGR},
    {"BicubicRgba16", ResampleMode::Bicubic, AcquireMethod::Transparent, 64, Kernel::ColourOrder::RGB},
    {"BilinearGrey8", ResampleMode::Bilinear, AcquireMethod::Background, 8, Kernel::ColourOrder::Grey},
    {"BilinearRgba16", ResampleMode::Bilinear, AcquireMethod::Transparent, 64, Kernel::ColourOrder::RGB},
};

class ResamplerSpan : public testing::TestWithParam<SpanCase> {};

// A 23 x 17 source of noise with transparent and opaque pixels among it, or opaque only: colours
// 0 and 255 side by side test the rounding of weights hardest.
void MakeNoise(const SpanCase& t, CRasterMemoryBitmap& source, std::mt19937& random)
{
    ASSERT_TRUE(source.Create(23, 17, t.bitsPerPixel, t.order, 0));
    for (int y = 0; y < source.Height(); ++y)
        for (int i = 0; i < source.GetBytesPerScanline(); ++i) {
            const unsigned pick = random() % 4;
            source.GetRow(y)[i] = BYTE(t.opaque && i % 4 == 3 ? 255 : pick == 0 ? 0 : pick == 1 ? 255 : random());
        }
}

// Pixel centres, positions across and beyond every edge, then long runs of positions inside,
// which are sampled several at a time, then runs along one row each, as a transform without a
// turn asks for them.
void MakePositions(std::mt19937& random, std::vector<double>& xs, std::vector<double>& ys)
{
    std::uniform_real_distribution<double> x(-3, 26), y(-3, 20), insideX(0.5, 22.4), insideY(0.5, 16.4);
    xs = {0.5, 11.5, 22.5, 1.0, 21.9, -0.5, 23.5};
    ys = {0.5, 8.5, 16.5, 16.9, 0.2, 3.5, 17.5};
    for (int i = 0; i < 400; ++i) {
        xs.push_back(i < 200 ? x(random) : insideX(random));
        ys.push_back(i < 200 ? y(random) : insideY(random));
    }
    for (const double row : {-0.7, 4.5, 9.25, 16.8}) {
        for (int i = 0; i < 30; ++i) {
            xs.push_back(-2.0 + 0.9 * i);
            ys.push_back(row);
        }
    }
}

TEST_P(ResamplerSpan, EveryPixelWithinOneLevelOfSampleAndStore)
{
    const SpanCase& t = GetParam();
    std::mt19937 random(5);
    CRasterMemoryBitmap source;
    MakeNoise(t, source, random);
    const CResampler resampler(source, t.mode, t.acquire, 0xFF40C080);
    const CBlendPixelFormat format(source);
    const int bytes = format.BytesPerPixel();
    std::vector<double> xs, ys;
    MakePositions(random, xs, ys);
    std::vector<BYTE> one(static_cast<size_t>(bytes));
    // On the kernels the processor picks, and on the plain ones.
    struct PlainKernelsReset {
        ~PlainKernelsReset() { plainKernelsOnly = false; }
    } reset;
    for (const bool plain : {false, true}) {
        plainKernelsOnly = plain;
        std::vector<BYTE> span(xs.size() * size_t(bytes));
        resampler.SampleSpan(xs.data(), ys.data(), int(xs.size()), span.data(), format);
        BlendPixel sample;
        for (size_t i = 0; i < xs.size(); ++i) {
            resampler.Sample(xs[i], ys[i], sample);
            format.Store(sample, one.data());
            for (int b = 0; b < bytes; ++b)
                ASSERT_LE(std::abs(int(span[i * size_t(bytes) + size_t(b)]) - int(one[size_t(b)])), 1)
                    << (plain ? "plain" : "chosen") << " kernels, position " << xs[i] << "," << ys[i] << " byte " << b;
        }
    }
}

TEST_P(ResamplerSpan, RowEqualsSampleExactly)
{
    const SpanCase& t = GetParam();
    std::mt19937 random(7);
    CRasterMemoryBitmap source;
    MakeNoise(t, source, random);
    const CResampler resampler(source, t.mode, t.acquire, 0xFF40C080);
    std::vector<double> xs, ys;
    MakePositions(random, xs, ys);
    std::vector<BlendPixel> row(xs.size());
    resampler.SampleRow(xs.data(), ys.data(), int(xs.size()), row.data());
    BlendPixel sample;
    for (size_t i = 0; i < xs.size(); ++i) {
        resampler.Sample(xs[i], ys[i], sample);
        for (int c = 0; c < 4; ++c) ASSERT_EQ(row[i].c[c], sample.c[c]) << "position " << xs[i] << "," << ys[i] << " channel " << c;
        ASSERT_EQ(row[i].a, sample.a) << "position " << xs[i] << "," << ys[i];
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ResamplerSpan, testing::ValuesIn(kSpanCases),
                         [](const testing::TestParamInfo<SpanCase>& info) { return info.param.name; });

} // namespace
