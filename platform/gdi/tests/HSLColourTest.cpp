/*
 * Checks that RGB colours survive the way through hue, saturation and luminance unchanged, and
 * that a grey made from a colour keeps one intensity.
 */
#include "platform/gdi/HSLColour.h"

#include <gtest/gtest.h>

TEST(HSLColour, RoundTripsRgbAndGreyTakesTheLuminance)
{
    for (DWORD rgb : {0x000000u, 0xFFFFFFu, 0x3264C8u, 0x0080FFu}) {
        const OndixGDI::CHSLColour hsl(rgb);
        EXPECT_EQ(hsl.GetRGB(), rgb) << std::hex << rgb;
        EXPECT_EQ(OndixGDI::CHSLColour(hsl.GetHue(), hsl.GetSat(), hsl.GetLum()).GetRGB(), rgb);
    }
    EXPECT_EQ(OndixGDI::CHSLColour(0x00FF0000).GetHue(), 240.0) << "blue sits at 240 degrees";
    OndixGDI::CMonoColour grey;
    grey.SetRGB(0x00FF00);
    // 150 is 0x96, the byte that all three channels of the grey repeat below.
    EXPECT_EQ(grey.GetIntensity(), 150);
    EXPECT_EQ(grey.GetRGB(), 0x969696u);
}
