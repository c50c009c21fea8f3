/*
 * Checks CFrameworksToneMapper on grey scenes given as log luminance: how many frameworks it finds
 * and where, how their membership maps behave, and what the composed picture holds. The settings
 * that shape the maps are made before the run, RunToEnd then yields centres and memberships, and
 * Compose turns them into output planes. Compression can change after the run with only a new
 * Compose.
 */
#include "src/hdr/FloatPlane.h"
#include "src/hdr/ToneMapper.h"
#include "src/hdr/tests/Brackets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

using namespace HdrTest;

namespace {

using Planes = CToneMapper::Planes;

// Grey planes whose log10(luminance + 0.0001) is logLum(x, y).
Planes GreyScene(int width, int height, const std::function<double(int, int)>& logLum)
{
    // The 0.0001 taken off here cancels the offset in the logarithm, so logLum has to stay above
    // -4 for a positive plane value; -2 gives 0.0099.
    Planes planes;
    for (int c = 0; c < 3; ++c) planes.push_back(HdrPlanes::CreateFloatPlane(width, height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c) HdrPlanes::FloatRow(*planes[size_t(c)], y)[x] = float(std::pow(10.0, logLum(x, y)) - 1e-4);
    return planes;
}

// Undoes the sRGB encoding of an output value, so that its logarithm can be set against the
// scene's.
double Decode(double v)
{
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

// Dark left, bright right, each with a little noise: two frameworks three decades apart.
double TwoRooms(int x, int y)
{
    // Static, so the noise carries on from call to call: two scenes built from this function
    // differ even at the same pixel.
    static std::mt19937 random(11);
    return (x < 20 ? -2.5 : 0.5) + 0.2 * std::sin(x * 0.7 + y * 1.3) + 0.05 * std::uniform_real_distribution<double>(-1, 1)(random);
}

} // namespace

TEST(FrameworksToneMapper, FrameworksStartEveryDecadeAndASceneOfOneAndAHalfDecadesIsOne)
{
    // Most pixels at bins 10 and 30 above the minimum; one pixel at each end of the range.
    for (double range : {1.49, 2.0}) {
        SCOPED_TRACE(range);
        const Planes planes = GreyScene(20, 10, [&](int x, int y) {
            if (x == 0 && y == 0) return -2.0;
            if (x == 19 && y == 9) return -2.0 + range;
            // At range 1.49 the bright group is held to 1.48 above the minimum, in bin 29, so that
            // the corner pixel alone still sets the maximum.
            return x < 10 ? -2.0 + 10.5 * 0.05 : -2.0 + std::min(30.5 * 0.05, range - 0.01);
        });
        CFrameworksToneMapper mapper(planes);
        RunToEnd(mapper);
        mapper.Compose(true);
        if (range < 1.5) {
            // One framework about the mean level, between the two groups; the picture is mapped.
            ASSERT_EQ(mapper.GetCentres().size(), 1u);
            EXPECT_GT(mapper.GetCentres()[0], -2.0 + 10.5 * 0.05);
            EXPECT_LT(mapper.GetCentres()[0], -2.0 + 29 * 0.05);
            EXPECT_EQ(mapper.GetOutput().size(), 3u);
            continue;
        }
        ASSERT_EQ(mapper.GetCentres().size(), 2u);
        // A centre is the lower end of its bin: the dark group lies 0.525 above the minimum, but
        // its centre is expected at 0.5 above it, which is -1.5.
        EXPECT_NEAR(mapper.GetCentres()[0], -2.0 + 10 * 0.05, 1e-4);
        EXPECT_NEAR(mapper.GetCentres()[1], -2.0 + 30 * 0.05, 1e-4);
        EXPECT_EQ(mapper.GetOutput().size(), 3u);
    }
}

TEST(FrameworksToneMapper, TwoSmoothedMembershipsSumToExactlyOne)
{
    CFrameworksToneMapper mapper(GreyScene(40, 30, TwoRooms));
    mapper.SetLocalContrastRadius(4);
    RunToEnd(mapper);
    ASSERT_EQ(mapper.GetMemberships().size(), 2u);
    const auto& maps = mapper.GetMemberships();
    // Equality is exact on purpose: two maps smoothed and rounded independently could miss 1 by a
    // last bit.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) ASSERT_EQ(PlaneAt(*maps[0], x, y) + PlaneAt(*maps[1], x, y), 1.0f) << x << "," << y;
    // Map 0 goes with the darker framework, so it is stronger in the left room.
    EXPECT_GT(PlaneAt(*maps[0], 5, 5), PlaneAt(*maps[0], 35, 5) + 0.2f);
}

TEST(FrameworksToneMapper, NoCompressionAndBrightnessShiftEveryLogLuminanceByTheReferenceLevel)
{
    // Rises by 0.0025 per pixel in reading order, from -3 to just under 0.
    auto scene = [](int x, int y) { return -3.0 + 3.0 * (x + 40 * y) / 1200.0; };
    CFrameworksToneMapper mapper(GreyScene(40, 30, scene));
    mapper.SetLocalContrastRadius(3);
    mapper.SetCompression(0);
    RunToEnd(mapper);
    mapper.Compose(false);
    ASSERT_EQ(mapper.GetOutput().size(), 3u);
    int checked = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const double out = PlaneAt(*mapper.GetOutput()[1], x, y);
            if (out < 0.05 || out > 0.99) continue; // clipped, or too dark for the check's precision
            ++checked;
            EXPECT_NEAR(std::log10(Decode(out)) - scene(x, y), -mapper.GetReferenceLevel(), 2e-3) << x << "," << y;
        }
    // Without this, a picture whose pixels were nearly all skipped above would pass unchecked.
    EXPECT_GT(checked, 100);
    // Compression spreads the anchors: the dark end comes up against the bright end.
    const double darkBefore = PlaneAt(*mapper.GetOutput()[1], 10, 0);
    mapper.SetCompression(100);
    mapper.Compose(true);
    EXPECT_GT(PlaneAt(*mapper.GetOutput()[1], 10, 0), darkBefore);
}

TEST(FrameworksToneMapper, SmoothingRunsOnlyForAnEffectiveRadiusOfOneOrMore)
{
    // Built once and shared by the runs, since a second scene would bring new noise and make the
    // maps differ by itself.
    const Planes planes = GreyScene(80, 60, TwoRooms);
    auto memberships = [&](int radius, double scale) {
        CFrameworksToneMapper mapper(planes);
        mapper.SetLocalContrastRadius(radius);
        mapper.SetRegion(scale, int(80 * scale), int(60 * scale), 0, 0);
        RunToEnd(mapper);
        // The first map: with two frameworks the second is rebuilt from it when smoothing runs.
        const auto& map = mapper.GetMemberships().at(0);
        std::vector<float> values;
        for (int y = 0; y < map->Height(); ++y)
            for (int x = 0; x < map->Width(); ++x) values.push_back(PlaneAt(*map, x, y));
        return values;
    };
    // Radius 1 at a quarter rounds to 0, radius 2 to 1.
    EXPECT_EQ(memberships(1, 0.25), memberships(0, 0.25));
    EXPECT_NE(memberships(2, 0.25), memberships(0, 0.25));
    EXPECT_NE(memberships(3, 1), memberships(0, 1));
    // The maps have the size of the region, not of the source: a quarter of 80 × 60.
    EXPECT_EQ(memberships(0, 0.25).size(), size_t(20 * 15));
}

TEST(FrameworksToneMapper, TheDefaultRadiusIsATwentiethOfTheShorterSideUpToAHundred)
{
    // 60 / 20 is 3, 2500 / 20 = 125 is capped at 100, and 19 / 20 is cut to 0 rather than rounded
    // to 1. The value can be read without a run.
    for (auto [w, h, radius] : {std::tuple{80, 60, 3}, std::tuple{2500, 3000, 100}, std::tuple{19, 40, 0}}) {
        CFrameworksToneMapper mapper(GreyScene(w, h, [](int, int) { return 0.0; }));
        EXPECT_EQ(mapper.GetDefaultRadius(), radius) << w << "x" << h;
    }
}
