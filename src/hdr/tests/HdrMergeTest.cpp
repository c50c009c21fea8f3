/*
 * Checks the numbers CHdrBuilder produces: radiance planes merged from exposures, and response
 * curves inferred from them. A curve g maps a sample value 0 to 255 to the log of exposure, so a
 * plane holds exp(g(z) − ln exposure); without an inferred curve, sRGB decoding takes the place of
 * g. Merge runs a builder to its end and hands back the planes, while the response tests call
 * InferResponseCurves or SolveResponseCurve directly, with no worker run. Expected values are
 * worked out apart from the builder, in one test by solving the full linear system again.
 */
#include "src/hdr/HdrBuilder.h"
#include "src/hdr/tests/Brackets.h"

#include "platform/kernel/NumericalRecipes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace HdrTest;

namespace {

// Natural log of the decoded sample. The floor of 0.0001 keeps black finite, at about -9.21.
double Srgb(double v)
{
    return std::log(std::max(v > 0.0405 ? std::pow((v + 0.055) / 1.055, 2.4) : v / 12.92, 0.0001));
}

// Takes the builder by reference so that the caller can still ask it for its curves afterwards.
CHdrBuilder::BitmapList Merge(CHdrBuilder& builder)
{
    RunToEnd(builder);
    return builder.GetResults();
}

} // namespace

TEST(HdrMerge, PixelsNoExposureShowsWellTakeThePicturesExtremes)
{
    // Pixel 0 white in every exposure, 1 black, 2 masked out (alpha 0) everywhere, 3 and 4 mid.
    CHdrBuilder::BitmapList sources;
    for (int j = 0; j < 3; ++j) {
        Bitmap b = NewBitmap(5, 1, 8);
        SetPixel(*b, 0, 0, 255, 255, 255, 255);
        SetPixel(*b, 1, 0, 0, 0, 0, 255);
        SetPixel(*b, 2, 0, 90, 90, 90, 0);
        SetPixel(*b, 3, 0, 60 + 40 * j, 70 + 40 * j, 80 + 40 * j, 255);
        SetPixel(*b, 4, 0, 20 + 50 * j, 30 + 50 * j, 40 + 50 * j, 255);
        sources.push_back(b);
    }
    CHdrBuilder builder(sources, CHdrBuilder::BitmapList(3), {0.5, 1, 2}, 1, Whole(5, 1), false, false);
    auto planes = Merge(builder);
    ASSERT_EQ(planes.size(), 3u);
    for (int c = 0; c < 3; ++c) {
        // Starts from this plane's pixel 3 and then widens over pixels 3 and 4 of the three
        // planes, the two pixels with values of their own.
        float lowest = PlaneAt(*planes[c], 3, 0), highest = lowest;
        for (int x : {3, 4}) {
            lowest = std::min(lowest, PlaneAt(*planes[c], x, 0));
            highest = std::max(highest, PlaneAt(*planes[c], x, 0));
        }
        // The extremes are over all three planes.
        for (int k = 0; k < 3; ++k)
            for (int x : {3, 4}) {
                lowest = std::min(lowest, PlaneAt(*planes[k], x, 0));
                highest = std::max(highest, PlaneAt(*planes[k], x, 0));
            }
        // Equality is exact, as these pixels take over an extreme as it is. White and masked
        // pixels get the highest value, black the lowest, and the result is the same in each
        // plane.
        EXPECT_EQ(PlaneAt(*planes[c], 0, 0), highest) << c;
        EXPECT_EQ(PlaneAt(*planes[c], 1, 0), lowest) << c;
        EXPECT_EQ(PlaneAt(*planes[c], 2, 0), highest) << c;
    }
}

TEST(HdrMerge, OneSourceDecodesEachSampleIntoThePlaneOfItsPosition)
{
    struct Case {
        int bits;
        unsigned samples[3];
        double expected[3]; // decoded values of the clamped samples
    };
    const Case cases[] = {
        {8, {40, 128, 230}, {40 / 255.0, 128 / 255.0, 230 / 255.0}},
        // 16-bit samples clamp at 64512 before decoding.
        {16, {65535, 30000, 1000}, {64512 / 65535.0, 30000 / 65535.0, 1000 / 65535.0}},
    };
    for (const Case& k : cases) {
        Bitmap b = NewBitmap(1, 1, k.bits);
        SetPixel(*b, 0, 0, k.samples[0], k.samples[1], k.samples[2], k.bits == 16 ? 65535 : 255);
        // With exposure 2 the radiance is half the decoded value: sample 128 decodes to about
        // 0.216 and is stored as about 0.108.
        CHdrBuilder builder({b}, {nullptr}, {2.0}, 0, Whole(1, 1), false, false);
        auto planes = Merge(builder);
        ASSERT_EQ(planes.size(), 3u);
        // Plane 0 holds the first sample of a blue-first pixel: blue.
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(PlaneAt(*planes[c], 0, 0), std::exp(Srgb(k.expected[c]) - std::log(2.0)),
                        1e-5 * std::exp(Srgb(k.expected[c]))) << k.bits << " bits, plane " << c;
    }
}

TEST(HdrMerge, NoPixelWithAValueGivesNoPicture)
{
    Bitmap b = NewBitmap(2, 2, 8);
    // Sets alpha to 255 too, so the pixels are not masked but white. No pixel then has a value
    // whose extreme the others could take, and the result is empty.
    b->Clear(0xFFFFFFFF);
    CHdrBuilder builder({b}, {nullptr}, {1.0}, 0, Whole(2, 2), false, false);
    EXPECT_TRUE(Merge(builder).empty());
}

TEST(HdrResponse, AGammaCameraAtThreeStopsGivesRisingCurvesThatFollowItsLogResponse)
{
    // 200 × 200 pixels make 100 tiles, so each radiance step of Tiles appears once.
    const int size = 200;
    CHdrBuilder::BitmapList sources{Expose(Tiles, 0.25, size, size), Expose(Tiles, 1, size, size),
                                    Expose(Tiles, 4, size, size)};
    CHdrBuilder builder(sources, CHdrBuilder::BitmapList(3), {0.25, 1, 4}, 1, Whole(size, size), true, false);
    ASSERT_TRUE(builder.InferResponseCurves());
    const auto& curves = builder.GetCurves();
    ASSERT_EQ(curves.size(), 3u);
    for (int c = 0; c < 3; ++c) {
        const auto& g = curves[size_t(c)];
        ASSERT_EQ(g.size(), 256u);
        // The curve is fixed only up to a constant, and g(128) = 0 settles it.
        EXPECT_NEAR(g[128], 0.0, 1e-6);
        // This asks less than a rising curve: no entry may lie below the first. A curve that
        // breaks this rule is the kind the builder rejects.
        for (int z = 1; z < 256; ++z) EXPECT_GE(g[size_t(z)], g[0]) << c << ", " << z;
        // The camera's own curve through g(128) = 0: 2.2 ln(z / 128).
        for (int z = 40; z <= 220; z += 10) EXPECT_NEAR(g[size_t(z)], 2.2 * std::log(z / 128.0), 0.05) << c << ", " << z;
    }
}

TEST(HdrResponse, ValuesNoSampleTakesGetTheirCurveFromTheSmoothnessRows)
{
    // Two exposures one stop apart; samples only between 60 and 180.
    CHdrBuilder::Samples samples(2);
    for (int k = 0; k < 60; ++k) {
        // The dimmest position reads 65 and 90 in the two exposures, the brightest 169 and 231, so
        // no sample fixes the curve near either end.
        const double e = 0.05 + 0.006 * k;
        samples[0].push_back(BYTE(std::lround(255 * std::pow(e, 1 / 2.2))));
        samples[1].push_back(BYTE(std::lround(255 * std::pow(std::min(1.0, 2 * e), 1 / 2.2))));
    }
    CHdrBuilder::Curve g;
    std::vector<double> irradiances;
    ASSERT_TRUE(CHdrBuilder::SolveResponseCurve(samples, {0.0, std::log(2.0)}, g, irradiances));
    EXPECT_EQ(irradiances.size(), 60u);
    // Values outside the sampled stretch get an entry through the smoothness rows alone; the two
    // checks below ask that the curve still rises there.
    for (int z : {0, 5, 30, 230, 250, 255}) EXPECT_TRUE(std::isfinite(g[size_t(z)])) << z;
    EXPECT_LT(g[10], g[60]);
    EXPECT_GT(g[250], g[180]);
}

TEST(HdrResponse, TheCurveAndIrradiancesAreTheLeastSquaresSolutionOfTheWholeSystem)
{
    // Three exposures two stops apart of a noisy gamma camera, with clipped values (weight 0)
    // and a position clipped in every exposure (no irradiance row at all).
    CHdrBuilder::Samples samples(3);
    const std::vector<double> logExposures{std::log(0.25), 0.0, std::log(4.0)};
    for (int k = 0; k < 90; ++k) {
        const double e = k == 89 ? 100.0 : 0.002 * std::exp(0.075 * k);
        for (int j = 0; j < 3; ++j) {
            // The remainder of 5 less 2 adds a repeatable error of -2 to 2, so the equations
            // contradict each other slightly and only a least squares solution fits. The clamp
            // keeps the sum within a byte.
            const double v = 255 * std::pow(std::min(1.0, e * std::exp(logExposures[size_t(j)])), 1 / 2.2);
            samples[size_t(j)].push_back(BYTE(std::clamp(std::lround(v + ((k * 7 + j * 3) % 5 - 2)), 0L, 255L)));
        }
    }
    CHdrBuilder::Curve g;
    std::vector<double> irradiances;
    ASSERT_TRUE(CHdrBuilder::SolveResponseCurve(samples, logExposures, g, irradiances));

    // The system as written: a row per sample, the smoothness rows and g(128) = 0, over the
    // 256 curve values and the 90 log irradiances, solved by its own decomposition.
    auto weight = [](int z) { return z <= 127 ? z : 255 - z; };
    // 270 sample rows, 254 smoothness rows and one for g(128) use 525 of the 527 rows; the last
    // two stay zero and add nothing.
    const int m = 90, rows = 3 * m + 257;
    NR::NRMat<double> a(rows, 256 + m, 0.0);
    NR::NRVec<double> b(size_t(rows), 0.0), w, x;
    int r = 0;
    for (int j = 0; j < 3; ++j)
        for (int k = 0; k < m; ++k, ++r) {
            const int z = samples[size_t(j)][size_t(k)];
            // The row says g(z) − ln E(k) = ln exposure(j), with both sides multiplied by the
            // weight so that its squared error is weighted too.
            a[r][z] = weight(z);
            a[r][256 + k] = -weight(z);
            b[size_t(r)] = weight(z) * logExposures[size_t(j)];
        }
    for (int z = 1; z <= 254; ++z, ++r) {
        // The second difference g(z − 1) − 2g(z) + g(z + 1), times the smoothness factor 100 and
        // the weight, is asked to be 0; b is already 0 in these rows.
        a[r][z - 1] = 100 * weight(z);
        a[r][z] = -200 * weight(z);
        a[r][z + 1] = 100 * weight(z);
    }
    // Here r is 524, the first row after the smoothness rows. Without this row any constant could
    // be added to g and to the log irradiances alike.
    a[r][128] = 1;
    NR::NRMat<double> v;
    NR::svdcmp(a, w, v);
    // Must come between the two calls: svdcmp has replaced a by its left factor, and svbksb leaves
    // out directions whose singular value is 0 instead of dividing by a tiny one.
    NR::ZeroSmallSingularValues(w, 1e-13);
    NR::svbksb(a, w, v, b, x);
    ASSERT_EQ(g.size(), 256u);
    for (int z = 0; z < 256; ++z) EXPECT_NEAR(g[size_t(z)], x[size_t(z)], 1e-7) << z;
    ASSERT_EQ(irradiances.size(), size_t(m));
    for (int k = 0; k < m; ++k) EXPECT_NEAR(irradiances[size_t(k)], x[size_t(256 + k)], 1e-7) << k;
}

TEST(HdrResponse, ACurveThatFallsBelowItsStartFailsAndTheMergeDecodesWithSrgb)
{
    // A "camera" whose values fall as the exposure grows.
    const int size = 100;
    auto inverted = [](double e) {
        // The exposure sits inside the scene, and Expose gets 1 below. For a Ramp value of 0.02
        // the result is 0.8 at exposure 0.25 but 0.2 at exposure 4.
        return [e](int x, int y, int c) { return 1.0 / (1.0 + 50 * Ramp(x, y, c) * e); };
    };
    CHdrBuilder::BitmapList sources{Expose(inverted(0.25), 1, size, size), Expose(inverted(4), 1, size, size)};
    CHdrBuilder builder(sources, CHdrBuilder::BitmapList(2), {0.25, 4}, 0, Whole(size, size), true, false);
    EXPECT_FALSE(builder.InferResponseCurves());
    // The run tries the inference again, since the builder was made with it on, and has to go on
    // to merge after it fails.
    auto planes = Merge(builder);
    EXPECT_TRUE(builder.GetCurves().empty());
    ASSERT_EQ(planes.size(), 3u);
    // The same merge as a builder that never infers.
    CHdrBuilder plain(sources, CHdrBuilder::BitmapList(2), {0.25, 4}, 0, Whole(size, size), false, false);
    auto expected = Merge(plain);
    ASSERT_EQ(expected.size(), 3u);
    for (int c = 0; c < 3; ++c)
        for (int y = 0; y < size; y += 7)
            for (int x = 0; x < size; x += 7) ASSERT_EQ(PlaneAt(*planes[c], x, y), PlaneAt(*expected[c], x, y));
}

TEST(HdrMerge, SixteenBitSamplesReadInferredCurvesBetweenTheirEntries)
{
    const int size = 200;
    CHdrBuilder::BitmapList sources{Expose(Tiles, 0.25, size, size, 16), Expose(Tiles, 1, size, size, 16),
                                    Expose(Tiles, 4, size, size, 16)};
    // At (3, 3) only the first source takes part (the others' alpha is 0), with samples between
    // curve entries, beyond the clamp and on an entry.
    SetPixel(*sources[0], 3, 3, 257 * 100 + 128, 65535, 257 * 200, 65535);
    for (int j : {1, 2}) SetPixel(*sources[size_t(j)], 3, 3, 30000, 30000, 30000, 0);
    // The altered pixel is one of 40000; the curves come from the tiles, and the pixel then reads
    // them.
    CHdrBuilder builder(sources, CHdrBuilder::BitmapList(3), {0.25, 1, 4}, 1, Whole(size, size), true, false);
    auto planes = Merge(builder);
    const auto& g = builder.GetCurves();
    ASSERT_EQ(g.size(), 3u);
    ASSERT_EQ(planes.size(), 3u);
    // A 16-bit sample divided by 257 is its place on the curve. 257 × 100 + 128 lies 128/257 of
    // the way from entry 100 to 101; 65535 is clamped to 64512 = 257 × 251 + 5, just past entry
    // 251; 257 × 200 is entry 200 itself.
    const double expected[3] = {g[0][100] + 128.0 / 257 * (g[0][101] - g[0][100]),
                                g[1][251] + 5.0 / 257 * (g[1][252] - g[1][251]), g[2][200]};
    for (int c = 0; c < 3; ++c) {
        const double radiance = std::exp(expected[c] - std::log(0.25));
        EXPECT_NEAR(PlaneAt(*planes[c], 3, 3), radiance, 1e-5 * radiance) << c;
    }
}
