#include "src/hdr/HdrBuilder.h"
#include "src/hdr/tests/Brackets.h"

#include <gtest/gtest.h>

using namespace HdrTest;

namespace {

O2DPolyPolygon Rect(int left, int top, int right, int bottom)
{
    return O2DPolyPolygon(O2DArrayPoint{{left, top}, {right, top}, {right, bottom}, {left, bottom}});
}

Bitmap Uniform(int width, int height, int bits, unsigned value)
{
    Bitmap b = NewBitmap(width, height, bits);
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
    EXPECT_EQ(samples[0].size(), 256u);
    EXPECT_EQ(samples[1].size(), 256u);

    CHdrBuilder::BitmapList many(513, dark);
    ASSERT_TRUE(builder.ChoosePixels(many, *dark, dark->GetBounds(), 1, samples));
    ASSERT_EQ(samples.size(), 513u);
    EXPECT_TRUE(samples[0].empty());
}

TEST(HdrSampling, SixteenBitValuesAreReadDividedBy257)
{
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
    Bitmap where = NewBitmap(size, size, 8);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) SetPixel(*where, x, y, x + 1, y + 1, 0, 255);
    struct Case {
        O2DPolyPolygon region;
        int firstX; // the first pixel of the first cell inside the region
    };
    const Case cases[] = {{Rect(0, 0, size, size), 0}, {Rect(50, 0, size, size), 50}, {Rect(47, 0, size, size), 50}};
    for (const Case& c : cases) {
        CHdrBuilder builder({flat, where}, {nullptr, nullptr}, {1, 2}, 0, c.region, true, false);
        CHdrBuilder::Samples samples;
        ASSERT_TRUE(builder.ChoosePixels({flat, where}, *flat, flat->GetBounds(), 0, samples));
        ASSERT_EQ(samples[1].size(), 1u);
        EXPECT_EQ(samples[1][0], c.firstX + 1) << c.firstX;
    }
    CHdrBuilder outside({flat, where}, {nullptr, nullptr}, {1, 2}, 0, Rect(0, 0, 4, 4), true, false);
    CHdrBuilder::Samples none;
    ASSERT_TRUE(outside.ChoosePixels({flat, where}, *flat, flat->GetBounds(), 0, none));
    EXPECT_TRUE(none[0].empty());
}
