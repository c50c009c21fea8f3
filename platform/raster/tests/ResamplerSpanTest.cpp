// Sampling a span of positions at once gives, pixel by pixel, what Sample and Store give: inside
// the source, across its edge (where the acquirer answers) and far outside, for 8-bit pixels
// with alpha (summed from their bytes) and for the other layouts.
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
};

const SpanCase kSpanCases[] = {
    {"BilinearBgra8Transparent", ResampleMode::Bilinear, AcquireMethod::Transparent, 32, Kernel::ColourOrder::BGR},
    {"BicubicRgba8ClampToEdge", ResampleMode::Bicubic, AcquireMethod::ClampToEdge, 32, Kernel::ColourOrder::RGB},
    {"BicubicBgra8Background", ResampleMode::Bicubic, AcquireMethod::Background, 32, Kernel::ColourOrder::BGR},
    {"NearestBgra8", ResampleMode::Nearest, AcquireMethod::Transparent, 32, Kernel::ColourOrder::BGR},
    {"BilinearBgr8WithoutAlpha", ResampleMode::Bilinear, AcquireMethod::ClampToEdge, 24, Kernel::ColourOrder::BGR},
    {"BicubicRgba16", ResampleMode::Bicubic, AcquireMethod::Transparent, 64, Kernel::ColourOrder::RGB},
};

class ResamplerSpan : public testing::TestWithParam<SpanCase> {};

TEST_P(ResamplerSpan, EveryPixelWithinOneLevelOfSampleAndStore)
{
    const SpanCase& t = GetParam();
    CRasterMemoryBitmap source;
    ASSERT_TRUE(source.Create(23, 17, t.bitsPerPixel, t.order, 0));
    // Noise with transparent and opaque pixels among it.
    std::mt19937 random(5);
    for (int y = 0; y < source.Height(); ++y)
        for (int i = 0; i < source.GetBytesPerScanline(); ++i) {
            const unsigned pick = random() % 4;
            source.GetRow(y)[i] = BYTE(pick == 0 ? 0 : pick == 1 ? 255 : random());
        }
    const CResampler resampler(source, t.mode, t.acquire, 0xFF40C080);
    const CBlendPixelFormat format(source);
    const int bytes = format.BytesPerPixel();

    // Pixel centres, positions across and beyond every edge, then long runs of positions
    // inside, which are sampled several at a time.
    std::uniform_real_distribution<double> x(-3, 26), y(-3, 20), insideX(0.5, 22.4), insideY(0.5, 16.4);
    std::vector<double> xs{0.5, 11.5, 22.5, 1.0, 21.9}, ys{0.5, 8.5, 16.5, 16.9, 0.2};
    for (int i = 0; i < 400; ++i) {
        xs.push_back(i < 200 ? x(random) : insideX(random));
        ys.push_back(i < 200 ? y(random) : insideY(random));
    }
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

INSTANTIATE_TEST_SUITE_P(Cases, ResamplerSpan, testing::ValuesIn(kSpanCases),
                         [](const testing::TestParamInfo<SpanCase>& info) { return info.param.name; });

} // namespace
