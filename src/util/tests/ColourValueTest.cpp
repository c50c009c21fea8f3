/*
 * Checks how CColourValue turns packed RGB, CMYK, HSL and grey values into one another, from
 * tables of inputs and expected results. The tables pin the rounding of each path, and the last
 * test pins what comes back for models that are not converted.
 */
#include "src/util/ColourValue.h"

#include <gtest/gtest.h>

namespace {

// Red sits in the low byte: Rgb(1, 2, 3) is 0x030201. Nothing is masked, so each part must be 0 to
// 255.
constexpr DWORD Rgb(int r, int g, int b) { return DWORD(r) | DWORD(g) << 8 | DWORD(b) << 16; }

TEST(ColourValue, RgbToCmykQuantisesToWholePercentagesAndBack)
{
    struct Case {
        DWORD rgb;
        int c, m, y, k;
        DWORD back;
    };
    // In the last row black is 55 / 255 = 22 percent, magenta (155 - 55) / 255 = 39 and yellow 59.
    // Going back, green is 255 * (1 - 0.39 - 0.22) = 99, so the round trip loses a little.
    const Case cases[] = {
        {Rgb(255, 255, 255), 0, 0, 0, 0, Rgb(255, 255, 255)},
        {Rgb(0, 0, 0), 0, 0, 0, 100, Rgb(0, 0, 0)},
        {Rgb(255, 0, 0), 0, 100, 100, 0, Rgb(255, 0, 0)},
        {Rgb(128, 128, 128), 0, 0, 0, 50, Rgb(128, 128, 128)},
        {Rgb(200, 100, 50), 0, 39, 59, 22, Rgb(199, 99, 48)},
    };
    for (const Case& c : cases) {
        const DWORD cmyk = CColourValue(c.rgb, CColourValue::kRGB).GetCMYK();
        EXPECT_EQ(cmyk, CColourValue::PackCMYK(c.c, c.m, c.y, c.k)) << std::hex << c.rgb;
        EXPECT_EQ(CColourValue(cmyk, CColourValue::kCMYK).GetRGB(), c.back) << std::hex << c.rgb;
    }
    // Cyan and black add up to 140 percent here, which unclamped would make red -102.
    EXPECT_EQ(CColourValue(CColourValue::PackCMYK(80, 0, 0, 60), CColourValue::kCMYK).GetRGB() & 0xFF, 0u)
        << "ink over 100 percent gives 0, never a wrapped channel";
}

TEST(ColourValue, HslHuesGivePrimariesAndGreyIsTruncated)
{
    const auto hsl = [](int hue, int saturation, int lightness) {
        return CColourValue(DWORD(hue) << 16 | DWORD(saturation) << 8 | DWORD(lightness), CColourValue::kHSL).GetRGB();
    };
    struct Case {
        int hue, saturation, lightness;
        DWORD rgb;
    };
    // Grey of lightness 50 is 127.5, cut to 127, where the CMYK path above rounds to 128.
    const Case cases[] = {
        {0, 100, 50, Rgb(255, 0, 0)},   {120, 100, 50, Rgb(0, 255, 0)},   {240, 100, 50, Rgb(0, 0, 255)},
        {60, 100, 50, Rgb(255, 255, 0)}, {360, 100, 50, Rgb(255, 0, 0)},  {200, 0, 50, Rgb(127, 127, 127)},
        {77, 40, 100, Rgb(255, 255, 255)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hsl(c.hue, c.saturation, c.lightness), c.rgb) << c.hue << " " << c.saturation << " " << c.lightness;
        if (c.lightness < 100) { // in double precision 1 + 0.4 - 0.4 falls short of 1
            // ColourHSLToRGB takes lightness before saturation, unlike the packed order.
            EXPECT_EQ(ColourHSLToRGB(c.hue, c.lightness / 100.0, c.saturation / 100.0), c.rgb) << "double precision";
        }
    }
}

TEST(ColourValue, OtherModelsAndUnknownTags)
{
    EXPECT_EQ(CColourValue(Rgb(1, 2, 3), CColourValue::kHSL).GetCMYK(), 0u);
    EXPECT_EQ(CColourValue(Rgb(1, 2, 3), CColourValue::kGrey).GetCMYK(), 0u);
    EXPECT_EQ(CColourValue(Rgb(1, 2, 3), 7).GetRGB(), 0u);
    EXPECT_EQ(CColourValue(0xFF000080, CColourValue::kGrey).GetRGB(), Rgb(128, 128, 128));
    EXPECT_EQ(CColourValue(0xAB123456, CColourValue::kRGB).GetRGB(), 0xAB123456u) << "the top byte is kept";
}

} // namespace
