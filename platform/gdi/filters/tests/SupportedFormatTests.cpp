/*
 * Checks the choice of a substitute pixel format and the helpers that relate formats to layouts,
 * depths and alpha. Formats are bit flags, so a set of supported ones is passed as a single DWORD.
 */
#include "platform/gdi/filters/SupportedFormat.h"

#include "platform/kernel/ColourOrder.h"

#include <gtest/gtest.h>

using namespace Kernel;
using namespace Kernel::SupportedFormat;

TEST(SupportedFormat, NearestFormatKeepsTheKindAndDepth)
{
    struct Case {
        DWORD wanted;
        DWORD supported;
        DWORD nearest;
    };
    // Kind outweighs depth: Grey16 becomes Grey8 although RGB48 is on offer. An empty set gives
    // None.
    const Case cases[] = {
        {RGB24, RGB24 | Grey8, RGB24},
        {RGBA32, RGB24 | Grey8, RGB24},
        {RGB48, RGB24 | RGBA32, RGB24},  // no alpha where none was asked for
        {RGB24, RGB48 | Grey8, RGB48},   // the same kind before a closer depth
        {Grey16, Grey8 | RGB48, Grey8},
        {Grey8, Mono | Palette4 | Palette8, Palette8},
        {CMYK32, RGB24 | RGBA32, RGB24},
        {RGB24, None, None},
    };
    for (const Case& c : cases) EXPECT_EQ(DWORD(NearestSupportedFormat(c.wanted, c.supported)), c.nearest) << c.wanted;
}

TEST(SupportedFormat, LayoutsAndDepths)
{
    EXPECT_EQ(FormatOfLayout(ColourOrder::BGR, 32), RGBA32);
    EXPECT_EQ(FormatOfLayout(ColourOrder::GreyAlpha, 16), GreyAlpha16);
    EXPECT_EQ(FormatOfLayout(ColourOrder::CMYK, 24), None);
    EXPECT_EQ(BitsPerPixel(Palette4), 4);
    // Two formats together have no single depth, so the answer is 0.
    EXPECT_EQ(BitsPerPixel(RGB24 | RGBA32), 0);
    EXPECT_TRUE(IsMONO(Mono));
    EXPECT_TRUE(FormatHasAlpha(CMYKA40));
}
