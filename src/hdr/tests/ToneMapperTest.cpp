#include "src/hdr/ToneMapper.h"
#include "src/hdr/FloatPlane.h"
#include "src/hdr/tests/Brackets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

using namespace HdrTest;

namespace {

using Planes = CToneMapper::Planes;
// Linear light of channel c (0 blue, 1 green, 2 red) at (x, y).
using Light = std::function<float(int x, int y, int c)>;

Planes MakePlanes(int width, int height, const Light& light)
{
    Planes planes;
    for (int c = 0; c < 3; ++c) {
        planes.push_back(HdrPlanes::CreateFloatPlane(width, height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) HdrPlanes::FloatRow(*planes.back(), y)[x] = light(x, y, c);
    }
    return planes;
}

double Encode(double v)
{
    v = std::clamp(v, 0.0, 1.0);
    return v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
}

std::unique_ptr<CToneMapper> MakeMapper(int kind, const Planes& planes)
{
    if (kind == 0) return std::make_unique<CHistogramToneMapper>(planes);
    return std::make_unique<CDodgeBurnToneMapper>(planes);
}

// Red, green and blue of the output at (x, y).
std::array<float, 3> Output(const CToneMapper& mapper, int x, int y)
{
    const Planes& out = mapper.GetOutput();
    return {PlaneAt(*out[0], x, y), PlaneAt(*out[1], x, y), PlaneAt(*out[2], x, y)};
}

} // namespace

TEST(ToneMappers, BlackStaysBlackAndNegativeSamplesCountAsZeroInEveryKind)
{
    // Column 0 black, column 1 red alone, the rest grey over five decades. The second scene
    // has negative samples where the first has zeros.
    auto scene = [](float negative) {
        return MakePlanes(200, 4, [=](int x, int, int c) -> float {
            if (x == 0) return negative;
            if (x == 1) return c == 2 ? 0.5f : negative;
            return float(std::pow(10.0, -3 + 5 * x / 200.0));
        });
    };
    const Planes zeros = scene(0), negatives = scene(-3);
    for (int kind : {0, 2}) {
        SCOPED_TRACE(kind);
        auto withZeros = MakeMapper(kind, zeros), withNegatives = MakeMapper(kind, negatives);
        RunToEnd(*withZeros);
        RunToEnd(*withNegatives);
        ASSERT_EQ(withZeros->GetOutput().size(), 3u);
        ASSERT_EQ(withNegatives->GetOutput().size(), 3u);
        for (int y = 0; y < 4; ++y) {
            EXPECT_EQ(Output(*withZeros, 0, y), (std::array<float, 3>{0, 0, 0}));
            EXPECT_GT(Output(*withZeros, 1, y)[0], 0.f);
            for (int x = 0; x < 200; ++x) ASSERT_EQ(Output(*withZeros, x, y), Output(*withNegatives, x, y)) << x;
        }
    }
}

TEST(ToneMappers, AConstantImageMapsFlatAsAPixelAtTheMeanAndTheBlackPointTakesOffATenth)
{
    const Planes planes = MakePlanes(6, 5, [](int, int, int) { return 3.f; });
    for (int blackPoint : {0, 100}) {
        SCOPED_TRACE(blackPoint);
        CHistogramToneMapper mapper(planes);
        mapper.SetBlackPoint(blackPoint);
        RunToEnd(mapper);
        ASSERT_EQ(mapper.GetOutput().size(), 3u);
        const double expected = Encode(std::pow(10.0, -0.75) - blackPoint / 1000.0);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 6; ++x)
                for (float v : Output(mapper, x, y)) EXPECT_NEAR(v, expected, 1e-3);
    }
}

TEST(ToneMappers, FullCompressionSpreadsTheScenesCumulativeCurveOverOneAndAHalfDecades)
{
    // Grey, log10 luminance spread evenly over four decades: the histogram is flat, nothing is
    // cut, and the curve is the log luminance's own rank.
    const int width = 100;
    auto logLum = [](int x) { return -2 + 4 * (x + 0.5) / width; };
    const Planes planes = MakePlanes(width, 10, [&](int x, int, int) { return float(std::pow(10.0, logLum(x))); });
    CHistogramToneMapper mapper(planes);
    mapper.SetCompression(100);
    RunToEnd(mapper);
    ASSERT_EQ(mapper.GetOutput().size(), 3u);
    const double lo = std::log10(std::pow(10.0, logLum(0)) + 1e-4);
    const double hi = std::log10(std::pow(10.0, logLum(width - 1)) + 1e-4);
    const double low = std::pow(10.0, lo), high = std::pow(10.0, 0.5 * 1.5 + lo + 0.75);
    for (int x : {0, 10, 25, 50, 75, 99}) {
        SCOPED_TRACE(x);
        const double p = (std::log10(std::pow(10.0, logLum(x)) + 1e-4) - lo) / (hi - lo);
        const double mapped = (std::pow(10.0, p * 1.5 + lo) - low) / (high - low);
        for (float v : Output(mapper, x, 3)) EXPECT_NEAR(v, Encode(mapped), 0.015);
    }
    // The brightest pixel reaches white exactly at one and a half decades above the darkest.
    EXPECT_NEAR(Output(mapper, width - 1, 3)[1], 1.0, 0.01);
}

TEST(ToneMappers, DodgeAndBurnScalesTheLogAverageToAKeyThatDoublesEveryTenBrightness)
{
    // A flat scene: every surround equals the scaled luminance, which is the key itself.
    const float luminance = float(std::exp(2.0));
    const Planes planes = MakePlanes(7, 7, [&](int, int, int) { return luminance; });
    for (auto [brightness, key] : {std::pair{0, 0.18}, std::pair{10, 0.36}, std::pair{-10, 0.09}}) {
        SCOPED_TRACE(brightness);
        CDodgeBurnToneMapper mapper(planes);
        mapper.SetBrightness(brightness);
        RunToEnd(mapper);
        ASSERT_EQ(mapper.GetOutput().size(), 3u);
        const double white = std::log(luminance + 1e-4);
        const double mapped = key * (1 + key / (white * white)) / (1 + key);
        for (float v : Output(mapper, 3, 3)) EXPECT_NEAR(v, Encode(mapped), 2e-3);
    }
}
