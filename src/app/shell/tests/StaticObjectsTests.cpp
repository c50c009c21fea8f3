/*
 * Checks the shell's constant data: the numbers of registered messages and clipboard formats, the
 * lists of WIC pixel formats with their bits per pixel, and the print size and function key
 * tables. Each test reads the data directly or through its accessors and needs no window or
 * document, so the tests do not depend on each other's order.
 */
#include "src/app/shell/RegisteredFormats.h"
#include "src/app/shell/StaticTables.h"
#include "src/app/shell/WicPixelFormats.h"

#include "platform/ui/core/RegisteredNames.h"
#include "platform/ui/core/VirtualKeys.h"

#include <gtest/gtest.h>

#include <set>

TEST(RegisteredFormats, EachNameIsRegisteredUnderItsOwnNumber)
{
    const std::pair<UINT, const char*> registered[] = {
        {g_msgStartCapture, "ONDIX_SC_START_CAPTURE"},
        {g_msgCaptureButtonDown, "ONDIX_SC_LBUTTON_DOWN"},
        {g_msgCaptureMouseMove, "ONDIX_SC_MOUSEMOVE"},
        {g_cfSelection, "Ondix Lumivex 7.0 Selection"},
        {g_cfMarquee, "Ondix Lumivex Marquee"},
        {g_cfLayers, "Ondix Lumivex Layers"},
        {g_cfTransparentDib, "Ondix Transparent DIB"},
        {g_cfLayerEffects, "Ondix Lumivex Layer Effects"},
        {g_cfMacro, "Ondix Lumivex Macro"},
    };
    // A set drops duplicates, so its size matches the table's only when no two names share a
    // number.
    std::set<UINT> ids;
    for (const auto& [id, name] : registered) {
        EXPECT_NE(id, 0u) << name;
        EXPECT_EQ(GetRegisteredName(id), name);
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), std::size(registered));
    EXPECT_EQ(ClipboardFormatMimeType(g_cfLayers), "application/x-ondix-lumivex-layers");
}

TEST(WicPixelFormats, ListsAndBitsPerPixel)
{
    EXPECT_EQ(WicFloatFormats().size(), 17u);
    EXPECT_EQ(WicDeepIntegerFormats().size(), 18u);
    EXPECT_EQ(WicSmallGreyFormats().size(), 3u);
    ASSERT_EQ(WicGrey16Formats().size(), 1u);
    EXPECT_EQ(WicGrey16Formats()[0].ToString(), "{6FDDC324-4E03-4BFE-B185-3D77768DC90B}");

    // The last pair expects -1, the answer for a format without a known size; GUID_NULL gets the
    // same below.
    const std::pair<BYTE, int> known[] = {{0x01, 1}, {0x0F, 32}, {0x19, 128}, {0x3A, 64}, {0x39, 144}, {0x3C, -1}};
    for (const auto& [xx, bits] : known) EXPECT_EQ(WicBitsPerPixel(WicPixelFormat(xx)), bits) << int(xx);
    EXPECT_EQ(WicBitsPerPixel(GUID_NULL), -1);
    // Every format the readers may choose has a known size.
    for (auto list : {WicFloatFormats(), WicDeepIntegerFormats(), WicSmallGreyFormats(), WicGrey16Formats()})
        for (const GUID& format : list) EXPECT_GT(WicBitsPerPixel(format), 0) << format.ToString();
}

TEST(StaticTables, PrintSizesAndFunctionKeys)
{
    auto sizes = PrintSizeList();
    ASSERT_EQ(sizes.size(), 18u);
    EXPECT_EQ(sizes[2].width, 4.5);
    EXPECT_EQ(sizes[9].inches, 1);
    EXPECT_EQ(sizes[10].inches, 0);
    EXPECT_EQ(sizes[17].height, 25);

    // ASSERT, not EXPECT, since the next line reads entry 10, the last of the eleven.
    ASSERT_EQ(FunctionKeyTable().size(), 11u);
    EXPECT_STREQ(FunctionKeyTable()[10].name, "F11");
    // The result is an index into the table, so the fifth key gives 4. A key outside the table
    // gives 0, the same as F1.
    EXPECT_EQ(FindFunctionKey(VK_F1 + 4), 4);
    EXPECT_EQ(FindFunctionKey(VK_F1 + 11), 0); // F12 is not offered: F1 is shown
    EXPECT_EQ(FindFunctionKey(0), 0);
}
