/*
 * Checks the filter that replaces a chosen colour by shifting its hue and lightness. The
 * parameters hold a box in CIELAB that pickers set, grow and trim, and they create a filter that
 * weighs each pixel by that box, by a hue range or by a tone range. The weight then scales the
 * colour shift, or is painted itself in the preview modes. The tests take these stages one by one
 * and then run the filter over BGRA, CMYK and grey bitmaps. The weight mask has to agree with the
 * single-pixel weights on every kernel version.
 */
#include "platform/raster/filters/OwnParams.h"
#include "platform/raster/filters/ReplaceColourFilter.h"
#include "platform/raster/filters/tests/FilterTestSupport.h"
#include "platform/raster/tests/EachKernelVersion.h"

#include "platform/kernel/Colour.h"
#include "platform/kernel/ColourOrder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A block that renders the whole bitmap in place.
FilterParamBlock WholeOf(Kernel::CBaseBitmap* bitmap)
{
    // Only the output is set. The input and the rectangle keep their defaults, which here means
    // reading from the output and covering all of it.
    FilterParamBlock block;
    block.output = bitmap;
    return block;
}

// A 32-bit BGRA bitmap of one colour (red, green, blue, alpha).
std::unique_ptr<CRasterMemoryBitmap> Flat32(int w, int h, int r, int g, int b, int a = 255)
{
    auto bitmap = MakeBitmap(w, h, 32, Kernel::ColourOrder::BGR);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            BYTE* p = bitmap->GetBits(CPoint(x, y));
            // Samples lie in memory as blue, green, red, alpha, so the tests below read red as
            // sample 2 and alpha as sample 3.
            p[0] = BYTE(b), p[1] = BYTE(g), p[2] = BYTE(r), p[3] = BYTE(a);
        }
    return bitmap;
}

// The replace filter of parameters whose range holds exactly the colour.
std::unique_ptr<CEffectFilter> ReplacingFilter(int r, int g, int b, int hue, int lightness)
{
    CReplaceColourParams params;
    float l, a, bb;
    // The box comes from the same conversion the filter is tested against, and its lower and upper
    // bounds coincide. A pixel matches only if its own conversion gives these very values.
    Kernel::RGBToLab(r, g, b, l, a, bb);
    params.SetRange(l, a, bb);
    params.m_hue = hue;
    params.m_lightness = lightness;
    return params.CreateFilter();
}

} // namespace

TEST(ReplaceColour, ANewObjectReplacesNothing)
{
    // Hue and lightness are set but no colour was ever picked, so the untouched range must match
    // no pixel. Apply then returns 0 and the samples stay.
    CReplaceColourParams params;
    params.m_hue = 90;
    params.m_lightness = 50;
    auto bitmap = Flat32(3, 2, 200, 40, 40);
    auto filter = params.CreateFilter();
    ASSERT_TRUE(filter);
    EXPECT_EQ(filter->Apply(WholeOf(bitmap.get())), 0);
    EXPECT_EQ(SampleAt(*bitmap, 1, 1, 2), 200u);
    EXPECT_EQ(SampleAt(*bitmap, 1, 1, 0), 40u);
}

TEST(ReplaceColour, PickersSetGrowAndTrimTheRange)
{
    CReplaceColourParams params;
    params.SetRange(50, -10, 20);
    // Each axis grows on its own: 40 lowers the L minimum, while 5 and 30 raise the a and b
    // maximum. The other bounds keep the value SetRange gave to both ends.
    params.ExtendRange(40, 5, 30);
    EXPECT_EQ(params.m_lMin, 40);
    EXPECT_EQ(params.m_lMax, 50);
    EXPECT_EQ(params.m_aMin, -10);
    EXPECT_EQ(params.m_aMax, 5);
    EXPECT_EQ(params.m_bMin, 20);
    EXPECT_EQ(params.m_bMax, 30);
    // A value on a bound trims nothing; one strictly inside lowers that axis' maximum only.
    params.TrimRange(50, 0, 20);
    // 50 is the L maximum and 20 the b minimum, so neither axis changes. 0 lies strictly between
    // -10 and 5 and becomes the new a maximum.
    EXPECT_EQ(params.m_lMax, 50);
    EXPECT_EQ(params.m_aMax, 0);
    EXPECT_EQ(params.m_bMax, 30);
}

TEST(ReplaceColour, CielabWeightFallsOffOutsideTheRange)
{
    CReplaceColourFilter filter;
    float l, a, b;
    Kernel::RGBToLab(128, 128, 128, l, a, b);
    // The grey lies 3.4 below the L minimum and well inside the other two axes, so the weight
    // depends on L alone.
    filter.m_lMin = l + 3.4, filter.m_lMax = l + 10;
    filter.m_aMin = a - 1, filter.m_aMax = a + 1;
    filter.m_bMin = b - 1, filter.m_bMax = b + 1;
    EXPECT_EQ(filter.MatchWeight(128, 128, 128), 0); // no smoothness: outside weighs nothing
    filter.m_smoothness = 10;
    // The weight falls linearly with the rounded distance: 1 - 3/10 = 0.7.
    EXPECT_NEAR(filter.MatchWeight(128, 128, 128), 0.7, 1e-9); // 3.4 rounds to 3
    filter.m_smoothness = 3;
    // At a smoothness equal to the rounded distance the weight reaches nothing: 1 - 3/3 = 0.
    EXPECT_EQ(filter.MatchWeight(128, 128, 128), 0);
    filter.m_lMin = l - 1;
    EXPECT_EQ(filter.MatchWeight(128, 128, 128), 1);
    EXPECT_EQ(filter.MatchWeightGrey(128), 1);
}

// The weight mask converts runs of pixels to CIELAB eight at a time where the processor can:
// each test runs on that version and on the plain one.
class ReplaceColourMask : public OnEachKernelVersion {};

TEST_P(ReplaceColourMask, HoldsEachVisiblePixelsWeight)
{
    // Wider than a run of converted pixels, colours all over, some pixels clear.
    auto bitmap = MakeBitmap(300, 3, 32, Kernel::ColourOrder::BGR);
    unsigned seed = 5;
    for (int y = 0; y < 3; ++y)
        for (int i = 0; i < 300 * 4; ++i) bitmap->GetRow(y)[i] = BYTE((seed = seed * 1103515245u + 12345u) >> 16);
    // Selection 0 weighs by the CIELAB box and 3 by a hue range. The box runs with and without
    // smoothness, and once with a bound that a float can't hold exactly.
    struct Case {
        int selected, smoothness;
        double lMin = 30;
    } cases[] = {{0, 0}, {0, 40}, {3, 0}, {0, 0, 30.3}}; // 30.3 lies between two floats
    for (const Case& c : cases) {
        CReplaceColourFilter filter;
        filter.m_selectedColour = c.selected;
        filter.m_smoothness = c.smoothness;
        filter.m_lMin = c.lMin, filter.m_lMax = 70, filter.m_aMin = -20, filter.m_aMax = 25;
        filter.m_bMin = -30, filter.m_bMax = 10;
        auto mask = MakeBitmap(300, 3, 8, Kernel::ColourOrder::Grey);
        ASSERT_TRUE(filter.FillWeightMask(*bitmap, *mask));
        int weighed = 0;
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 300; ++x) {
                const BYTE* p = bitmap->GetBits(CPoint(x, y));
                // The expected weight is worked out pixel by pixel: a clear pixel weighs 0, a box
                // weight between 0 and 1 is scaled to 255 and cut to a whole number, and a hue
                // weight is on that scale already.
                const int w = p[3] == 0 ? 0
                              : c.selected == 0 ? int(filter.MatchWeight(p[2], p[1], p[0]) * 255)
                                                : filter.HueWeight(c.selected, p[2], p[1], p[0]);
                ASSERT_EQ(SampleAt(*mask, x, y), unsigned(std::clamp(w, 0, 255)))
                    << "colour " << c.selected << ", smoothness " << c.smoothness << ", at " << x << "," << y;
                // Counting the selected pixels keeps the test from passing on a mask that is 0
                // throughout.
                weighed += w > 0;
            }
        EXPECT_GT(weighed, 0) << "the fixture selects nothing";
    }
}

// A bound the pixel's lightness equals keeps it inside; the next double beyond leaves it out.
TEST_P(ReplaceColourMask, TakesTheBoxBoundsAsTheyAre)
{
    // Nine pixels make one run of eight and one left over, so the wide conversion and the handling
    // of the remainder both meet the bounds.
    const auto bitmap = Flat32(9, 1, 90, 140, 60);
    float l, a, b;
    Kernel::RGBToLab(90, 140, 60, l, a, b);
    // The pixel's L is a float and the bounds are doubles. The next double above L would round
    // back to L as a float, so comparing in float would wrongly let the pixel in; the last two
    // cases catch that.
    struct Case {
        double lMin, lMax;
        unsigned weight;
    } cases[] = {
        {l, l + 1, 255},
        {l - 1, l, 255},
        {std::nextafter(double(l), 1000.0), l + 1, 0},
        {l - 1, std::nextafter(double(l), -1000.0), 0},
    };
    for (const Case& c : cases) {
        CReplaceColourFilter filter;
        filter.m_lMin = c.lMin, filter.m_lMax = c.lMax;
        filter.m_aMin = a - 1, filter.m_aMax = a + 1, filter.m_bMin = b - 1, filter.m_bMax = b + 1;
        auto mask = MakeBitmap(9, 1, 8, Kernel::ColourOrder::Grey);
        ASSERT_TRUE(filter.FillWeightMask(*bitmap, *mask));
        for (int x = 0; x < 9; ++x) EXPECT_EQ(SampleAt(*mask, x, 0), c.weight) << "L " << c.lMin << " to " << c.lMax << " at " << x;
    }
}

INSTANTIATE_TEST_SUITE_P(Versions, ReplaceColourMask, ::testing::Values(false, true), KernelVersionName);

TEST(ReplaceColour, HueAndToneRangeWeights)
{
    const CReplaceColourFilter filter;
    struct HueCase {
        int selected, r, g, b, weight;
    };
    // Within a range the weight falls from its centre to 0 at either edge, 60 degrees away for the
    // reds. It also scales with the colour's strength, so a green of 128 weighs 128 and not 255.
    const HueCase hues[] = {
        {1, 255, 0, 0, 255}, // reds: hue 0 at the centre of 300..60
        {1, 255, 0, 255, 0}, // hue 300: the range's edge
        {1, 255, 255, 0, 0}, // hue 60
        {3, 0, 255, 0, 255}, // greens: hue 120
        {3, 0, 128, 0, 128}, // half value halves the weight
        {5, 255, 0, 0, 0},
    };
    for (const auto& c : hues)
        EXPECT_EQ(filter.HueWeight(c.selected, c.r, c.g, c.b), c.weight) << c.selected << " " << c.r << c.g << c.b;
    struct ToneCase {
        int tone, luminance, weight;
    };
    // Tone 2 is full at black, tone 0 at white, and tone 1 lies between them with a slope on
    // either side. At luminance 170 integer division gives 19 * 255 / 37 = 130, so the weight is
    // 255 - 130 = 125.
    const ToneCase tones[] = {{1, 100, 227}, {0, 255, 255}, {1, 66, 0}, {1, 170, 255 - 19 * 255 / 37}, {2, 0, 255},
                              {2, 103, 0}};
    for (const auto& c : tones) EXPECT_EQ(filter.ToneWeight(c.tone, c.luminance), c.weight) << c.tone << " " << c.luminance;
}

TEST(ReplaceColour, ShiftTurnsHueAndLightens)
{
    CReplaceColourFilter filter;
    filter.m_hue = 180;
    int r, g, b;
    // Hue 200 turned by 180 is 380, which must wrap to 20. The tolerance of 1 allows for rounding
    // to whole RGB values and back.
    Kernel::HSLToRGB(200, 255, 128, r, g, b);
    filter.ShiftColour(1.0, r, g, b);
    int hue, saturation, lightness;
    Kernel::RGBToHSL(r, g, b, hue, saturation, lightness);
    EXPECT_NEAR(hue, 20, 1);

    filter.m_hue = 0;
    filter.m_lightness = 100;
    r = 100, g = 0, b = 255;
    filter.ShiftColour(0.5, r, g, b); // halfway to white
    // Each channel goes half of its way to 255: 100 + 155 / 2 = 177.5 rounds to 178, 0 becomes
    // 128, and 255 has no way left to go.
    EXPECT_EQ(r, 178);
    EXPECT_EQ(g, 128);
    EXPECT_EQ(b, 255);
}

TEST(ReplaceColour, ReplacesMatchingPixelsOnlyAndKeepsAlpha)
{
    auto bitmap = Flat32(2, 1, 200, 40, 40, 90);
    BYTE* other = bitmap->GetBits(CPoint(1, 0));
    other[0] = 250, other[1] = 10, other[2] = 10;
    // A lightness of -100 takes a fully matching pixel to black, so the first pixel's red must end
    // at 0 while its alpha of 90 stays.
    auto filter = ReplacingFilter(200, 40, 40, 0, -100);
    filter->Apply(WholeOf(bitmap.get()));
    EXPECT_EQ(SampleAt(*bitmap, 0, 0, 2), 0u);
    EXPECT_EQ(SampleAt(*bitmap, 0, 0, 3), 90u);
    EXPECT_EQ(SampleAt(*bitmap, 1, 0, 0), 250u);
}

TEST(ReplaceColour, CmykPixelsAreMatchedAndShiftedInTheirOwnLayout)
{
    // Five bytes a pixel over an odd width: reading four-byte pixels would run past each row.
    for (int bpp : {32, 40}) {
        auto bitmap = MakeBitmap(3, 2, bpp, Kernel::ColourOrder::CMYK);
        const Kernel::PixelLayout layout = bitmap->GetLayout();
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                Kernel::PackColour(Kernel::ColourOrder::CMYK, layout, x == 2 ? 0xFF0000FFu : 0xFF00FF00u,
                                   bitmap->GetBits(CPoint(x, y)));
        auto filter = ReplacingFilter(255, 0, 0, 0, 100);
        filter->Apply(WholeOf(bitmap.get()));
        // Reading back through the same layout lets the checks compare plain RGB. The mask by
        // 0xFFFFFF leaves alpha out.
        const auto colourAt = [&](int x, int y) {
            return Kernel::UnpackColour(Kernel::ColourOrder::CMYK, layout, bitmap->GetBits(CPoint(x, y)));
        };
        EXPECT_EQ(colourAt(2, 1) & 0xFFFFFF, 0xFFFFFFu) << bpp; // red lightened fully to white
        EXPECT_EQ(colourAt(0, 1) & 0xFFFFFF, 0x00FF00u) << bpp;
    }
}

TEST(ReplaceColour, PreviewModesPaintTheWeight)
{
    CReplaceColourFilter filter;
    filter.m_selectedColour = 7; // highlights: white weighs 255
    struct Case {
        int mode;
        unsigned colour, alpha;
    };
    // The white pixel has full weight, which mode 1 shows as 0 in the green sample and the other
    // modes as 255. Alpha is 255 in every mode.
    const Case cases[] = {{1, 0, 255}, {2, 255, 255}, {3, 255, 255}, {4, 255, 255}};
    for (const auto& c : cases) {
        filter.m_mode = c.mode;
        auto bitmap = Flat32(1, 1, 255, 255, 255);
        filter.Do(bitmap.get());
        EXPECT_EQ(SampleAt(*bitmap, 0, 0, 1), c.colour) << c.mode;
        EXPECT_EQ(SampleAt(*bitmap, 0, 0, 3), c.alpha) << c.mode;
    }
    // Greyscale makes a transparent pixel opaque grey.
    filter.m_mode = 2;
    auto clear = Flat32(1, 1, 255, 255, 255, 0);
    filter.Do(clear.get());
    EXPECT_EQ(SampleAt(*clear, 0, 0, 0), 255u);
    EXPECT_EQ(SampleAt(*clear, 0, 0, 3), 255u);
    // Grey bitmaps know only sampled colours and three tones.
    for (int selected : {4, 9}) {
        // The mode is still greyscale, which made the clear pixel above opaque. Here nothing may
        // be painted, so both the value 200 and the alpha 10 must survive.
        filter.m_selectedColour = selected;
        auto grey = MakeBitmap(1, 1, 16, Kernel::ColourOrder::GreyAlpha);
        SetSample(*grey, 0, 0, 200, 0);
        SetSample(*grey, 0, 0, 10, 1);
        filter.Do(grey.get());
        EXPECT_EQ(SampleAt(*grey, 0, 0, 0), 200u);
        EXPECT_EQ(SampleAt(*grey, 0, 0, 1), 10u);
    }
}
