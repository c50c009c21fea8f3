/*
 * Checks memory bitmaps and their helpers by drawing into very small images and comparing the raw
 * bytes of single pixels. TestBitmap supplies the images and the byte view that most of these
 * tests rest on. The first group covers filling, colour packing, depth conversion, copying and
 * masked filling; the second covers format lookup, transparency and swapping red with blue.
 * Several tests take it as given that a new bitmap is all zero, so an untouched pixel reads as 0.
 */
#include "platform/kernel/MemoryBaseBitmap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A memory bitmap created on construction, with a look at one pixel's bytes.
class TestBitmap : public Kernel::CMemoryBaseBitmap {
public:
    TestBitmap(int width, int height, int bitsPerPixel, int order) { Create(width, height, bitsPerPixel, order, 0); }

    // Copies the pixel's bytes in memory order, so the result stays valid when the bitmap changes
    // later. The length follows the depth, which makes a wrong depth fail the comparison as well.
    std::vector<BYTE> Pixel(int x, int y) const
    {
        const BYTE* p = GetBits(CPoint(x, y));
        return {p, p + GetBytesPerPixel()};
    }
};

using Bytes = std::vector<BYTE>;

struct ClearCase {
    int bitsPerPixel, order;
    Bytes expected;
};

class ClearInOrder : public testing::TestWithParam<ClearCase> {};

// 0x80112233: red 0x33, green 0x22, blue 0x11, alpha 0x80, written in the bitmap's byte order.
TEST_P(ClearInOrder, WritesTheColourInTheBitmapsOrder)
{
    const ClearCase c = GetParam();
    TestBitmap bitmap(3, 2, c.bitsPerPixel, c.order);
    ASSERT_TRUE(bitmap.Clear(0x80112233));
    EXPECT_EQ(bitmap.Pixel(0, 0), c.expected);
    // The last pixel of the 3 by 2 bitmap, to show that the fill reaches the far corner.
    EXPECT_EQ(bitmap.Pixel(2, 1), c.expected);
}

// The 64-bit case repeats each byte because 0x11 widens to 0x1111. Grey at 16 bits matches the
// colour's low word 0x2233, low byte first. CMYK holds complements, 255 - 0x33 = 0xCC and so on,
// with black 0 and then alpha.
INSTANTIATE_TEST_SUITE_P(
    Layouts, ClearInOrder,
    testing::Values(ClearCase{32, Kernel::ColourOrder::BGR, {0x11, 0x22, 0x33, 0x80}},
                    ClearCase{32, Kernel::ColourOrder::RGB, {0x33, 0x22, 0x11, 0x80}},
                    ClearCase{24, Kernel::ColourOrder::BGR, {0x11, 0x22, 0x33}},
                    ClearCase{24, Kernel::ColourOrder::RGB, {0x33, 0x22, 0x11}},
                    ClearCase{64, Kernel::ColourOrder::BGR, {0x11, 0x11, 0x22, 0x22, 0x33, 0x33, 0x80, 0x80}},
                    ClearCase{8, Kernel::ColourOrder::Grey, {0x33}},
                    ClearCase{16, Kernel::ColourOrder::Grey, {0x33, 0x22}},
                    ClearCase{16, Kernel::ColourOrder::GreyAlpha, {0x33, 0x80}},
                    ClearCase{32, Kernel::ColourOrder::GreyAlpha, {0x33, 0x33, 0x80, 0x80}},
                    ClearCase{40, Kernel::ColourOrder::CMYK, {0xCC, 0xDD, 0xEE, 0x00, 0x80}}),
    [](const testing::TestParamInfo<ClearCase>& info) {
        // Test names must be unique, and depth alone is not: 16 and 32 bits both occur with
        // several orders.
        return "Bits" + std::to_string(info.param.bitsPerPixel) + "_Order" + std::to_string(int(info.param.order));
    });

TEST(BaseBitmap, ClearKeepsToClipAndRect)
{
    TestBitmap bitmap(4, 4, 8, Kernel::ColourOrder::Grey);
    bitmap.SetClipRect(CRect(1, 1, 4, 4));
    const CRect rect(0, 0, 2, 2);
    // The clip and the rectangle share the single pixel (1,1), as right and bottom edges are
    // exclusive. (0,0) lies outside the clip and (2,1) outside the rectangle.
    bitmap.Clear(9, &rect);
    EXPECT_EQ(bitmap.Pixel(1, 1), Bytes{9});
    EXPECT_EQ(bitmap.Pixel(0, 0), Bytes{0});
    EXPECT_EQ(bitmap.Pixel(2, 1), Bytes{0});
}

TEST(BaseBitmap, ColourValuesRoundTripThroughEveryColourLayout)
{
    for (const auto& [order, bits] : std::vector<std::pair<int, int>>{{0, 32}, {1, 32}, {1, 64}, {0, 64}}) {
        const Kernel::PixelLayout layout = Kernel::GetPixelLayout(order, bits);
        // Room to spare: the widest layout tried here takes 8 bytes.
        BYTE pixel[10];
        Kernel::PackColour(order, layout, 0x80112233, pixel);
        EXPECT_EQ(Kernel::UnpackColour(order, layout, pixel), 0x80112233u) << order << " " << bits;
    }
}

// 257 is 65535 / 255, so both ends of the range map exactly.
TEST(BaseBitmap, WideningAndNarrowingUse257)
{
    EXPECT_EQ(Kernel::Widen8To16(0x80), 0x8080);
    EXPECT_EQ(Kernel::Widen8To16(255), 65535);
    EXPECT_EQ(Kernel::Narrow16To8(0x8080), 0x80);
    EXPECT_EQ(Kernel::Narrow16To8(65535), 255);
    EXPECT_EQ(Kernel::Narrow16To8(0x8080 + 128), 0x80); // just below the half-way point
    // 129 / 257 is 0.502 of a step, the first remainder that rounds up.
    EXPECT_EQ(Kernel::Narrow16To8(0x8080 + 129), 0x81);
    for (int v = 0; v < 256; ++v) EXPECT_EQ(Kernel::Narrow16To8(Kernel::Widen8To16(BYTE(v))), v);
}

TEST(BaseBitmap, BitBltOntoItselfOneRowDownCopiesBottomUp)
{
    TestBitmap bitmap(2, 4, 8, Kernel::ColourOrder::Grey);
    // Each row holds its own value, 10 to 13, so the checks below can tell which row was copied
    // where.
    for (int y = 0; y < 4; ++y) bitmap.GetRow(y)[0] = bitmap.GetRow(y)[1] = BYTE(10 + y);
    // Source and target overlap. Copying from the top would overwrite each row before it was read
    // and spread 10 over the whole bitmap; the right result is 10, 10, 11, 12, with the last
    // source row falling off the end.
    ASSERT_TRUE(bitmap.BitBlt(0, 1, 2, 4, &bitmap, 0, 0));
    EXPECT_EQ(bitmap.Pixel(0, 0), Bytes{10});
    EXPECT_EQ(bitmap.Pixel(0, 1), Bytes{10});
    EXPECT_EQ(bitmap.Pixel(1, 2), Bytes{11});
    EXPECT_EQ(bitmap.Pixel(0, 3), Bytes{12});
}

TEST(BaseBitmap, BitBltRefusesDifferentDepthsAndClipsToBoth)
{
    TestBitmap eight(4, 4, 8, Kernel::ColourOrder::Grey);
    TestBitmap wide(4, 4, 32, Kernel::ColourOrder::BGR);
    EXPECT_FALSE(eight.BitBlt(0, 0, 4, 4, &wide, 0, 0));
    EXPECT_FALSE(eight.BitBlt(0, 0, 4, 4, nullptr, 0, 0));

    TestBitmap source(4, 4, 8, Kernel::ColourOrder::Grey);
    source.Clear(7);
    ASSERT_TRUE(eight.BitBlt(2, 2, 10, 10, &source, -1, -1)); // only (3,3) lines up with source (0,0)
    EXPECT_EQ(eight.Pixel(3, 3), Bytes{7});
    // This pixel would need source (-1,-1), which does not exist, so it keeps its 0. The call
    // still succeeds for the part that fits.
    EXPECT_EQ(eight.Pixel(2, 2), Bytes{0});
}

TEST(BaseBitmap, ClearWithMaskMovesTowardsTheColourByTheMask)
{
    TestBitmap grey(2, 1, 16, Kernel::ColourOrder::GreyAlpha);
    TestBitmap mask(2, 1, 8, Kernel::ColourOrder::Grey);
    mask.GetRow(0)[0] = 255;
    mask.GetRow(0)[1] = 0;
    ASSERT_TRUE(grey.ClearWithMask(&mask, 0xFF000064));
    // A mask of 255 gives the colour in full: grey from the low byte, alpha from the top one. A
    // mask of 0 leaves the pixel alone. The extra parentheses keep the macro from splitting the
    // list at its comma.
    EXPECT_EQ(grey.Pixel(0, 0), (Bytes{0x64, 0xFF}));
    EXPECT_EQ(grey.Pixel(1, 0), (Bytes{0, 0}));
}

} // namespace

#include "platform/kernel/BitmapHelpers.h"

namespace {

TEST(BitmapHelpers, ImageTypesAlphaAndTransparency)
{
    EXPECT_EQ(Kernel::GetImageType(1, 32), Kernel::ImageType::RGBA32);
    // The same 32 bits per pixel mean another type under another colour order, so both numbers are
    // needed.
    EXPECT_EQ(Kernel::GetImageType(5, 32), Kernel::ImageType::GreyAlpha16);
    EXPECT_EQ(Kernel::GetImageType(2, 40), Kernel::ImageType::CMYKA40);
    EXPECT_EQ(Kernel::GetImageType(4, 24), Kernel::ImageType::Unknown);
    EXPECT_TRUE(Kernel::HasAlpha(Kernel::ImageType::RGBA64));
    EXPECT_FALSE(Kernel::HasAlpha(Kernel::ImageType::RGB24));

    TestBitmap bitmap(3, 2, 32, Kernel::ColourOrder::BGR);
    bitmap.SetClipRect(CRect(0, 0, 1, 1));
    ASSERT_TRUE(Kernel::SetPixels(bitmap, 0xFF000000)); // the whole bitmap, whatever the clip
    EXPECT_FALSE(Kernel::IsAlphaTransparent(bitmap));
    EXPECT_EQ(bitmap.GetClipRect(), CRect(0, 0, 1, 1));
    // Byte 3 is alpha, and 0xFE is one step below opaque. The pixel lies outside the clip, so the
    // check has to look at the whole bitmap.
    bitmap.GetBits(CPoint(2, 1))[3] = 0xFE;
    EXPECT_TRUE(Kernel::IsAlphaTransparent(bitmap));
}

TEST(BitmapHelpers, SwapColourOrderSwapsRedAndBlue)
{
    TestBitmap bitmap(2, 1, 24, Kernel::ColourOrder::RGB);
    bitmap.Clear(0x00112233);
    // The bytes 33 22 11 become 11 22 33 and the order changes with them, so the pixel still means
    // the same colour. Grey has no channels to swap and is refused.
    ASSERT_TRUE(Kernel::SwapColourOrder(bitmap));
    EXPECT_EQ(bitmap.GetColourOrder(), Kernel::ColourOrder::BGR);
    EXPECT_EQ(bitmap.Pixel(1, 0), (Bytes{0x11, 0x22, 0x33}));
    TestBitmap grey(2, 1, 8, Kernel::ColourOrder::Grey);
    EXPECT_FALSE(Kernel::SwapColourOrder(grey));
}

TEST(BitmapHelpers, NearestSupportedFormat)
{
    int order = 1, bits = 40;
    // Both arguments are read and then overwritten with the format found: 40 bits become 64 here,
    // and 8 become 16 for order 5 below.
    ASSERT_TRUE(Kernel::NearestSupportedFormat(order, bits));
    EXPECT_EQ(bits, 64);
    order = 5, bits = 8;
    ASSERT_TRUE(Kernel::NearestSupportedFormat(order, bits));
    EXPECT_EQ(bits, 16);
    order = 9;
    EXPECT_FALSE(Kernel::NearestSupportedFormat(order, bits));
    EXPECT_EQ(Kernel::GetTypeFromBitsPerPixel(16), Kernel::ColourOrder::Grey);
    EXPECT_EQ(Kernel::GetTypeFromBitsPerPixel(32), Kernel::ColourOrder::BGR);
}

} // namespace
