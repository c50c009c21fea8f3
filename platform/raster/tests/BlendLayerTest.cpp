/*
 * Checks BlendLayer, its transformed form BlendLayerLT and the resampler on small bitmaps. Noise
 * from fixed seeds serves where two routes to one result are compared, such as eight bits against
 * sixteen or an identity transform against none; flat colours serve where the expected value can
 * be worked by hand. PixelAt reads pixels of any colour model as one packed colour, so
 * expectations need not follow the memory layout. A tolerance of 1 appears where two routes may
 * round differently.
 */
#include "platform/raster/BlendLayer.h"
#include "platform/raster/BlendRanges.h"
#include "platform/raster/RasterMemoryBitmap.h"
#include "platform/raster/Resampler.h"

#include "platform/raster/tests/RasterTestPixels.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace {

using namespace RasterTest;

void FillNoise(CRasterMemoryBitmap& bitmap, unsigned seed)
{
    // The generator starts afresh from the seed, so two bitmaps of one size and format filled with
    // the same seed are equal. Several tests use this to get an untouched copy.
    std::mt19937 random(seed);
    for (int y = 0; y < bitmap.Height(); ++y) {
        BYTE* row = bitmap.GetRow(y);
        // Writes only the bytes of real pixels, row by row, and so makes no assumption about how
        // rows are spaced in memory.
        for (int i = 0; i < bitmap.Width() * bitmap.GetBytesPerPixel(); ++i) row[i] = BYTE(random());
    }
}

void MakeBitmap(CRasterMemoryBitmap& bitmap, int width, int height, unsigned seed, int bits = 32)
{
    ASSERT_TRUE(bitmap.Create(width, height, bits, Kernel::ColourOrder::BGR, 0));
    FillNoise(bitmap, seed);
}

DWORD PixelAt(const Kernel::CBaseBitmap& bitmap, int x, int y)
{
    return Kernel::UnpackColour(bitmap.GetColourOrder(), bitmap.GetLayout(), bitmap.GetBits(CPoint(x, y)));
}

TEST(BlendLayer, NormalAtFullOpacityOverTransparentEqualsTheSource)
{
    CRasterMemoryBitmap target, source;
    MakeBitmap(source, 37, 19, 1);
    ASSERT_TRUE(target.Create(37, 19, 32, 1, 0)); // all zero: transparent
    ASSERT_TRUE(BlendLayer(target, source, BlendSettings{}));
    for (int y = 0; y < 19; ++y)
        for (int x = 0; x < 37; ++x) {
            const DWORD s = PixelAt(source, x, y);
            // Noise gives about one pixel in 256 an alpha of 0. Its colour must not reach the
            // target, which stays all zero there instead of equalling the source.
            if (s >> 24) EXPECT_EQ(PixelAt(target, x, y), s) << x << "," << y;
            else EXPECT_EQ(PixelAt(target, x, y), 0u);
        }
}

TEST(BlendLayer, EightBitFastPathAgreesWithTheGeneralPath)
{
    CRasterMemoryBitmap target, source, target16, source16;
    MakeBitmap(target, 64, 16, 2);
    MakeBitmap(source, 64, 16, 3);
    ASSERT_TRUE(target16.Create(64, 16, 64, 1, 0));
    ASSERT_TRUE(source16.Create(64, 16, 64, 1, 0));
    BlendSettings copy;
    copy.mode = BlendMode::Copy;
    // Both wide copies have to be taken before the blends below, because blending changes target
    // in place and the two routes must start from the same pixels.
    ASSERT_TRUE(BlendLayer(target16, target, copy)); // 8 to 16 bits through the general path
    ASSERT_TRUE(BlendLayer(source16, source, copy));

    BlendSettings normal;
    normal.opacity = 200;
    ASSERT_TRUE(BlendLayer(target, source, normal));     // fast path
    ASSERT_TRUE(BlendLayer(target16, source16, normal)); // general path
    CRasterMemoryBitmap narrowed;
    ASSERT_TRUE(narrowed.Create(64, 16, 32, 1, 0));
    // Brings the wide result back to eight bits for the comparison; the extra rounding on this
    // route is why one step of difference is allowed.
    ASSERT_TRUE(BlendLayer(narrowed, target16, copy));
    EXPECT_TRUE(SamePixels(narrowed, target, 1));
}

TEST(BlendLayer, OpacityAboveFullCountsAsFull)
{
    CRasterMemoryBitmap target, source;
    ASSERT_TRUE(target.Create(1, 1, 32, 1, 0));
    ASSERT_TRUE(source.Create(1, 1, 32, 1, 0));
    target.Clear(Rgba(0, 0, 0));
    source.Clear(Rgba(200, 100, 50, 128));
    BlendSettings settings;
    // With opacity held at full, alpha 128 over black gives 200 * 128 / 255, about 100, and
    // likewise 50 and 25. Taken at face value, 1000 would make the source almost four times as
    // strong.
    settings.opacity = 1000;
    ASSERT_TRUE(BlendLayer(target, source, settings));
    EXPECT_EQ(PixelAt(target, 0, 0), Rgba(100, 50, 25));
}

TEST(BlendLayer, LockTransparencyKeepsTheTargetAlpha)
{
    CRasterMemoryBitmap target, source, before;
    MakeBitmap(target, 16, 16, 4);
    // Same seed as target, so this holds the alpha values from before any blending.
    MakeBitmap(before, 16, 16, 4);
    MakeBitmap(source, 16, 16, 5);
    // The target is not reset between modes, so its alpha has to survive all four in turn, among
    // them Clear and Copy, which would otherwise replace it.
    for (int mode : {BlendMode::Normal, BlendMode::Multiply, BlendMode::Clear, BlendMode::Copy}) {
        BlendSettings settings;
        settings.mode = mode;
        settings.lockTransparency = true;
        ASSERT_TRUE(BlendLayer(target, source, settings));
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) ASSERT_EQ(target.GetBits(CPoint(x, y))[3], before.GetBits(CPoint(x, y))[3]);
    }
}

TEST(BlendLayer, ChannelMaskOneChangesOnlyRed)
{
    CRasterMemoryBitmap target, source;
    ASSERT_TRUE(target.Create(2, 2, 32, 1, 0));
    ASSERT_TRUE(source.Create(2, 2, 32, 1, 0));
    target.Clear(Rgba(10, 20, 30, 40));
    source.Clear(Rgba(200, 210, 220, 255));
    BlendSettings settings;
    // The value 1 selects red alone. Although the source is opaque, green, blue and the alpha of
    // 40 stay as they were.
    settings.channels = 1;
    ASSERT_TRUE(BlendLayer(target, source, settings));
    EXPECT_EQ(PixelAt(target, 1, 1), Rgba(200, 20, 30, 40));
}

TEST(BlendLayer, MasksScaleTheCoverageWithOffsetDefaultAndInversion)
{
    CRasterMemoryBitmap target, source, mask;
    ASSERT_TRUE(target.Create(4, 1, 32, 1, 0));
    ASSERT_TRUE(source.Create(4, 1, 32, 1, 0));
    ASSERT_TRUE(mask.Create(2, 1, 8, Kernel::ColourOrder::Grey, 0));
    target.Clear(Rgba(0, 0, 0));
    source.Clear(Rgba(255, 255, 255));
    mask.GetBits()[0] = 255;
    mask.GetBits()[1] = 0;

    BlendSettings settings;
    // The offset is added to the target place, so x = 0 looks at mask pixel -1 and x = 3 at pixel
    // 2, both outside the mask, where the default of 128 applies.
    settings.mask = {&mask, CPoint(-1, 0), 128, false}; // target x 1 and 2 lie over mask pixels 0 and 1
    ASSERT_TRUE(BlendLayer(target, source, settings));
    EXPECT_NEAR(int(PixelAt(target, 0, 0) & 0xFF), 128, 1); // outside: the default value
    EXPECT_EQ(PixelAt(target, 1, 0) & 0xFF, 255u);
    EXPECT_EQ(PixelAt(target, 2, 0) & 0xFF, 0u);

    target.Clear(Rgba(0, 0, 0));
    // Only the two pixels under the mask are checked after inversion; what becomes of the default
    // value is left open here.
    settings.mask.invert = true;
    ASSERT_TRUE(BlendLayer(target, source, settings));
    EXPECT_EQ(PixelAt(target, 1, 0) & 0xFF, 0u);
    EXPECT_EQ(PixelAt(target, 2, 0) & 0xFF, 255u);
}

TEST(BlendLayer, RectanglesAreClippedToBothBitmaps)
{
    CRasterMemoryBitmap target, source;
    ASSERT_TRUE(target.Create(4, 4, 32, 1, 0));
    ASSERT_TRUE(source.Create(4, 4, 32, 1, 0));
    source.Clear(Rgba(1, 2, 3));
    source.GetBits(CPoint(0, 0))[0] = 99;
    // Both rectangles reach past their bitmaps. After clipping, source (0, 0) still has to land on
    // target (2, 2), which the marked byte 99 shows, and source (1, 1) on target (3, 3).
    ASSERT_TRUE(BlendLayer(target, CRect(2, 2, 10, 10), source, CRect(0, 0, 8, 8), BlendSettings{}));
    EXPECT_EQ(target.GetBits(CPoint(2, 2))[0], 99);
    EXPECT_EQ(PixelAt(target, 3, 3), Rgba(1, 2, 3));
    EXPECT_EQ(PixelAt(target, 1, 1), 0u);
    // A rectangle wholly off the target leaves nothing to draw, and that counts as success.
    EXPECT_TRUE(BlendLayer(target, CRect(-9, -9, -5, -5), source, CRect(0, 0, 4, 4), BlendSettings{}));
}

TEST(BlendLayer, RefusesMultiChannelMasks)
{
    CRasterMemoryBitmap colour, grey;
    ASSERT_TRUE(colour.Create(2, 2, 32, 1, 0));
    ASSERT_TRUE(grey.Create(2, 2, 8, Kernel::ColourOrder::Grey, 0));
    BlendSettings settings;
    settings.mask.bitmap = &colour;
    // Target and source are valid grey bitmaps, so the four-channel mask is the reason for the
    // refusal.
    EXPECT_FALSE(BlendLayer(grey, grey, settings));
}

TEST(BlendLayer, ASourceOfAnotherColourModelArrivesInTheTargetsModel)
{
    using namespace Kernel::ColourOrder;
    struct Case {
        const char* name;
        int sourceOrder, sourceBits;
        std::vector<BYTE> sourcePixel;
        int targetOrder, targetBits;
        DWORD expected; // the target pixel read back as 0xAABBGGRR
    };
    // Each pixel is opaque, with its alpha in the last byte where it has one. Black ink 128 leaves
    // 255 - 128 = 127 of each colour. Pure red turns into grey 77, about 0.3 of full, so the
    // channels are weighted and not averaged, which would give 85.
    const Case cases[] = {
        {"full cyan ink on colour", CMYK, 40, {255, 0, 0, 0, 255}, BGR, 32, Rgba(0, 255, 255)},
        {"half black ink on colour", CMYK, 40, {0, 0, 0, 128, 255}, BGR, 32, Rgba(127, 127, 127)},
        {"grey on colour", Grey, 8, {200}, BGR, 32, Rgba(200, 200, 200)},
        {"red on grey", BGR, 32, {0, 0, 255, 255}, GreyAlpha, 16, Rgba(77, 77, 77)},
        {"red on inks", BGR, 32, {0, 0, 255, 255}, CMYK, 40, Rgba(255, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRasterMemoryBitmap source, target, transformed;
        ASSERT_TRUE(source.Create(1, 1, c.sourceBits, c.sourceOrder, 0));
        ASSERT_TRUE(target.Create(1, 1, c.targetBits, c.targetOrder, 0));
        ASSERT_TRUE(transformed.Create(1, 1, c.targetBits, c.targetOrder, 0));
        // The byte list has to match the depth of the source: five bytes for 40 bits, four for 32,
        // one for 8.
        std::copy(c.sourcePixel.begin(), c.sourcePixel.end(), source.GetBits(CPoint(0, 0)));
        ASSERT_TRUE(BlendLayer(target, source, BlendSettings{}));
        EXPECT_EQ(PixelAt(target, 0, 0), c.expected);
        // The same conversion has to hold when the pixels arrive through the resampling route,
        // here with a transform that moves nothing.
        ASSERT_TRUE(BlendLayerLT(transformed, transformed.GetBounds(), source, O2DLtGeneral(), BlendSettings{}, 0));
        EXPECT_EQ(PixelAt(transformed, 0, 0), c.expected) << "through a transform";
    }
}

TEST(BlendLayer, SixteenBitSourceCopiesIntoEightBitTarget)
{
    CRasterMemoryBitmap wide, narrow;
    ASSERT_TRUE(wide.Create(3, 3, 64, 1, 0));
    ASSERT_TRUE(narrow.Create(3, 3, 32, 1, 0));
    wide.Clear(Rgba(10, 20, 30, 40));
    BlendSettings copy;
    copy.mode = BlendMode::Copy;
    ASSERT_TRUE(BlendLayer(narrow, wide, copy));
    // The eight-bit values must come back exactly after being widened by Clear and narrowed by the
    // copy, and Copy brings the alpha of 40 along.
    EXPECT_EQ(PixelAt(narrow, 2, 2), Rgba(10, 20, 30, 40));
}

TEST(BlendLayer, BlendRangesHideTheSourceOutsideTheRange)
{
    CRasterMemoryBitmap target, source;
    ASSERT_TRUE(target.Create(2, 1, 32, 1, 0));
    ASSERT_TRUE(source.Create(2, 1, 32, 1, 0));
    target.Clear(Rgba(0, 0, 0));
    source.GetBits(CPoint(0, 0))[3] = 255; // black, opaque
    std::memset(source.GetBits(CPoint(1, 0)), 255, 4); // white, opaque
    CBlendRanges ranges;
    ASSERT_TRUE(ranges.SetRange(0, {0, 0, 100, 100})); // this layer: grey above 100 hidden
    BlendSettings settings;
    settings.ranges = &ranges;
    // Screen with white would turn the black target white, so a target that stays black shows that
    // the range held the white pixel back.
    settings.mode = BlendMode::Screen;
    ASSERT_TRUE(BlendLayer(target, source, settings));
    EXPECT_EQ(PixelAt(target, 1, 0), Rgba(0, 0, 0));
}

TEST(BlendLayerLT, IdentityTransformEqualsBlendLayer)
{
    CRasterMemoryBitmap plain, transformed, source;
    MakeBitmap(plain, 23, 17, 6);
    // The same seed gives both targets the same starting pixels, so any difference comes from the
    // transform route.
    MakeBitmap(transformed, 23, 17, 6);
    MakeBitmap(source, 23, 17, 7);
    BlendSettings settings;
    settings.mode = BlendMode::Overlay;
    settings.opacity = 180;
    ASSERT_TRUE(BlendLayer(plain, source, settings));
    ASSERT_TRUE(BlendLayerLT(transformed, transformed.GetBounds(), source, O2DLtGeneral(), settings));
    EXPECT_TRUE(SamePixels(plain, transformed, 1));
}

TEST(BlendLayerLT, TranslationMovesTheSourceAndScalingStretchesIt)
{
    CRasterMemoryBitmap target, source;
    ASSERT_TRUE(target.Create(8, 8, 32, 1, 0));
    ASSERT_TRUE(source.Create(2, 2, 32, 1, 0));
    source.Clear(Rgba(255, 0, 0));
    // The 2 by 2 source moves to columns 3 and 4 and rows 4 and 5, which puts (5, 5) just beyond
    // it.
    ASSERT_TRUE(BlendLayerLT(target, target.GetBounds(), source, O2DLtTranslate(3, 4), BlendSettings{}, 0));
    EXPECT_EQ(PixelAt(target, 3, 4), Rgba(255, 0, 0));
    EXPECT_EQ(PixelAt(target, 4, 5), Rgba(255, 0, 0));
    EXPECT_EQ(PixelAt(target, 5, 5), 0u);

    target.Clear(0);
    // Scaled by 4 the source would fill the whole 8 by 8 target, so only the clip keeps column 3
    // empty.
    ASSERT_TRUE(BlendLayerLT(target, CRect(0, 0, 3, 8), source, O2DLtScale(4), BlendSettings{}, 0));
    EXPECT_EQ(PixelAt(target, 2, 7), Rgba(255, 0, 0));
    EXPECT_EQ(PixelAt(target, 3, 0), 0u); // outside the clip
    // A scale of 0 has no inverse, so target pixels cannot be traced back to the source and the
    // call reports failure.
    EXPECT_FALSE(BlendLayerLT(target, target.GetBounds(), source, O2DLtScale(0), BlendSettings{}));
}

TEST(Resampler, SamplingAtPixelCentresReturnsTheSource)
{
    CRasterMemoryBitmap source;
    MakeBitmap(source, 9, 7, 8);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 9; ++x) source.GetBits(CPoint(x, y))[3] = 255; // colours of opaque pixels
    for (int mode : {ResampleMode::Nearest, ResampleMode::Bilinear, ResampleMode::Bicubic, ResampleMode::Lanczos}) {
        const CResampler resampler(source, mode);
        CBlendPixelFormat format(source);
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 9; ++x) {
                BlendPixel p;
                // Pixel centres lie at half coordinates. There the neighbours weigh nothing in any
                // of the four modes, so the stored bytes must match exactly, without a tolerance.
                resampler.Sample(x + 0.5, y + 0.5, p);
                BYTE out[4];
                format.Store(p, out);
                ASSERT_EQ(std::memcmp(out, source.GetBits(CPoint(x, y)), 4), 0) << mode << " " << x << "," << y;
            }
        CRasterMemoryBitmap same;
        ASSERT_TRUE(same.Create(9, 7, 32, 1, 0));
        ASSERT_TRUE(same.Resample(&source, mode));
        EXPECT_TRUE(SamePixels(same, source)) << mode;
    }
}

TEST(Resampler, ShrinkingAveragesAndOutsideFollowsTheAcquireMethod)
{
    CRasterMemoryBitmap source, half;
    ASSERT_TRUE(source.Create(8, 8, 8, Kernel::ColourOrder::Grey, 0));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) source.GetBits(CPoint(x, y))[0] = BYTE((x + y) % 2 ? 200 : 0);
    ASSERT_TRUE(half.Create(4, 4, 8, Kernel::ColourOrder::Grey, 0));
    // Each target pixel covers a 2 by 2 block with two pixels of 200 and two of 0, whose mean is
    // 100.
    ASSERT_TRUE(half.Resample(&source, ResampleMode::Bilinear));
    EXPECT_NEAR(half.GetBits(CPoint(1, 1))[0], 100, 1); // a checkerboard shrinks to its mean

    CResampler resampler(source, ResampleMode::Nearest, AcquireMethod::Background, 0xFF808080);
    BlendPixel p;
    resampler.Sample(-5, -5, p);
    EXPECT_NEAR(p.c[0], 128 / 255.0f, 0.01f);
    resampler.SetPixelAcquirer(AcquireMethod::ClampToEdge, 0);
    // The column is pulled in to 0 while y = 1.5 stays in row 1, where (0 + 1) % 2 picks 200. Row
    // 0 would have given 0.
    resampler.Sample(-5, 1.5, p);
    EXPECT_NEAR(p.c[0], 200 / 255.0f, 0.01f);
    // The opaque white passed along must have no effect: outside pixels read as alpha 0 in this
    // method.
    resampler.SetPixelAcquirer(AcquireMethod::Transparent, 0xFFFFFFFF);
    resampler.Sample(9, 9, p);
    EXPECT_EQ(p.a, 0);
}

} // namespace

namespace {

// A clear source pixel leaves the target as it was in every mode, also at 16 bits where the
// general path runs.
TEST(BlendLayer, ClearSourcePixelsChangeNothing)
{
    for (int bits : {32, 64})
        for (int mode = 0; mode <= BlendMode::DarkerColour; ++mode) {
            // Copy replaces the target's alpha with the source's, so a clear source does change
            // the target there and the rule does not apply to it.
            if (!BlendMode::IsSupported(mode) || mode == BlendMode::Copy || mode == BlendMode::Crossfade) continue;
            CRasterMemoryBitmap target, source;
            ASSERT_TRUE(target.Create(2, 1, bits, 1, 0));
            ASSERT_TRUE(source.Create(2, 1, bits, 1, 0));
            target.GetBits(CPoint(1, 0))[0] = 200; // one transparent and one clear-but-coloured target pixel
            // White with alpha 0: a mode that used the colour without regard to alpha would show
            // it at once in the all-zero target pixel.
            source.Clear(0x00FFFFFF);
            BlendSettings settings;
            settings.mode = mode;
            ASSERT_TRUE(BlendLayer(target, source, settings));
            EXPECT_EQ(PixelAt(target, 0, 0), 0u) << mode << " " << bits;
            EXPECT_EQ(target.GetBits(CPoint(1, 0))[0], 200) << mode << " " << bits;
        }
}

} // namespace
