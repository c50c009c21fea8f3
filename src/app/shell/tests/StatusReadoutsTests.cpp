// The colour readout's text in each colour mode, for one colour worked out by hand.
#include "src/app/shell/StatusReadouts.h"

#include <gtest/gtest.h>

#include <string>

TEST(FormatColourText, EachModeWritesTheColourWorkedOutByHand)
{
    // Red 200, green 110, blue 40. CMYK: black (255 - 200) / 255 = 22 %, cyan 0, magenta
    // (200 - 110) / 200 = 45 %, yellow (200 - 40) / 200 = 80 %. HSL: hue 60 x 70 / 160 = 26.25,
    // saturation 160 / 240 = 0.667, lightness 240 / 510 = 0.47, both cut. Grey: Rec. 601
    // luminance 129.43. HSB: saturation 160 / 200 = 0.8, brightness 200 / 255 = 0.784, rounded.
    const COLORREF colour = RGB(200, 110, 40);
    const struct {
        int mode;
        const char* withSample;
        const char* withoutSample;
    } cases[] = {
        {kReadoutRGB, "RGB: 200 110 40 O:50%", "RGB: --- --- ---  O:0%"},
        {kReadoutCMYK, "CMYK: 0 45 80 22 O:50%", "CMYK: -- -- -- -- O:0%"},
        {kReadoutHSL, "HSL: 26 66 47 O:50%", "HSL: --- --- ---   O:0%"},
        {kReadoutGrey, "Grey:129, O:50%", "Grey:--, O:0%"},
        {kReadoutHSB, "HSB: 26 80 78 O:50%", "HSB: --- --- ---   O:0%"},
    };
    for (const auto& c : cases) {
        std::string text;
        FormatColourText(text, colour, 50, c.mode);
        EXPECT_EQ(text, c.withSample) << "mode " << c.mode;
        FormatColourText(text, colour, 0, c.mode);
        EXPECT_EQ(text, c.withoutSample) << "mode " << c.mode;
    }
    std::string untouched = "before";
    FormatColourText(untouched, colour, 50, 5);
    EXPECT_EQ(untouched, "before");
}

TEST(FormatColourText, BlackHasNoHueAndFullInk)
{
    std::string text;
    FormatColourText(text, RGB(0, 0, 0), 100, kReadoutCMYK);
    EXPECT_EQ(text, "CMYK: 0 0 0 100 O:100%");
    FormatColourText(text, RGB(0, 0, 0), 100, kReadoutHSL);
    EXPECT_EQ(text, "HSL: 0 0 0 O:100%");
}
