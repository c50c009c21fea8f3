/*
 * Checks how pixel iterators clip, read, write and walk bitmaps of many layouts. A bitmap's order
 * and depth select an iterator kind; VisitPixels hands the matching iterator to a generic
 * callback, which takes the element type from it. The tests place known bytes in a bitmap, set a
 * clip, and compare the elements, colours or positions that come out. Layouts without a kind must
 * leave the callback uncalled.
 */
#include "platform/kernel/MemoryBaseBitmap.h"
#include "platform/kernel/PixelIterator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class Pixels : public Kernel::CMemoryBaseBitmap {
public:
    Pixels(int width, int height, int bitsPerPixel, int order) { Create(width, height, bitsPerPixel, order, 0); }
    // Every byte of the pixels a different value.
    void Scribble()
    {
        // Neighbouring bytes differ by 7 and neighbouring rows by 31, so a read that is off by a
        // pixel or a row gives other elements.
        for (int y = 0; y < Height(); ++y)
            for (int i = 0; i < Width() * GetBytesPerPixel(); ++i) GetRow(y)[i] = BYTE(y * 31 + i * 7 + 3);
    }
};

TEST(PixelIterator, SetClipMirrorsSwapsAndCutsToTheBitmap)
{
    struct Case {
        int width;
        CRect asked, expected;
    };
    // Rows -20 to -5 lie wholly below zero and are mirrored to 5 to 20. Columns 60 to 20 are
    // swapped to 20 to 60, then cut at width 40. Columns -5 to 15 cross zero, so they are cut to 0
    // to 15 and not mirrored.
    const Case cases[] = {
        {60, {10, -20, 50, -5}, {10, 5, 50, 20}},
        {40, {60, 0, 20, 30}, {20, 0, 40, 30}},
        {40, {-5, 10, 15, 90}, {0, 10, 15, 60}},
    };
    for (const Case& c : cases) {
        Pixels bitmap(c.width, 60, 8, Kernel::ColourOrder::Grey);
        Kernel::CMONO it(bitmap);
        it.SetClip(&c.asked);
        EXPECT_EQ(it.clip, c.expected) << c.asked.left << "," << c.asked.top;
    }
    Pixels bitmap(40, 60, 8, Kernel::ColourOrder::Grey);
    Kernel::CMONO whole(bitmap);
    // A null clip stands for the whole bitmap.
    whole.SetClip(nullptr);
    EXPECT_EQ(whole.clip, CRect(0, 0, 40, 60));
}

struct KindCase {
    int order, bitsPerPixel;
    Kernel::PixelIteratorType kind;
    // The pixel's bytes in memory order; the first one becomes the lowest byte of the element,
    // except in CMYK order, which is reversed.
    std::vector<BYTE> stored;
    // Wide enough for the largest element, the 64-bit kinds, so one field serves every case.
    ULONGLONG element;
    DWORD colour; // 8-bit red, green, blue
};

class KindOf : public testing::TestWithParam<KindCase> {};

TEST_P(KindOf, TheStoredBytesReadAsTheKindsElementAndColourAndWriteBack)
{
    const KindCase& c = GetParam();
    Pixels bitmap(3, 2, c.bitsPerPixel, c.order);
    ASSERT_EQ(Kernel::GetIteratorType(bitmap), c.kind);
    std::copy(c.stored.begin(), c.stored.end(), bitmap.GetBits(CPoint(1, 1)));
    const bool visited = Kernel::VisitPixels(bitmap, [&](auto& it) {
        using Element = typename std::decay_t<decltype(it)>::ElementWord;
        // A clip of one pixel makes ReadRow and WriteRow handle exactly one element, so a single
        // variable is buffer enough.
        const CRect one(1, 1, 2, 2);
        it.SetClip(&one);
        Element element = 0;
        it.ReadRow(1, &element);
        EXPECT_EQ(ULONGLONG(element), c.element);
        EXPECT_EQ(it.Colour8(bitmap.GetBits(CPoint(1, 1))), c.colour);
        it.WriteRow(1, &element);
        const Element zero = 0;
        // Zeros over the full width of row 0 must not spill into row 1, where the stored bytes are
        // compared after the visit.
        it.SetClip(nullptr);
        it.WriteRow(0, std::vector<Element>(3, zero).data());
        return true;
    });
    EXPECT_TRUE(visited);
    EXPECT_EQ(std::vector<BYTE>(bitmap.GetBits(CPoint(1, 1)), bitmap.GetBits(CPoint(1, 1)) + c.stored.size()), c.stored);
}

using namespace Kernel;
using CO = ColourOrder::Type;
// Colours hold red in the lowest byte. Kinds with 16-bit channels give each channel's high byte:
// 0x1234 becomes 0x12. Alpha leaves the colour as it is. For CMYK, red is (255 - cyan) * (255 -
// black) / 255: with cyan 0x40 and black 0x10 that is 191 * 239 / 255 = 179, or 0xB3. KYMC and
// CMYK store opposite byte orders, yet give the same element.
INSTANTIATE_TEST_SUITE_P(
    EveryLayoutWithAKind, KindOf,
    testing::Values(
        KindCase{CO::Grey, 8, PIT_MONO, {0x90}, 0x90, 0x909090},
        KindCase{CO::BGR, 8, PIT_MONO, {0x91}, 0x91, 0x919191},
        KindCase{CO::Grey, 16, PIT_MONO16, {0x34, 0x12}, 0x1234, 0x121212},
        KindCase{CO::RGB, 24, PIT_RGB24, {1, 2, 3}, 0x030201, 0x030201},
        KindCase{CO::BGR, 24, PIT_BGR24, {1, 2, 3}, 0x030201, 0x010203},
        KindCase{CO::RGB, 32, PIT_RGB32, {1, 2, 3, 4}, 0x04030201, 0x030201},
        KindCase{CO::BGR, 32, PIT_BGR32, {1, 2, 3, 4}, 0x04030201, 0x010203},
        KindCase{CO::KYMC, 32, PIT_CMYK_32, {0x10, 0x20, 0x30, 0x40}, 0x40302010, 0xD1C2B3},
        KindCase{CO::CMYK, 32, PIT_CMYK_32, {0x40, 0x30, 0x20, 0x10}, 0x40302010, 0xD1C2B3},
        KindCase{CO::KYMC, 40, PIT_CMYKA_40, {0x10, 0x20, 0x30, 0x40, 0x80}, 0x8040302010, 0xD1C2B3},
        KindCase{CO::RGB, 48, PIT_RGB48, {1, 2, 3, 4, 5, 6}, 0x060504030201, 0x060402},
        KindCase{CO::BGR, 48, PIT_BGR48, {1, 2, 3, 4, 5, 6}, 0x060504030201, 0x020406},
        KindCase{CO::RGB, 64, PIT_RGB64, {1, 2, 3, 4, 5, 6, 7, 8}, 0x0807060504030201, 0x060402},
        KindCase{CO::BGR, 64, PIT_BGR64, {1, 2, 3, 4, 5, 6, 7, 8}, 0x0807060504030201, 0x020406},
        KindCase{CO::GreyAlpha, 16, PIT_MONOA, {0x70, 0x80}, 0x8070, 0x707070},
        KindCase{CO::GreyAlpha, 32, PIT_MONOA32, {1, 2, 3, 4}, 0x04030201, 0x020202}),
    [](const testing::TestParamInfo<KindCase>& info) {
        // Test names must be unique within the suite and free of punctuation, so the depth and the
        // order number together name each case.
        return "Bits" + std::to_string(info.param.bitsPerPixel) + "_Order" + std::to_string(int(info.param.order));
    });

TEST(PixelIterator, AKymcPixelHasCyanOnTopAndBlackAtTheBottomOfItsElement)
{
    Pixels bitmap(1, 1, 32, ColourOrder::KYMC);
    const BYTE stored[] = {0x10, 0x20, 0x30, 0x40};
    std::copy(std::begin(stored), std::end(stored), bitmap.GetBits());
    CCMYK_32 it(bitmap);
    DWORD element = 0;
    it.ReadRow(0, &element);
    EXPECT_EQ(element >> 24, 0x40u);          // cyan
    EXPECT_EQ((element >> 16) & 0xFF, 0x30u); // magenta
    EXPECT_EQ((element >> 8) & 0xFF, 0x20u);  // yellow
    EXPECT_EQ(element & 0xFF, 0x10u);         // black
}

// Every kind built: a full-width row reads as the same elements as the row read through a
// narrower clip, and a clip wholly outside the bitmap visits nothing.
TEST(PixelIterator, AFullRowEqualsTheSameRowClippedNarrowerAndAClipOutsideVisitsNothing)
{
    for (const auto& [order, bits] : std::vector<std::pair<int, int>>{
             {4, 8}, {4, 16}, {0, 24}, {1, 32}, {3, 32}, {2, 40}, {0, 48}, {1, 64}, {5, 16}, {5, 32}}) {
        Pixels bitmap(9, 4, bits, order);
        bitmap.Scribble();
        const bool visited = VisitPixels(bitmap, [&](auto& it) {
            using Element = typename std::decay_t<decltype(it)>::ElementWord;
            // Nine elements for the full width, four for the clip's columns 3 to 6; the right
            // edge, 7, is exclusive.
            std::vector<Element> full(9), part(4);
            it.ReadRow(2, full.data());
            const CRect narrow(3, 0, 7, 4);
            it.SetClip(&narrow);
            it.ReadRow(2, part.data());
            EXPECT_EQ(part, std::vector<Element>(full.begin() + 3, full.begin() + 7)) << order << "/" << bits;

            // Column 20 lies past the width of 9, so nothing remains after the cut, and Begin must
            // leave no current pixel.
            const CRect outside(20, 0, 30, 4);
            it.SetClip(&outside);
            it.Begin();
            EXPECT_EQ(it.current, nullptr);
            EXPECT_TRUE(it.clip.IsRectEmpty());
            return true;
        });
        EXPECT_TRUE(visited) << order << "/" << bits;
    }
}

TEST(PixelIterator, ALayoutWithoutAKindVisitsNothing)
{
    // Four 16-bit CMYK channels have no iterator kind. The second bitmap has a depth and order
    // that do have one, but no pixels.
    Pixels cmyk16(2, 2, 64, ColourOrder::CMYK);
    Pixels none(0, 0, 8, ColourOrder::Grey);
    bool called = false;
    // The callback would return true as well as set the flag, so a wrong visit shows in both
    // checks.
    EXPECT_FALSE(VisitPixels(cmyk16, [&](auto&) { return called = true; }));
    EXPECT_FALSE(VisitPixels(none, [&](auto&) { return called = true; }));
    EXPECT_FALSE(called);
}

TEST(PixelIterator, BeginAndStepWalkTheClipRowByRow)
{
    Pixels bitmap(5, 4, 24, ColourOrder::RGB);
    CRGB24 it(bitmap);
    const CRect clip(1, 1, 4, 3);
    it.SetClip(&clip);
    it.Begin();
    // Three steps leave the iterator at column 4, so EndRow has to bring it back to column 1 of
    // the next row before the next comparison.
    for (int y = 1; y < 3; ++y, it.EndRow())
        for (int x = 1; x < 4; ++x, it.Step()) EXPECT_EQ(it.current, bitmap.GetBits(CPoint(x, y)));
}

} // namespace
