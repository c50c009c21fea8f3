/*
 * Checks what layers do to their pixels: conversion between colour models and depths, creation,
 * filling, masking, copying and the chequerboard. The conversion tests feed tables of one-pixel
 * bitmaps through CLayer::ConvertBitmapFormat and compare exact samples. The other tests build
 * small layers with MakeLayer, change them and read single pixels inside and just outside the
 * touched area. Samples are listed in memory order, blue, green, red, alpha for colour layers,
 * while fill colours carry red in their lowest byte. The CMYK test changes the process-wide colour
 * mapper and message handler and sets both again at its end.
 */
#include "src/document/layer/tests/LayerTestSupport.h"
#include "src/util/bitmap/LockedLTB.h"
#include "src/util/bitmap/MemoryBitmap.h"

#include "platform/common/OCMessage.h"
#include "platform/gdi/colour/CMYKMapper.h"

#include <gtest/gtest.h>

namespace {
// A one-pixel bitmap of a source format holding the samples.
Kernel::CPtr<LockedBitmap> OnePixel(int order, int bitsPerPixel, const std::vector<unsigned>& samples)
{
    Kernel::CPtr<LockedBitmap> bitmap(new CMemoryBitmap);
    // EXPECT is used because the ASSERT macros return without a value and so cannot stand in a
    // function that returns a bitmap.
    EXPECT_TRUE(bitmap->CreateBitmap(1, 1, bitsPerPixel, order, 0, false, 0));
    SetSamples(*bitmap, CPoint(0, 0), samples);
    return bitmap;
}

// The source depth counts the bits of a whole pixel, the target depth those of one channel: 32
// bits of BGR are four channels of 8.
struct ConversionCase {
    const char* name;
    int sourceOrder, sourceBits;
    std::vector<unsigned> source;
    int targetOrder, targetChannelBits;
    std::vector<unsigned> expected;
};

// The array size is deduced, so rows can be added to a table without keeping a count.
template <size_t N>
void ExpectConversions(const ConversionCase (&cases)[N])
{
    for (const ConversionCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto source = OnePixel(c.sourceOrder, c.sourceBits, c.source);
        auto converted = CLayer::ConvertBitmapFormat(source.get(), c.targetOrder, c.targetChannelBits);
        // A failed ASSERT leaves this function and skips the remaining rows, but the calling test
        // goes on after the call.
        ASSERT_NE(converted, nullptr);
        EXPECT_EQ(converted->GetColourOrder(), c.targetOrder);
        EXPECT_EQ(converted->GetBitsPerChannel(), c.targetChannelBits);
        EXPECT_EQ(Samples(*converted, CPoint(0, 0)), c.expected);
    }
}
} // namespace

TEST(LayerPixels, ConversionKernelsGiveTheTableValues)
{
    using Kernel::ColourOrder::BGR;
    using Kernel::ColourOrder::Grey;
    using Kernel::ColourOrder::GreyAlpha;
    // Grey is 30 parts red, 59 green and 11 blue out of 100, cut off: 255 * 30 / 100 gives 76.
    // Widening multiplies by 257, so 76 becomes 19532 and alpha 128 becomes 32896; the 8-bit
    // source is thus weighed before it is widened. Narrowing divides by 257 and rounds: 128 gives
    // 0 and 129 gives 1. A source without alpha comes out fully opaque.
    const ConversionCase cases[] = {
        {"red 8 to grey 8", BGR, 32, {0, 0, 255, 128}, GreyAlpha, 8, {76, 128}},
        {"red 8 to grey 16", BGR, 32, {0, 0, 255, 128}, GreyAlpha, 16, {19532, 32896}},
        {"white 16 to grey 8", BGR, 64, {65535, 65535, 65535, 65535}, GreyAlpha, 8, {255, 255}},
        {"colour 16 to grey 16", BGR, 64, {1000, 2000, 3000, 4000}, GreyAlpha, 16, {(30 * 3000 + 59 * 2000 + 11 * 1000) / 100, 4000}},
        {"colour 8 to colour 16", BGR, 32, {1, 2, 3, 4}, BGR, 16, {257, 514, 771, 1028}},
        {"grey alpha 8 to colour 8", GreyAlpha, 16, {90, 30}, BGR, 8, {90, 90, 90, 30}},
        {"grey alpha 16 to grey 8", GreyAlpha, 32, {65535, 257}, GreyAlpha, 8, {255, 1}},
        {"grey 8 to colour 16", Grey, 8, {2}, BGR, 16, {514, 514, 514, 65535}},
        {"grey 16 to grey alpha 8", Grey, 16, {65535}, GreyAlpha, 8, {255, 255}},
        // 256 of 65535 is one 8-bit step after rounding, never 0.
        {"16-bit 256 narrows to 1", BGR, 64, {256, 256, 256, 256}, BGR, 8, {1, 1, 1, 1}},
        {"16-bit 128 narrows to 0", GreyAlpha, 32, {128, 129}, GreyAlpha, 8, {0, 1}},
    };
    ExpectConversions(cases);
}

TEST(LayerPixels, CmykGoesThroughTheCmykMapper)
{
    // A profile that cannot be found leaves the mapper's ink formula, whose values are exact.
    OCSetMessageHandler([](OCMessageKind, std::string_view) {});
    // The silent handler is already in place here, so a message about the missing profile goes
    // nowhere.
    OndixGDI::CCMYK_Mapper::Instance().SetProfile("/nonexistent/ink-formula.icc");
    using Kernel::ColourOrder::BGR;
    using Kernel::ColourOrder::CMYK;
    using Kernel::ColourOrder::GreyAlpha;
    // An ink is the full value minus its colour, and what the three inks share goes to black. Grey
    // 25700 therefore gives black 65535 - 25700 = 39835 and no other ink, and grey 55 gives black
    // 200. On the way back, inks 0, 100 and 200 without black give red 255, green 155 and blue 55.
    // Alpha is the fifth sample and passes beside the mapper, changed in depth alone.
    const ConversionCase cases[] = {
        {"red 8 to CMYK 8", BGR, 32, {0, 0, 255, 128}, CMYK, 8, {0, 255, 255, 0, 128}},
        {"grey 16 to CMYK 16", BGR, 64, {25700, 25700, 25700, 65535}, CMYK, 16, {0, 0, 0, 39835, 65535}},
        {"grey alpha 8 to CMYK 8", GreyAlpha, 16, {55, 9}, CMYK, 8, {0, 0, 0, 200, 9}},
        {"CMYK 8 to colour 8", CMYK, 40, {0, 100, 200, 0, 77}, BGR, 8, {55, 155, 255, 77}},
        {"CMYK 8 to CMYK 16 keeps the inks", CMYK, 40, {1, 2, 3, 4, 5}, CMYK, 16, {257, 514, 771, 1028, 1285}},
        {"CMYK 16 to grey 8", CMYK, 80, {0, 0, 0, 65535, 65535}, GreyAlpha, 8, {0, 255}},
    };
    ExpectConversions(cases);
    // The mapper and the handler outlive this test, so both are set again for the tests that
    // follow. These lines also run after a failed row, since that failure leaves the helper and
    // not the test.
    OndixGDI::CCMYK_Mapper::Instance().SetProfile({});
    OCSetMessageHandler({});
}

TEST(LayerPixels, ConvertFormatRefusesWhatItCannotDo)
{
    CLayer empty;
    EXPECT_FALSE(empty.ConvertFormat(ColourMode::Greyscale, 8)) << "no bitmap";

    auto layer = MakeLayer(CSize(2, 2), true);
    // Kept to show that a refused conversion leaves the very same bitmap in place, not an equal
    // one.
    LockedBitmap* before = layer->GetBitmap();
    EXPECT_FALSE(layer->ConvertFormat(ColourMode::RGB, 8)) << "already in that format";
    EXPECT_FALSE(layer->ConvertFormat(ColourMode::HSV, 8));
    EXPECT_FALSE(layer->ConvertFormat(ColourMode::RGB, 32));
    EXPECT_EQ(layer->GetBitmap(), before);

    layer->SetMask(MakeRegion(CRect(0, 0, 2, 2), 255));
    // Grey and alpha at 16 bits each make the 32 bits per pixel expected below. The 8-bit mask is
    // converted along with the pixels.
    ASSERT_TRUE(layer->ConvertFormat(ColourMode::Greyscale, 16));
    EXPECT_EQ(layer->GetColourOrder(), Kernel::ColourOrder::GreyAlpha);
    EXPECT_EQ(layer->GetBitsPerPixel(), 32);
    EXPECT_EQ(layer->GetMask()->GetBitDepth(), 16) << "the mask follows the new depth";
}

TEST(LayerPixels, CreateBitmapMakesTheLayerFormats)
{
    // The field bits is the depth of one channel and bitsPerPixel that of the whole pixel, alpha
    // included: CMYK at 8 bits has five channels and so 40 bits, grey at 16 bits has two and so
    // 32.
    struct Case {
        int mode, bits;
        bool transparent;
        int order, bitsPerPixel;
        bool made;
    } const cases[] = {
        {ColourMode::RGB, 8, false, Kernel::ColourOrder::BGR, 32, true},
        {ColourMode::RGB, 16, true, Kernel::ColourOrder::BGR, 64, true},
        {ColourMode::CMYK, 8, true, Kernel::ColourOrder::CMYK, 40, true},
        {ColourMode::Greyscale, 16, false, Kernel::ColourOrder::GreyAlpha, 32, true},
        {ColourMode::HSV, 8, true, 0, 0, false},
        {ColourMode::RGB, 32, true, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", " << c.bits << " bits");
        CLayer layer;
        ASSERT_EQ(layer.CreateBitmap(CSize(10, 10), c.mode, c.bits, c.transparent), c.made);
        // A refused format must leave the layer without a bitmap. The zeros in those rows are not
        // compared, because the loop moves on here.
        if (!c.made) {
            EXPECT_EQ(layer.GetBitmap(), nullptr);
            continue;
        }
        EXPECT_EQ(layer.GetColourOrder(), c.order);
        EXPECT_EQ(layer.GetBitsPerPixel(), c.bitsPerPixel);
        EXPECT_EQ(layer.GetSize(), CSize(10, 10));
        EXPECT_EQ(layer.IsTransparent(), c.transparent);
        EXPECT_EQ(layer.GetBitmap()->IsFullyOpaque(), !c.transparent);
    }
    CLayer rgb;
    rgb.CreateBitmap(CSize(1, 1), ColourMode::RGB, 8, false);
    EXPECT_NE(dynamic_cast<LockedLTB*>(rgb.GetBitmap()), nullptr) << "8-bit colour layers keep a LockedLTB";
    // An opaque layer starts out white at full alpha. A point outside the bitmap, as in the next
    // check, reads as 0.
    EXPECT_EQ(rgb.GetPixelAt(CPoint(0, 0)), 0xFFFFFFFFu);
    EXPECT_EQ(rgb.GetPixelAt(CPoint(5, 5)), 0u);
}

TEST(LayerPixels, FillColourWithoutARegionClearsEveryColourModel)
{
    for (const int mode : {ColourMode::RGB, ColourMode::CMYK, ColourMode::Greyscale}) {
        SCOPED_TRACE(mode);
        CLayer layer;
        ASSERT_TRUE(layer.CreateBitmap(CSize(2, 2), mode, 16, true));
        // Filling with another colour first makes pixels that the next call fails to reach stand
        // out.
        layer.GetBitmap()->Clear(0xFF123456);
        layer.FillColour(0xFFFFFF, 0, nullptr, 7); // transparent white
        // The highest byte is alpha, so this is white at alpha 0 in all three colour models.
        EXPECT_EQ(layer.GetBitmap()->GetPixelColour(CPoint(1, 1)), 0x00FFFFFFu);
    }
}

TEST(LayerPixels, FillColourThroughARegion)
{
    // Right and bottom are exclusive, so the region covers the pixels 2 and 3 in both directions.
    const auto region = MakeRegion(CRect(2, 2, 4, 4), 255);
    // Red, 100 percent, on a transparent layer of opaque blue: erased under the region.
    auto transparent = MakeLayer(CSize(6, 6), true);
    FillSamples(*transparent->GetBitmap(), {255, 0, 0, 255});
    transparent->FillColour(0x0000FF, 100, region.get(), 7);
    // Erasing takes the alpha to 0 and leaves the blue samples as they were. Pixel (1, 1) lies
    // just outside the region and keeps its alpha.
    EXPECT_EQ(Samples(*transparent->GetBitmap(), CPoint(2, 2)), (std::vector<unsigned>{255, 0, 0, 0}));
    EXPECT_EQ(Samples(*transparent->GetBitmap(), CPoint(1, 1)), (std::vector<unsigned>{255, 0, 0, 255}));

    // The same on an opaque layer paints.
    auto opaque = MakeLayer(CSize(6, 6), false);
    opaque->FillColour(0x0000FF, 100, region.get(), 7);
    // Pixel (3, 3) is the last one covered and (4, 4) the first one beyond, still the white of a
    // new opaque layer.
    EXPECT_EQ(Samples(*opaque->GetBitmap(), CPoint(3, 3)), (std::vector<unsigned>{0, 0, 255, 255}));
    EXPECT_EQ(Samples(*opaque->GetBitmap(), CPoint(4, 4)), (std::vector<unsigned>{255, 255, 255, 255}));

    // Without a region at 0 percent the transparent layer is cleared.
    transparent->FillColour(0x00FF00, 0, nullptr, 7);
    // The colour is written even though the alpha becomes 0. Content bounds go by the alpha, so
    // they are empty.
    EXPECT_EQ(Samples(*transparent->GetBitmap(), CPoint(1, 1)), (std::vector<unsigned>{0, 255, 0, 0}));
    EXPECT_TRUE(transparent->GetContentBounds().IsRectEmpty());

    // A 16-bit layer takes an 8-bit region at its own depth.
    auto deep = MakeLayer(CSize(6, 6), false, ColourMode::RGB, 16);
    deep->FillColour(0x000000, 100, region.get(), 7);
    EXPECT_EQ(Samples(*deep->GetBitmap(), CPoint(2, 3)), (std::vector<unsigned>{0, 0, 0, 65535}));
}

TEST(LayerPixels, ApplyMaskMultipliesTheAlpha)
{
    // Inside means under the two columns that the mask covers, outside means the other two, where
    // the mask's default value applies.
    struct Case {
        const char* name;
        int bits;
        bool invert;
        unsigned expectedInside, expectedOutside;
    } const cases[] = {
        {"8 bits", 8, false, 128, 0},
        {"8 bits inverted", 8, true, 127, 255},
        {"16 bits", 16, false, 128 * 257, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto layer = MakeLayer(CSize(4, 4), false, ColourMode::RGB, c.bits);
        // The layer is opaque, so its new alpha equals the mask value: 128 inside, or 255 - 128 =
        // 127 when inverted. Outside, the default 0 gives 0, or 255 when inverted. On a 16-bit
        // layer 128 widens to 128 * 257 = 32896.
        auto mask = MakeRegion(CRect(0, 0, 2, 4), 128);
        mask->SetDefaultValue(0);
        layer->SetMask(std::move(mask));
        layer->SetInvertMaskWhenBlending(c.invert);
        layer->ApplyMask();
        EXPECT_EQ(layer->GetMask(), nullptr);
        EXPECT_FALSE(layer->IsMaskEnabled());
        EXPECT_TRUE(layer->IsTransparent()) << "the alpha now counts";
        EXPECT_EQ(Samples(*layer->GetBitmap(), CPoint(1, 1))[3], c.expectedInside);
        EXPECT_EQ(Samples(*layer->GetBitmap(), CPoint(3, 1))[3], c.expectedOutside) << "outside: the default value";
    }
}

TEST(LayerPixels, CopiesAndPlanes)
{
    auto source = MakeLayer(CSize(4, 4), true, ColourMode::RGB, 8, CPoint(10, 10));
    // Position (1, 1) in the bitmap of a layer at (10, 10) is canvas pixel (11, 11), which becomes
    // the top left pixel of the copied rectangle.
    SetSamples(*source->GetBitmap(), CPoint(1, 1), {1, 2, 3, 4});
    std::unique_ptr<CLayer> copy = source->CopyRectToNewLayer(CRect(11, 11, 13, 13));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetBounds(), CRect(11, 11, 13, 13));
    EXPECT_EQ(Samples(*copy->GetBitmap(), CPoint(0, 0)), (std::vector<unsigned>{1, 2, 3, 4}));

    auto deep = MakeLayer(CSize(4, 4), true, ColourMode::RGB, 16);
    EXPECT_FALSE(deep->CopyChannelFrom(0, *source, 0)) << "different depths";
    auto other = MakeLayer(CSize(4, 4), true);
    EXPECT_TRUE(other->CopyChannelFrom(2, *source, 0));

    source->SetMask(MakeRegion(CRect(20, 20, 22, 22), 255));
    // The new layer uses the mask's own bitmap, so painting on it changes the mask. It takes its
    // position from the region, not from the source layer.
    std::unique_ptr<CLayer> maskLayer = source->CreatePlaneLayer(LayerPlane::Mask, 0);
    ASSERT_NE(maskLayer, nullptr);
    EXPECT_EQ(maskLayer->GetBitmap(), source->GetMask()->GetBitmap()) << "the plane is shared";
    EXPECT_EQ(maskLayer->GetTopLeft(), CPoint(20, 20));
    EXPECT_FALSE(maskLayer->IsTransparent());
    EXPECT_EQ(source->CreatePlaneLayer(LayerPlane::HeightMap, 0), nullptr);

    // Detaching hands the bitmap to the caller, and the layer is left with neither a bitmap nor
    // content.
    Kernel::CPtr<LockedBitmap> taken = source->DetachBitmap();
    EXPECT_NE(taken, nullptr);
    EXPECT_EQ(source->GetBitmap(), nullptr);
    EXPECT_TRUE(source->GetContentBounds().IsRectEmpty());
}

TEST(LayerPixels, BitmapOnCanvasLandsAtThePlace)
{
    Kernel::CPtr<LockedBitmap> bitmap(new LockedLTB);
    ASSERT_TRUE(bitmap->CreateBitmap(2, 2, 32, Kernel::ColourOrder::BGR, 0, true, 0xFF000000));
    CLayer layer;
    // The layer becomes as large as the canvas and the 2 x 2 bitmap lands at (3, 4). As the last
    // argument asks for an opaque layer, the rest is white, which pixel (2, 4) just left of the
    // bitmap shows.
    ASSERT_TRUE(layer.SetBitmapOnCanvas(CSize(10, 8), CPoint(3, 4), bitmap.get(), false));
    EXPECT_EQ(layer.GetBounds(), CRect(0, 0, 10, 8));
    EXPECT_EQ(layer.GetPixelAt(CPoint(3, 4)), 0xFF000000u);
    EXPECT_EQ(layer.GetPixelAt(CPoint(2, 4)), 0xFFFFFFFFu);
}

TEST(LayerPixels, ChequerboardAlternatesOpaqueSquares)
{
    auto layer = MakeLayer(CSize(8, 8), true);
    // The origin is added to the pixel position: with squares of 4, x = 0 counts as 2 and lies in
    // square 0, while x = 2 counts as 4 and lies in square 1. At (2, 4) both directions give
    // square 1, the sum is even, and the first colour returns.
    layer->FillChequerboard(0x0000FF, 0x00FF00, 4, CPoint(2, 0));
    EXPECT_EQ(layer->GetPixelAt(CPoint(0, 0)), 0xFF0000FFu);
    EXPECT_EQ(layer->GetPixelAt(CPoint(2, 0)), 0xFF00FF00u) << "the origin shifts the squares";
    EXPECT_EQ(layer->GetPixelAt(CPoint(2, 4)), 0xFF0000FFu);
}

TEST(LayerPixels, ChequerboardSquaresLieOnTheGridOfTheOriginEverywhere)
{
    for (const CPoint origin : {CPoint(0, 0), CPoint(2, 1), CPoint(-3, 5), CPoint(1, -4)}) {
        SCOPED_TRACE(::testing::Message() << "origin " << origin.x << ", " << origin.y);
        auto layer = MakeLayer(CSize(10, 9), true);
        layer->FillChequerboard(0x0000FF, 0x00FF00, 3, origin);
        // Rounds down for negative values too: -1 and -3 give -1, and -4 gives -2. Plain division
        // would cut towards zero and put -2 to 2 into one square that is too wide, which matters
        // for the negative origins.
        const auto square = [](LONG v) { return v >= 0 ? v / 3 : -((-v - 1) / 3) - 1; };
        for (LONG y = 0; y < 9; ++y)
            for (LONG x = 0; x < 10; ++x) {
                // The lowest bit gives the parity of a negative sum as well, where the remainder
                // operator could answer -1.
                const bool first = ((square(x + origin.x) + square(y + origin.y)) & 1) == 0;
                // ASSERT stops at the first wrong pixel, so a shifted grid does not report up to
                // 90 failures for an origin.
                ASSERT_EQ(layer->GetPixelAt(CPoint(x, y)), first ? 0xFF0000FFu : 0xFF00FF00u) << x << ", " << y;
            }
    }
}
