/*
 * Checks FlattenTransparency on tiny bitmaps: each test builds one, runs a TransparencyFlattener
 * over it in place and compares the raw bytes left behind. The table of cases covers pixel depths,
 * colour orders and both readings of 16-bit samples. The other two tests cover the flattener's
 * settings: reporting without mixing, and a clip rectangle.
 */
#include "src/corvane/engine/TransparencyFlatten.h"

#include "src/corvane/engine/tests/Pictures.h"

#include <gtest/gtest.h>

#include <vector>

using namespace OndixCorvane;

namespace {

// Copies only the first pixel of the top row. The two pointers select the vector's range
// constructor, so the length follows the bitmap's depth.
std::vector<BYTE> PixelBytes(const LockedBitmap& bitmap)
{
    return {bitmap.GetRow(0), bitmap.GetRow(0) + bitmap.GetBytesPerPixel()};
}

TEST(TransparencyFlatten, PixelsMixWithWhiteAndEndOpaque)
{
    struct Case {
        const char* what;
        int bits, order;
        // Only matters for 16-bit samples: true mixes whole words, false only their high bytes.
        // With false, 0x12 (18) at alpha 0x80 gives 18 * 128 / 255 + 127 = 136, which is 0x88, and
        // the low byte is expected to be 0.
        bool wide;
        std::vector<BYTE> stored, expected;
    };
    // The 8-bit results follow stored * alpha / 255 + (255 - alpha): 100 at alpha 128 gives 50 +
    // 127 = 177.
    const Case cases[] = {
        {"half covered colour", 32, Kernel::ColourOrder::RGB, true, {100, 50, 0, 128}, {177, 152, 127, 255}},
        {"the same in blue-first order", 32, Kernel::ColourOrder::BGR, true, {0, 50, 100, 128}, {127, 152, 177, 255}},
        {"uncovered colour takes white", 32, Kernel::ColourOrder::BGR, true, {1, 2, 3, 0}, {255, 255, 255, 255}},
        {"opaque stays", 32, Kernel::ColourOrder::BGR, true, {1, 2, 3, 255}, {1, 2, 3, 255}},
        {"grey with alpha", 16, Kernel::ColourOrder::GreyAlpha, true, {200, 51}, {244, 255}},
        {"16-bit mixed as words", 64, Kernel::ColourOrder::RGB, true,
         {0x34, 0x12, 0, 0, 0, 0, 0x00, 0x80}, {0x99, 0x88, 0x7F, 0x7F, 0x7F, 0x7F, 0xFF, 0xFF}},
        {"16-bit mixed by high bytes", 64, Kernel::ColourOrder::RGB, false,
         {0x34, 0x12, 0, 0, 0, 0, 0x00, 0x80}, {0x00, 0x88, 0x00, 0x7F, 0x00, 0x7F, 0xFF, 0xFF}},
        {"alpha 0xFF80 mixed as a word", 64, Kernel::ColourOrder::RGB, true,
         {0, 0, 0, 0, 0, 0, 0x80, 0xFF}, {0x7E, 0x00, 0x7E, 0x00, 0x7E, 0x00, 0xFF, 0xFF}},
        {"alpha 0xFF80 opaque by its high byte", 64, Kernel::ColourOrder::RGB, false,
         {0, 0, 0, 0, 0, 0, 0x80, 0xFF}, {0, 0, 0, 0, 0, 0, 0x80, 0xFF}},
        {"no alpha: opaque", 24, Kernel::ColourOrder::BGR, true, {9, 8, 7}, {9, 8, 7}},
    };
    for (const Case& c : cases) {
        const auto bitmap = OnePixel(c.bits, c.order, c.stored);
        TransparencyFlattener white;
        ASSERT_TRUE(FlattenTransparency(*bitmap, white, c.wide)) << c.what;
        EXPECT_EQ(PixelBytes(*bitmap), c.expected) << c.what;
        // Stays false even for alpha 0, because a flattener that mixes the pixel does not report
        // it.
        EXPECT_FALSE(white.foundTransparent) << c.what;
    }
}

TEST(TransparencyFlatten, WithFlattenOffAnUncoveredPixelStaysAndIsReported)
{
    const auto bitmap = OnePixel(32, Kernel::ColourOrder::BGR, {1, 2, 3, 0});
    TransparencyFlattener keep;
    keep.flatten = false;
    ASSERT_TRUE(FlattenTransparency(*bitmap, keep, true));
    EXPECT_EQ(PixelBytes(*bitmap), (std::vector<BYTE>{1, 2, 3, 0}));
    EXPECT_TRUE(keep.foundTransparent);
}

TEST(TransparencyFlatten, OnlyTheClipIsFlattened)
{
    Kernel::CPtr<LockedBitmap> bitmap(new LockedLTB);
    bitmap->CreateBitmap(3, 1, 32, Kernel::ColourOrder::BGR, 0, true, 0);
    // The right and bottom edges are exclusive, so this covers column 1 alone. The flattener keeps
    // only a pointer to it, so it must outlive the call.
    const CRect middle(1, 0, 2, 1);
    TransparencyFlattener white;
    white.clip = &middle;
    ASSERT_TRUE(FlattenTransparency(*bitmap, white, true));
    EXPECT_EQ(std::vector<BYTE>(bitmap->GetRow(0), bitmap->GetRow(0) + 12),
              (std::vector<BYTE>{0, 0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 0}));
}

} // namespace
