/*
 * Checks the pixel operations of the bitmap classes, from combining and masked fills to channels,
 * alpha, resizing and the handing over of pixels. The tests build tiny bitmaps, many through Make,
 * set their pixels with Clear or byte by byte, run an operation and compare chosen pixels with
 * values worked out by hand. Colours are 0xAABBGGRR, so 0xFF0000FF is opaque red. Mismatched
 * depths or missing channels must make an operation answer false or null.
 */
#include "platform/kernel/ColourOrder.h"
#include "src/util/bitmap/FilterWrapper.h"
#include "src/util/bitmap/LockedLTB.h"
#include "src/util/bitmap/MemoryBitmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Create is checked with EXPECT_TRUE because the ASSERT macros return without a value and cannot
// stand in a function that returns one. Several tests rely on new pixels being zero, for instance
// for mask values they do not set.
Kernel::CPtr<CMemoryBitmap> Make(int width, int height, int bits, int order)
{
    Kernel::CPtr<CMemoryBitmap> bitmap(new CMemoryBitmap);
    EXPECT_TRUE(bitmap->Create(width, height, bits, order, 0));
    return bitmap;
}

struct CombineCase {
    int operation, destination, source, expected;
};

class CombineChannel : public testing::TestWithParam<CombineCase> {};

TEST_P(CombineChannel, CombinesEightBitSamples)
{
    const CombineCase c = GetParam();
    auto d = Make(2, 1, 8, 4), s = Make(2, 1, 8, 4);
    // With colour order 4 the low bits of the colour become the sample itself, here 8 of them and
    // 16 in the next test.
    d->Clear(DWORD(c.destination));
    s->Clear(DWORD(c.source));
    ASSERT_TRUE(d->CombineChannel(0, 0, 2, 1, s.get(), 0, 0, c.operation));
    EXPECT_EQ(d->GetBits()[1], c.expected);
}

// Operation 2 gives 128 + 128 - 128 * 128 / 255 = 191, operation 7 the product 16384 / 255 = 64,
// and operation 3 the mean of 255 and 0, cut to 127. Operations 4, 5 and 6 work out as bitwise
// and, or and exclusive or: 0x0F with 0x3C leaves 0x0C.
INSTANTIATE_TEST_SUITE_P(Operations, CombineChannel,
                         testing::Values(CombineCase{2, 128, 128, 191}, CombineCase{0, 128, 128, 64},
                                         CombineCase{1, 128, 128, 65}, CombineCase{7, 128, 128, 64},
                                         CombineCase{3, 255, 0, 127}, CombineCase{8, 128, 128, 128},
                                         CombineCase{4, 0x0F, 0x3C, 0x0C}, CombineCase{5, 0x0F, 0x30, 0x3F},
                                         CombineCase{6, 0x0F, 0x0C, 0x03}),
                         [](const testing::TestParamInfo<CombineCase>& info) {
                             return "Operation" + std::to_string(info.param.operation);
                         });

TEST(LockedBitmap, CombineChannelAtSixteenBitsAndWithMismatchedDepths)
{
    auto d = Make(1, 1, 16, 4), s = Make(1, 1, 16, 4), eight = Make(1, 1, 8, 4);
    d->Clear(0x8000);
    s->Clear(0x8000);
    ASSERT_TRUE(d->CombineChannel(0, 0, 1, 1, s.get(), 0, 0, 7));
    WORD v;
    std::memcpy(&v, d->GetBits(), 2);
    // 0x8000 squared is 1073741824, which still fits 32 unsigned bits; divided by 65535 it gives
    // 16384.
    EXPECT_EQ(v, 0x8000u * 0x8000u / 65535u);
    EXPECT_FALSE(d->CombineChannel(0, 0, 1, 1, eight.get(), 0, 0, 7));
}

TEST(LockedBitmap, ClearMaskedBlendsThroughTheMaskOnChosenChannels)
{
    auto bitmap = Make(2, 1, 32, 1);
    auto mask = Make(2, 1, 8, 4);
    bitmap->Clear(0x00000000);
    mask->GetBits()[0] = 255;
    mask->GetBits()[1] = 128;
    // The colour's alpha is 0xFF, but channel value 1 names red alone, so the bitmap's alpha stays
    // 0. Mask 255 gives the full 255 and mask 128 gives 128.
    ASSERT_TRUE(bitmap->ClearMasked(mask.get(), 0xFF0000FF, 1)); // red only
    EXPECT_EQ(bitmap->GetPixelColour(CPoint(0, 0)), 0x000000FFu);
    EXPECT_EQ(bitmap->GetPixelColour(CPoint(1, 0)), 0x00000080u);
    ASSERT_TRUE(bitmap->ClearMasked(nullptr, 0x80102030, 7)); // all channels and alpha
    EXPECT_EQ(bitmap->GetPixelColour(CPoint(1, 0)), 0x80102030u);

    auto grey = Make(2, 1, 8, 0);
    mask->GetBits()[0] = 64;
    ASSERT_TRUE(grey->ClearMasked(mask.get(), 200, 7));
    // Multiplying by 257, adding 256 and shifting right by 16 stands in for a division by 255: 200
    // * 64 = 12800 gives 50, and the 191 parts of the old value 0 add nothing.
    EXPECT_EQ(grey->GetBits()[0], ((200 * 64 + 191 * 0) * 257 + 256) >> 16);
}

// CMYK takes the colour as Clear packs it (no ink for white) on the inks the bits name,
// 1 cyan to 8 black, at 8 and 16 bits, with and without alpha; 7 is every ink and alpha.
TEST(LockedBitmap, ClearMaskedOnCmykWritesTheChosenInksThroughTheMask)
{
    struct Case {
        int bits, channels;
        std::vector<int> written; // sample indexes that move to the colour
    };
    // Channel values are sums of ink bits, so 5 is 1 + 4, cyan and yellow, samples 0 and 2. The
    // value 7 breaks this pattern; at 32 bits there is no alpha, and it reaches the four inks.
    const Case cases[] = {
        {40, 8, {3}}, {40, 1, {0}}, {40, 5, {0, 2}}, {40, 7, {0, 1, 2, 3, 4}},
        {80, 8, {3}}, {80, 2, {1}}, {80, 7, {0, 1, 2, 3, 4}}, {32, 7, {0, 1, 2, 3}},
    };
    // Each ink is 255 less its colour part: red 0x20 gives 223, green 0x40 gives 191 and blue 0xFF
    // gives 0; black stays 0.
    const DWORD colour = 0x80FF4020; // packs to inks 223, 191, 0, 0 and alpha 0x80
    const unsigned packed8[5] = {223, 191, 0, 0, 0x80};
    const unsigned before8[5] = {10, 20, 30, 40, 200};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bits << " bits, channels " << c.channels);
        auto bitmap = Make(3, 1, c.bits, Kernel::ColourOrder::CMYK);
        const Kernel::PixelLayout layout = bitmap->GetLayout();
        const int bps = layout.BytesPerSample();
        auto mask = Make(3, 1, 8 * bps, Kernel::ColourOrder::Grey);
        // Multiplying by 257 widens 8 bits to 16 exactly, as 255 * 257 = 65535; the half mask 128
        // becomes 32896.
        const unsigned scale = bps == 1 ? 1 : 257, full = 255 * scale;
        const unsigned maskValues[3] = {full, 0, 128 * scale};
        for (int x = 0; x < 3; ++x) {
            for (int i = 0; i < layout.channels; ++i) Kernel::WriteSample(bitmap->GetBits(CPoint(x, 0)), i, bps, before8[i] * scale);
            // The grey mask has one sample per pixel, so the sample index from the row's start
            // equals x.
            Kernel::WriteSample(mask->GetBits(), x, bps, maskValues[x]);
        }
        ASSERT_TRUE(bitmap->ClearMasked(mask.get(), colour, c.channels));
        for (int i = 0; i < layout.channels; ++i) {
            const bool written = std::find(c.written.begin(), c.written.end(), i) != c.written.end();
            const int was = int(before8[i] * scale), to = written ? int(packed8[i] * scale) : was;
            EXPECT_EQ(int(Kernel::ReadSample(bitmap->GetBits(CPoint(0, 0)), i, bps)), to) << "sample " << i << ", full mask";
            EXPECT_EQ(int(Kernel::ReadSample(bitmap->GetBits(CPoint(1, 0)), i, bps)), was) << "sample " << i << ", mask 0";
            // Mask 128 is a little over half, so the result may miss the midpoint by up to one
            // 8-bit step: cyan goes from 10 to about 116.9, against a midpoint of 116.
            EXPECT_NEAR(int(Kernel::ReadSample(bitmap->GetBits(CPoint(2, 0)), i, bps)), (was + to) / 2, int(scale))
                << "sample " << i << ", half mask";
        }
    }
}

TEST(LockedBitmap, ContentBoundsFindTheOpaquePixels)
{
    auto bitmap = Make(10, 10, 32, 1);
    EXPECT_EQ(bitmap->GetContentBounds(0), CRect());
    bitmap->GetBits(CPoint(5, 7))[3] = 255;
    // Right and bottom lie one past the last pixel, so the single pixel (5, 7) gives 6 and 8.
    EXPECT_EQ(bitmap->GetContentBounds(0), CRect(5, 7, 6, 8));
    bitmap->GetBits(CPoint(2, 8))[3] = 1;
    EXPECT_EQ(bitmap->GetContentBounds(0), CRect(2, 7, 6, 9));
    // The limit reaches outside the bitmap and ends before x = 4, so the pixel at x = 5 no longer
    // counts.
    const CRect limit(-5, -5, 4, 20);
    EXPECT_EQ(bitmap->GetContentBounds(0, &limit), CRect(2, 8, 3, 9));
    auto wide = Make(4, 4, 64, 1);
    const WORD alpha = 0x0100; // low byte 0: still content
    std::memcpy(wide->GetBits(CPoint(1, 2)) + 6, &alpha, 2);
    EXPECT_EQ(wide->GetContentBounds(0), CRect(1, 2, 2, 3));
}

TEST(LockedBitmap, PixelColourByLayoutAndZeroOutside)
{
    auto bitmap = Make(2, 2, 32, 1);
    bitmap->Clear(0x80112233);
    EXPECT_EQ(bitmap->GetPixelColour(CPoint(1, 1)), 0x80112233u);
    EXPECT_EQ(bitmap->GetPixelColour(CPoint(2, 0)), 0u);
    auto rgb = Make(3, 1, 24, 0);
    rgb->Clear(0x00112233);
    EXPECT_EQ(rgb->GetPixelColour(CPoint(2, 0)), 0xFF112233u); // the last pixel reads no further
    auto wide = Make(1, 1, 64, 1);
    wide->Clear(0x80112233);
    EXPECT_EQ(wide->GetPixelColour(CPoint(0, 0)), 0x80112233u);
}

TEST(LockedBitmap, ChannelsComeOutAsGreyLockedLTBs)
{
    auto bitmap = Make(3, 2, 32, 1);
    bitmap->Clear(0xFF0000FF); // red
    // GetChannel numbers the samples as they lie in memory: 0 blue, 1 green, 2 red, 3 alpha; -1
    // asks for the luminance. With four samples, 4 is out of range and gives null.
    EXPECT_FALSE(bitmap->GetChannel(4));
    Kernel::CPtr<LockedBitmap> red = bitmap->GetChannel(2);
    ASSERT_TRUE(red);
    EXPECT_TRUE(red->IsKindOf(RUNTIME_CLASS(LockedLTB)));
    EXPECT_EQ(red->GetColourOrder(), Kernel::ColourOrder::Grey);
    EXPECT_EQ(red->GetBits(CPoint(2, 1))[0], 255);
    Kernel::CPtr<LockedBitmap> luminance = bitmap->GetChannel(-1);
    ASSERT_TRUE(luminance);
    EXPECT_EQ(luminance->GetSize(), CSize(3, 2));
    // Pure red has a weight of about 0.299 here: 255 * 0.299 = 76.2.
    EXPECT_EQ(luminance->GetBits()[0], 76);

    ASSERT_TRUE(bitmap->SetChannel(0, red.get())); // blue takes the red channel
    EXPECT_EQ(bitmap->GetPixelColour(CPoint(0, 0)), 0xFFFF00FFu);
    EXPECT_FALSE(bitmap->SetChannel(4, red.get()));
}

TEST(LockedBitmap, AlphaMaskingExtractionAndOpacity)
{
    auto bitmap = Make(2, 1, 32, 1);
    bitmap->Clear(0xFF000000);
    EXPECT_TRUE(bitmap->IsFullyOpaque());
    EXPECT_FALSE(bitmap->IsTransparent());
    auto mask = Make(2, 1, 8, 4);
    mask->GetBits()[1] = 255;
    // Alpha goes to 0 where the mask is 255 and stays where it is 0. One pixel without alpha is
    // enough to turn both opacity answers.
    ASSERT_TRUE(bitmap->MaskAlpha(mask.get(), 0));
    EXPECT_EQ(bitmap->GetBits(CPoint(0, 0))[3], 255);
    EXPECT_EQ(bitmap->GetBits(CPoint(1, 0))[3], 0);
    EXPECT_FALSE(bitmap->IsFullyOpaque());
    EXPECT_TRUE(bitmap->IsTransparent());
    Kernel::CPtr<LockedBitmap> alpha = bitmap->ExtractAlpha();
    ASSERT_TRUE(alpha);
    EXPECT_EQ(alpha->GetBitsPerPixel(), 8);
    EXPECT_EQ(alpha->GetBits()[0], 255);
    bitmap->SetAlphaInRect(CRect(0, 0, 1, 1), 7);
    EXPECT_EQ(bitmap->GetBits()[3], 7);
    EXPECT_FALSE(Make(2, 2, 24, 1)->ExtractAlpha());
}

TEST(LockedBitmap, TransformFromScalesByNearestPixels)
{
    auto source = Make(2, 2, 8, 4), target = Make(4, 4, 8, 4);
    for (int i = 0; i < 4; ++i) source->GetBits(CPoint(i % 2, i / 2))[0] = BYTE(10 * (i + 1));
    // The transform leads from target to source: at scale 0.5, target (3, 3) falls in source pixel
    // (1, 1), which holds 40, and target (1, 0) in (0, 0), which holds 10.
    ASSERT_TRUE(target->TransformFrom(source.get(), O2DLtScale(0.5)));
    EXPECT_EQ(target->GetBits(CPoint(3, 3))[0], 40);
    EXPECT_EQ(target->GetBits(CPoint(1, 0))[0], 10);
    EXPECT_FALSE(target->TransformFrom(Make(2, 2, 32, 1).get(), O2DLtScale(1)));
}

TEST(LockedBitmap, CopyChannelTileAndGreyMapping)
{
    auto a = Make(2, 2, 32, 1), b = Make(2, 2, 32, 1);
    a->Clear(0xFF000000);
    b->Clear(0xFF0000C8);
    // CopyChannel numbers red 0 and green 1, unlike GetChannel and SetChannel, where 0 is blue.
    ASSERT_TRUE(a->CopyChannel(b.get(), 0, 1)); // red of b into green of a
    EXPECT_EQ(a->GetPixelColour(CPoint(1, 1)), 0xFF00C800u);

    auto tile = Make(2, 1, 32, 1);
    tile->GetBits()[0] = 1;
    tile->GetBits()[4] = 2;
    auto tiled = Make(5, 2, 32, 1);
    // The offset shifts the pattern by one pixel, so target x takes tile column (x + 1) modulo 2:
    // 0 and 4 take the second, 1 the first. The single tile row repeats downwards.
    ASSERT_TRUE(tiled->TileFrom(tile.get(), CPoint(1, 0)));
    EXPECT_EQ(tiled->GetBits(CPoint(0, 1))[0], 2);
    EXPECT_EQ(tiled->GetBits(CPoint(1, 0))[0], 1);
    EXPECT_EQ(tiled->GetBits(CPoint(4, 1))[0], 2);

    auto grey = Make(2, 2, 8, 4);
    ASSERT_TRUE(grey->MapGreyFrom(b.get(), 100, 200));
    // Red counts 5 parts in 21 here: 200 * 5 / 21 = 47 and 47 * 100 / 255 = 18, both cut, so the
    // grey is 118.
    EXPECT_EQ(grey->GetBits()[0], 100 + (((200 * 5) / 21) * 100) / 255);
}

TEST(LockedBitmap, HistogramSkipsTransparentPixelsAndCountsWideAlpha)
{
    auto bitmap = Make(4, 1, 64, 1);
    bitmap->Clear(0xFF808080);
    const WORD lowAlpha = 0x0100;
    std::memcpy(bitmap->GetBits(CPoint(1, 0)) + 6, &lowAlpha, 2); // faint, not transparent
    std::memset(bitmap->GetBits(CPoint(2, 0)) + 6, 0, 2);          // transparent
    unsigned counts[256] = {};
    ASSERT_TRUE(bitmap->GetChannelHistogram(counts, 2, 1));
    // The 16-bit samples are counted under their 8-bit level, 0x80 = 128. Pixels 0, 1 and 3 count;
    // pixel 2 has alpha 0.
    EXPECT_EQ(counts[128], 3u);

    auto rgb = Make(2, 1, 24, 1); // no alpha: blue 0 does not hide a pixel
    unsigned rgbCounts[256] = {};
    ASSERT_TRUE(rgb->GetChannelHistogram(rgbCounts, -1, 1));
    EXPECT_EQ(rgbCounts[0], 2u);
    EXPECT_FALSE(Make(2, 1, 8, 4)->GetChannelHistogram(rgbCounts, -1, 1));
}

TEST(LockedLTB, ResizeToTheSameSizeKeepsTheImage)
{
    Kernel::CPtr<LockedLTB> bitmap(new LockedLTB);
    ASSERT_TRUE(bitmap->CreateBitmap(5, 4, 32, 1, 0, true, 0xFF336699));
    ASSERT_TRUE(bitmap->Resize(CSize(5, 4), 1));
    EXPECT_EQ(bitmap->GetPixelColour(CPoint(4, 3)), 0xFF336699u);
    ASSERT_TRUE(bitmap->Resize(CSize(10, 2), 2));
    EXPECT_EQ(bitmap->GetSize(), CSize(10, 2));
    EXPECT_EQ(bitmap->GetPixelColour(CPoint(9, 1)), 0xFF336699u);
    Kernel::CPtr<LockedBitmap> part = bitmap->CopyRect(CRect(8, 0, 10, 2));
    ASSERT_TRUE(part && part->IsKindOf(RUNTIME_CLASS(LockedLTB)));
    EXPECT_EQ(part->GetPixelColour(CPoint(1, 1)), 0xFF336699u);
}

} // namespace

TEST(LockedLTB, TakePixelsMovesTheSourcesPixelsAndLayout)
{
    CMemoryBitmap source;
    ASSERT_TRUE(source.CreateBitmap(5, 3, 24, Kernel::ColourOrder::RGB, 1, false, 0));
    // The bytes run from 1 to 45, none of them 0, so the zero expected in the source at the end
    // proves that its pixels were replaced; that byte was 20.
    for (int y = 0; y < 3; ++y)
        for (int i = 0; i < 15; ++i) source.GetRow(y)[i] = BYTE(y * 15 + i + 1);
    const BYTE* pixels = source.GetBits();
    LockedLTB taken;
    ASSERT_TRUE(taken.TakePixels(source));
    EXPECT_EQ(taken.GetBits(), pixels) << "moved, not copied";
    EXPECT_EQ(taken.GetSize(), CSize(5, 3));
    EXPECT_EQ(taken.GetBitsPerPixel(), 24);
    EXPECT_EQ(taken.GetColourOrder(), Kernel::ColourOrder::RGB);
    EXPECT_EQ(taken.GetBitmapOrigin(), 1);
    EXPECT_TRUE(taken.HasPixelsSet());
    for (int y = 0; y < 3; ++y) EXPECT_EQ(taken.GetRow(y)[14], BYTE(y * 15 + 15)) << y;
    EXPECT_EQ(source.GetRow(1)[4], 0) << "the source keeps blank pixels of its size";
}

TEST(LockedLTB, TakePixelsLeavesAWrappersPixelsWhereTheyAre)
{
    Kernel::CPtr<CMemoryBitmap> wrapped(new CMemoryBitmap);
    ASSERT_TRUE(wrapped->CreateBitmap(4, 2, 32, Kernel::ColourOrder::BGR, 0, true, 0xFF102030));
    Kernel::CPtr<LvxFilterWrapper> wrapper(new LvxFilterWrapper);
    wrapper->SetBitmap(wrapped.get());
    LockedLTB taken;
    // The wrapper refers to another bitmap's pixels, so taking them must fail and leave the
    // wrapped bitmap as it is.
    EXPECT_FALSE(taken.TakePixels(*wrapper));
    EXPECT_EQ(wrapped->GetPixelColour(CPoint(3, 1)), 0xFF102030u);
}

// A cleared bitmap holds the fill colour everywhere, in every layout, also where the colour
// packs to zero bytes (the new block's own zeros then serve).
TEST(LockedBitmap, ClearedCreationHoldsTheFillColourEverywhere)
{
    struct Case {
        int bits, order;
        DWORD fill;
    };
    // Several fills pack to zero bytes: BGR 0, 24-bit RGB 0xFF000000, whose alpha has no place,
    // grey 0, and CMYK white, which is no ink. CMYK 0 is black and packs to inks 255, 255, 255 and
    // 0.
    const Case cases[] = {{32, Kernel::ColourOrder::BGR, 0},          {32, Kernel::ColourOrder::BGR, 0x00FFFFFF},
                          {24, Kernel::ColourOrder::RGB, 0xFF000000}, {64, Kernel::ColourOrder::BGR, 0},
                          {8, Kernel::ColourOrder::Grey, 0},          {32, Kernel::ColourOrder::CMYK, 0},
                          {32, Kernel::ColourOrder::CMYK, 0xFFFFFFFF}};
    for (const Case& c : cases) {
        LockedLTB bitmap;
        ASSERT_TRUE(bitmap.CreateBitmap(5, 3, c.bits, c.order, 0, true, c.fill));
        std::vector<BYTE> expected(size_t(bitmap.GetBytesPerPixel()));
        Kernel::PackColour(c.order, bitmap.GetLayout(), c.fill, expected.data());
        for (int y = 0; y < bitmap.Height(); ++y)
            for (int x = 0; x < bitmap.Width(); ++x)
                ASSERT_EQ(0, std::memcmp(bitmap.GetBits(CPoint(x, y)), expected.data(), expected.size()))
                    << c.bits << " bits, order " << c.order << ", fill " << std::hex << c.fill;
    }
}
