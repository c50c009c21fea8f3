/*
 * Checks how CHdrBuilder::ChoosePixels picks sample positions and reads them from a list of
 * bitmaps. A test builds small synthetic pictures and a builder whose region bounds the sampling,
 * then calls ChoosePixels directly; no builder is run here. The result is indexed by source and
 * then by sample, and one sample index stands for the same pixel in all sources. Two tests rely on
 * this by adding pictures whose values are their own coordinates, so that the samples tell where
 * they were taken.
 */
#include "src/hdr/FloatPlane.h"
#include "src/hdr/HdrBuilder.h"
#include "src/hdr/tests/Brackets.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>

using namespace HdrTest;

namespace {

O2DPolyPolygon Rect(int left, int top, int right, int bottom)
{
    // The right and bottom values are outer edges, so Rect(0, 0, 200, 200) covers a picture of 200
    // × 200 pixels in full.
    return O2DPolyPolygon(O2DArrayPoint{{left, top}, {right, top}, {right, bottom}, {left, bottom}});
}

Bitmap Uniform(int width, int height, int bits, unsigned value)
{
    Bitmap b = NewBitmap(width, height, bits);
    // The value is written on the scale of the bitmap's own depth; alpha is that depth's maximum,
    // so the picture is opaque at 8 and at 16 bits.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) SetPixel(*b, x, y, value, value, value, bits == 16 ? 65535 : 255);
    return b;
}

} // namespace

TEST(HdrSampling, TheTargetIs512DividedByTheSourcesAndNoneAbove512)
{
    const int size = 200;
    Bitmap dark = Expose(Ramp, 0.5, size, size), bright = Expose(Ramp, 2, size, size);
    CHdrBuilder builder({dark, bright}, {nullptr, nullptr}, {0.5, 2}, 0, Rect(0, 0, size, size), true, false);
    CHdrBuilder::Samples samples;
    ASSERT_TRUE(builder.ChoosePixels({dark, bright}, *dark, dark->GetBounds(), 1, samples));
    ASSERT_EQ(samples.size(), 2u);
    // 512 / 2 = 256 samples per source; the lists must be equally long because their entries are
    // paired by index.
    EXPECT_EQ(samples[0].size(), 256u);
    EXPECT_EQ(samples[1].size(), 256u);

    // One source more than 512 makes the integer division 512 / 513 give 0. The call still
    // succeeds and returns a list for every source, but the lists hold nothing.
    CHdrBuilder::BitmapList many(513, dark);
    ASSERT_TRUE(builder.ChoosePixels(many, *dark, dark->GetBounds(), 1, samples));
    ASSERT_EQ(samples.size(), 513u);
    EXPECT_TRUE(samples[0].empty());
}

TEST(HdrSampling, SixteenBitValuesAreReadDividedBy257)
{
    // These two values divide exactly: 65535 / 257 = 255 and 257 / 257 = 1, so no rounding rule
    // affects the result.
    Bitmap top = Uniform(60, 60, 16, 65535), low = Uniform(60, 60, 16, 257);
    Bitmap reference = Uniform(60, 60, 8, 255);
    CHdrBuilder builder({top, low}, {nullptr, nullptr}, {1, 2}, 0, Rect(0, 0, 60, 60), true, false);
    CHdrBuilder::Samples samples;
    ASSERT_TRUE(builder.ChoosePixels({top, low}, *reference, reference->GetBounds(), 0, samples));
    ASSERT_EQ(samples[0].size(), 1u); // a flat picture: one bin, every cell's candidate of equal value
    EXPECT_EQ(samples[0][0], 255);
    EXPECT_EQ(samples[1][0], 1);
}

TEST(HdrSampling, EqualValuesKeepTheFirstCellsCandidateAndCellsOutsideTheRegionGiveNone)
{
    // A flat reference; the second source tells where each sample was taken: x + 1.
    const int size = 100;
    Bitmap flat = Uniform(size, size, 8, 100);
    // Only channel 0 is sampled below, so a sample from this picture is its x + 1; the added 1
    // keeps column 0 apart from a zero value.
    Bitmap where = NewBitmap(size, size, 8);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) SetPixel(*where, x, y, x + 1, y + 1, 0, 255);
    struct Case {
        O2DPolyPolygon region;
        int firstX; // the first pixel of the first cell inside the region
    };
    // Cells are 100 / 20 = 5 pixels wide. An edge at 47 cuts the cell of columns 45 to 49, which
    // then gives no candidate, so the first sample comes from column 50, just as with an edge at
    // 50.
    const Case cases[] = {{Rect(0, 0, size, size), 0}, {Rect(50, 0, size, size), 50}, {Rect(47, 0, size, size), 50}};
    for (const Case& c : cases) {
        CHdrBuilder builder({flat, where}, {nullptr, nullptr}, {1, 2}, 0, c.region, true, false);
        CHdrBuilder::Samples samples;
        ASSERT_TRUE(builder.ChoosePixels({flat, where}, *flat, flat->GetBounds(), 0, samples));
        ASSERT_EQ(samples[1].size(), 1u);
        EXPECT_EQ(samples[1][0], c.firstX + 1) << c.firstX;
    }
    // A region of 4 × 4 pixels holds no whole cell of 5 × 5, so sampling succeeds with empty
    // lists.
    CHdrBuilder outside({flat, where}, {nullptr, nullptr}, {1, 2}, 0, Rect(0, 0, 4, 4), true, false);
    CHdrBuilder::Samples none;
    ASSERT_TRUE(outside.ChoosePixels({flat, where}, *flat, flat->GetBounds(), 0, none));
    EXPECT_TRUE(none[0].empty());
}

TEST(HdrSampling, EachCellsFlattestPixelIsTheOneOfTheWholeSmoothedGradientPlane)
{
    // A textured picture tall enough for several bands; each chosen position must be, in its
    // cell and bin, the first pixel of least smoothed gradient over the whole picture. Two more
    // sources tell where each sample was taken: x and y in the sampled channel.
    const int width = 123, height = 250;
    // Both sides stay below 256, so every x and y fits into an 8-bit sample without wrapping.
    Bitmap picture = NewBitmap(width, height, 8), xs = NewBitmap(width, height, 8), ys = NewBitmap(width, height, 8);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Lies between 7 and 247, so the conversion to unsigned never sees a negative number.
            const unsigned v = unsigned(127 + 120 * std::sin(0.05 * x + 0.002 * x * y) * std::cos(0.031 * y));
            SetPixel(*picture, x, y, (v * 7) % 256, v, (x * 3 + y) % 256, 255);
            SetPixel(*xs, x, y, x, x, x, 255);
            SetPixel(*ys, x, y, y, y, y, 255);
        }
    for (int channel : {0, 1}) {
        SCOPED_TRACE(channel);
        CHdrBuilder builder({picture}, {nullptr}, {1}, 0, Rect(0, 0, width, height), true, false);
        CHdrBuilder::Samples samples;
        ASSERT_TRUE(builder.ChoosePixels({picture, xs, ys}, *picture, picture->GetBounds(), channel, samples));

        Bitmap gradient = HdrPlanes::CreateFloatPlane(width, height), smoothed = HdrPlanes::CreateFloatPlane(width, height);
        auto at = [&](int x, int y) {
            // Coordinates outside the picture repeat its edge pixels, so the gradient is defined
            // on the border too.
            return int(GetSample(*picture, std::clamp(x, 0, width - 1), std::clamp(y, 0, height - 1), channel));
        };
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // Differences across the pixel, summed over three rows or columns. A horizontal
                // ramp rising by 1 per pixel gives gx = 3 · (−2) = −6 and gy = 0, hence a gradient
                // of 6; the sign is dropped.
                int gx = 0, gy = 0;
                for (int d = -1; d <= 1; ++d) {
                    gx += at(x - 1, y + d) - at(x + 1, y + d);
                    gy += at(x + d, y + 1) - at(x + d, y - 1);
                }
                HdrPlanes::FloatRow(*gradient, y)[x] = float(std::abs(gx) + std::abs(gy));
            }
        // One call covers all rows, so this plane has no band borders that the banded result could
        // share.
        HdrPlanes::SmoothBand(*gradient, *smoothed, HdrPlanes::GaussianTaps(10, 3.0), 0, height);
        // Per cell and bin (of the first sample) the first pixel of least value, row by row.
        std::map<std::tuple<int, int, int>, std::tuple<float, int, int>> flattest;
        // Cells are 123 / 20 = 6 wide and 250 / 20 = 12 high, so the grid covers 120 × 240 pixels
        // and the remaining columns and rows are left out. The bin is taken from channel 0 in both
        // runs, even when channel 1 supplies the gradient.
        for (int y = 0; y < height / 20 * 20; ++y)
            for (int x = 0; x < width / 20 * 20; ++x) {
                const float v = HdrPlanes::FloatRow(*smoothed, y)[x];
                const auto key = std::make_tuple(x / (width / 20), y / (height / 20), int(GetSample(*picture, x, y, 0) / 8));
                auto [it, added] = flattest.emplace(key, std::make_tuple(v, x, y));
                // The strict comparison keeps the earlier pixel in row order when two are equally
                // flat.
                if (!added && v < std::get<0>(it->second)) it->second = std::make_tuple(v, x, y);
            }
        std::set<std::pair<int, int>> expected;
        // A cell's flattest pixel is still dropped when its smoothed gradient is 50 or more.
        for (const auto& [key, best] : flattest)
            if (std::get<0>(best) < 50) expected.emplace(std::get<1>(best), std::get<2>(best));

        ASSERT_EQ(samples.size(), 3u);
        // Three sources allow 512 / 3 = 170 samples. With more candidates than that only a part is
        // chosen, so the loop below tests membership and uniqueness instead of comparing whole
        // sets.
        EXPECT_EQ(samples[1].size(), std::min<size_t>(512 / 3, expected.size()));
        std::set<std::pair<int, int>> chosen;
        for (size_t i = 0; i < samples[1].size(); ++i) {
            const std::pair<int, int> p(samples[1][i], samples[2][i]);
            EXPECT_TRUE(expected.count(p)) << p.first << ", " << p.second;
            EXPECT_TRUE(chosen.insert(p).second) << "chosen twice: " << p.first << ", " << p.second;
        }
    }
}
