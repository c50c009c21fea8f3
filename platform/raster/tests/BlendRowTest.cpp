// The blends that work on whole rows (vector kernels, per-thread scratch rows): Copy and
// Crossfade, and every blend of 16-bit pixels, give exactly the pixels of the per-pixel
// compositor, each pixel loaded, composited and stored alone; the source-over modes over 8-bit
// pixels, worked on levels, lie within a level of the exact composite.
#include "platform/raster/BlendCompositor.h"
#include "platform/raster/BlendEngine.h"
#include "platform/raster/BlendLayer.h"
#include "platform/raster/BlendLevelRow8.h"
#include "platform/raster/RasterMemoryBitmap.h"

#include "platform/raster/tests/EachKernelVersion.h"
#include "platform/raster/tests/ExactBlendFormulas.h"
#include "platform/raster/tests/RasterTestPixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <random>

namespace {

void FillRandom(CRasterMemoryBitmap& bitmap, unsigned seed)
{
    std::mt19937 random(seed);
    for (int y = 0; y < bitmap.Height(); ++y) {
        BYTE* row = bitmap.GetRow(y);
        for (int i = 0; i < bitmap.Width() * bitmap.GetBytesPerPixel(); ++i) {
            // Now and then the ends of the range, and a sample equal to the one before (equal
            // channels), which the formulas treat apart.
            const unsigned r = random();
            row[i] = r % 9 == 0 ? 0 : r % 9 == 1 ? 255 : r % 9 == 2 && i > 0 ? row[i - 1] : BYTE(r >> 8);
        }
    }
}

// A source and a target of random pixels, and the expected result, a copy of the target.
struct BlendBitmaps {
    CRasterMemoryBitmap source, target, expected;
    BlendBitmaps(CSize size, int bits, int order, unsigned seed)
    {
        for (auto* b : {&source, &target, &expected}) b->Create(size.cx, size.cy, bits, order, 0);
        FillRandom(source, seed);
        FillRandom(target, seed + 1);
        FillRandom(expected, seed + 1);
    }
};

// The masks' coverage of target pixel (x, y), the masks lying from at.
float Coverage(const BlendSettings& settings, CPoint at, int x, int y)
{
    float coverage = 1.0f;
    ApplyMask(settings.mask, at, x, y, 1, &coverage);
    ApplyMask(settings.secondMask, at, x, y, 1, &coverage);
    return coverage;
}

// sourceRect of source over targetRect of target (equal sizes, inside both), pixel by pixel.
void ReferenceBlend(Kernel::CBaseBitmap& target, CPoint at, const Kernel::CBaseBitmap& source, const CRect& sourceRect,
                    const BlendSettings& settings)
{
    const CBlendPixelFormat targetFormat(target), sourceFormat(source);
    const CBlendCompositor compositor(settings.mode, settings.lockTransparency, settings.channels, settings.ranges,
                                      targetFormat.GetModel(), targetFormat.HasAlpha());
    const float opacity = float(std::min(settings.opacity, 255)) / 255.0f;
    for (int y = 0; y < sourceRect.Height(); ++y)
        for (int x = 0; x < sourceRect.Width(); ++x) {
            BlendPixel s, t;
            sourceFormat.Load(source.GetBits(CPoint(sourceRect.left + x, sourceRect.top + y)), s);
            BYTE* pixel = target.GetBits(CPoint(at.x + x, at.y + y));
            targetFormat.Load(pixel, t);
            const float coverage = Coverage(settings, at, at.x + x, at.y + y);
            const float weight = coverage * opacity;
            if (weight > 0) compositor.Composite(s, weight, t, at.x + x, at.y + y);
            targetFormat.Store(t, pixel);
        }
}

// The blend formula of a source-over mode that the 8-bit row kernels work on levels (null for
// the others), exact.
using ExactFormula = void (*)(const double cb[3], const double cs[3], double out[3]);
ExactFormula ExactSourceOver(int mode)
{
    using namespace ExactBlend;
    switch (mode) {
    case BlendMode::Normal: return EachChannel<Normal>;
    case BlendMode::Multiply: return EachChannel<Multiply>;
    case BlendMode::Screen: return EachChannel<Screen>;
    case BlendMode::Overlay: return EachChannel<Overlay>;
    case BlendMode::Darken: return EachChannel<Darken>;
    case BlendMode::Lighten: return EachChannel<Lighten>;
    case BlendMode::Dodge: return EachChannel<ColourDodge>;
    case BlendMode::Burn: return EachChannel<ColourBurn>;
    case BlendMode::HardLight: return EachChannel<HardLight>;
    case BlendMode::SoftLight: return EachChannel<SoftLight>;
    case BlendMode::Difference: return EachChannel<Difference>;
    case BlendMode::Exclusion: return EachChannel<Exclusion>;
    case BlendMode::Add: return EachChannel<Add>;
    case BlendMode::Subtract: return EachChannel<Subtract>;
    case BlendMode::Invert: return EachChannel<Invert>;
    case BlendMode::Hue: return Hue;
    case BlendMode::Saturation: return Saturation;
    case BlendMode::Colour: return Colour;
    case BlendMode::Lightness: return Luminosity;
    case BlendMode::DarkerColour: return DarkerColour8;
    case BlendMode::LighterColour: return LighterColour8;
    default: return nullptr;
    }
}

// The source-over composite of such a mode over 8-bit pixels in double precision, rounded to
// the nearest level: what the row kernels approach.
void ExactComposite8(Kernel::CBaseBitmap& target, CPoint at, const Kernel::CBaseBitmap& source,
                     const CRect& sourceRect, const BlendSettings& settings)
{
    const ExactFormula formula = ExactSourceOver(settings.mode);
    const int red = CBlendPixelFormat(target).SampleIndex(0), index[3] = {red, 1, 2 - red};
    const auto level = [](double v) { return BYTE(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    for (int y = 0; y < sourceRect.Height(); ++y)
        for (int x = 0; x < sourceRect.Width(); ++x) {
            const BYTE* s = source.GetBits(CPoint(sourceRect.left + x, sourceRect.top + y));
            BYTE* d = target.GetBits(CPoint(at.x + x, at.y + y));
            const float coverage = Coverage(settings, at, at.x + x, at.y + y);
            const double as = s[3] / 255.0 * coverage * std::min(settings.opacity, 255) / 255.0, ab = d[3] / 255.0;
            if (as <= 0) continue;
            double cb[3], cs[3], blended[3];
            for (int c = 0; c < 3; ++c) {
                cb[c] = d[index[c]] / 255.0;
                cs[c] = s[index[c]] / 255.0;
            }
            formula(cb, cs, blended);
            const double alphaOut = as + ab * (1 - as);
            for (int c = 0; c < 3; ++c)
                d[index[c]] = level((as * (1 - ab) * cs[c] + as * ab * blended[c] + (1 - as) * ab * cb[c]) / alphaOut);
            d[3] = level(alphaOut);
        }
}

// The 8-bit level rows have a plain version and, for processors with AVX2 or AVX-512, wider ones.
class BlendRowsOnEachVersion : public OnEachKernelVersion {};

} // namespace

INSTANTIATE_TEST_SUITE_P(BlendRows, BlendRowsOnEachVersion, ::testing::Values(false, true), KernelVersionName);

TEST_P(BlendRowsOnEachVersion, EveryModeGivesThePixelsOfItsReference)
{
    CRasterMemoryBitmap mask8, mask16;
    ASSERT_TRUE(mask8.Create(40, 9, 8, Kernel::ColourOrder::Grey, 0));
    ASSERT_TRUE(mask16.Create(90, 7, 16, Kernel::ColourOrder::Grey, 0));
    FillRandom(mask8, 1);
    FillRandom(mask16, 2);
    const int modes[] = {BlendMode::Multiply,  BlendMode::Screen,    BlendMode::Overlay,   BlendMode::Darken,
                         BlendMode::Lighten,   BlendMode::Dodge,     BlendMode::Burn,      BlendMode::HardLight,
                         BlendMode::SoftLight, BlendMode::Difference, BlendMode::Exclusion, BlendMode::Add,
                         BlendMode::Subtract,  BlendMode::Invert,    BlendMode::Normal,    BlendMode::Hue,
                         BlendMode::Saturation, BlendMode::Colour,   BlendMode::Lightness, BlendMode::LighterColour,
                         BlendMode::DarkerColour, BlendMode::Dissolve, BlendMode::Copy, BlendMode::Crossfade};
    struct Place {
        CSize size;       // of both bitmaps
        CRect targetRect; // the source's whole rectangle lands here, clipped to the target
    } places[] = {{{1, 1}, {0, 0, 1, 1}},
                  {{67, 5}, {0, 0, 67, 5}},     // more than one block of pixels, odd
                  {{131, 3}, {-3, 1, 128, 4}},  // clipped on the left and at the bottom
                  {{9, 4}, {5, 0, 14, 4}},      // clipped on the right
                  {{5, 5}, {5, 5, 10, 10}}};    // nothing left
    unsigned seed = 10;
    for (int order : {Kernel::ColourOrder::BGR, Kernel::ColourOrder::RGB})
        for (int bits : {32, 64})
            for (const Place& place : places)
                for (int mode : modes)
                    for (int opacity : {255, 77})
                        for (int masks = 0; masks < 4; ++masks) {
                            // The source-over modes over 8-bit pixels run on levels.
                            const bool levels8 = ExactSourceOver(mode) && bits == 32;
                            BlendBitmaps bitmaps(place.size, bits, order, seed);
                            auto& [source, target, expected] = bitmaps;
                            seed += 2;
                            BlendSettings settings;
                            settings.mode = mode;
                            settings.opacity = opacity;
                            if (masks >= 1) settings.mask = {&mask8, CPoint(2, 1), 200, false};
                            if (masks >= 2)
                                settings.secondMask = {&mask16, CPoint(0, 0), 0, true};
                            // A mask that starts right of and below the rectangle's corner.
                            if (masks == 3) settings.mask = {&mask8, CPoint(-30, -1), 40, false};
                            ASSERT_TRUE(BlendLayer(target, place.targetRect, source, source.GetBounds(), settings));

                            const CRect common = place.targetRect & target.GetBounds();
                            if (!common.IsRectEmpty()) {
                                // The masks lie over the rectangle asked for, not the clipped one.
                                BlendSettings shifted = settings;
                                const CSize clipped = common.TopLeft() - place.targetRect.TopLeft();
                                shifted.mask.offset += clipped;
                                shifted.secondMask.offset += clipped;
                                (levels8 ? ExactComposite8 : ReferenceBlend)(expected, common.TopLeft(), source,
                                                                 common - place.targetRect.TopLeft(), shifted);
                            }
                            ASSERT_TRUE(RasterTest::SamePixels(target, expected, levels8 ? 1 : 0))
                                << "order " << order << ", " << bits << " bits, mode " << mode << ", opacity "
                                << opacity << ", masks " << masks << ", " << place.size.cx << "x" << place.size.cy;
                        }
}

TEST_P(BlendRowsOnEachVersion, LevelModesAreWithinALevelOfTheExactCompositeForEdgeColours)
{
    // Every pair of these colours at these alphas: source pixel (x, y) is entry x, target
    // pixel (x, y) entry y. The levels include both sides of the formulas' thresholds (a
    // half, a quarter) and the ends of the range; (64, 63, 127) and (0, 114, 28) have the same
    // luminosity.
    const DWORD colours[] = {
        RasterTest::Rgba(0, 0, 0),       RasterTest::Rgba(255, 255, 255), RasterTest::Rgba(128, 128, 128),
        RasterTest::Rgba(128, 128, 129), RasterTest::Rgba(255, 0, 0),     RasterTest::Rgba(0, 255, 0),
        RasterTest::Rgba(0, 0, 255),     RasterTest::Rgba(255, 255, 0),   RasterTest::Rgba(0, 255, 255),
        RasterTest::Rgba(64, 63, 127),   RasterTest::Rgba(0, 114, 28), RasterTest::Rgba(1, 254, 127),
        RasterTest::Rgba(250, 3, 250)};
    const int alphas[] = {0, 1, 128, 254, 255};
    const int side = int(std::size(colours) * std::size(alphas)); // 65
    const auto entry = [&](int i) {
        return (colours[size_t(i) % std::size(colours)] & 0xFFFFFF) |
               DWORD(alphas[size_t(i) / std::size(colours)]) << 24;
    };
    CRasterMemoryBitmap mask;
    ASSERT_TRUE(mask.Create(side, side, 8, Kernel::ColourOrder::Grey, 0));
    FillRandom(mask, 7);
    const int modes[] = {BlendMode::Multiply,  BlendMode::Screen,     BlendMode::Overlay,   BlendMode::Darken,
                         BlendMode::Lighten,   BlendMode::Dodge,      BlendMode::Burn,      BlendMode::HardLight,
                         BlendMode::SoftLight, BlendMode::Difference, BlendMode::Exclusion, BlendMode::Add,
                         BlendMode::Subtract,  BlendMode::Invert,     BlendMode::Hue,       BlendMode::Saturation,
                         BlendMode::Colour,    BlendMode::Lightness,  BlendMode::DarkerColour, BlendMode::LighterColour};
    // The blended width: one pixel, a block less one and a block and one (the rows' tails).
    for (int width : {1, 63, side})
        for (int order : {Kernel::ColourOrder::BGR, Kernel::ColourOrder::RGB})
            for (int mode : modes)
                for (int opacity : {255, 77, 1})
                    for (bool masked : {false, true}) {
                        CRasterMemoryBitmap source, target, expected;
                        for (auto* b : {&source, &target, &expected}) ASSERT_TRUE(b->Create(side, side, 32, order, 0));
                        const int red = CBlendPixelFormat(source).SampleIndex(0);
                        const auto put = [red](BYTE* pixel, DWORD colour) {
                            pixel[red] = GetRValue(colour);
                            pixel[1] = GetGValue(colour);
                            pixel[2 - red] = GetBValue(colour);
                            pixel[3] = BYTE(colour >> 24);
                        };
                        for (int y = 0; y < side; ++y)
                            for (int x = 0; x < side; ++x) {
                                put(source.GetBits(CPoint(x, y)), entry(x));
                                put(target.GetBits(CPoint(x, y)), entry(y));
                                put(expected.GetBits(CPoint(x, y)), entry(y));
                            }
                        BlendSettings settings;
                        settings.mode = mode;
                        settings.opacity = opacity;
                        if (masked) settings.mask = {&mask, CPoint(0, 0), 0, false};
                        const CRect rect(0, 0, width, side);
                        ASSERT_TRUE(BlendLayer(target, rect, source, rect, settings));
                        ExactComposite8(expected, CPoint(0, 0), source, rect, settings);
                        EXPECT_TRUE(RasterTest::SamePixels(target, expected, 1))
                            << "width " << width << ", order " << order << ", mode " << mode << ", opacity " << opacity
                            << ", masked " << masked;
                    }
}

TEST_P(BlendRowsOnEachVersion, LevelModesLeaveThePixelsTheSourceDoesNotReachAsTheyWere)
{
    // Random pixels, a ninth of them with source alpha 0 and, masked, a ninth with coverage 0,
    // in blocks that other pixels take part in: those pixels keep the target's bytes exactly,
    // colours under a clear target alpha included.
    CRasterMemoryBitmap mask;
    ASSERT_TRUE(mask.Create(150, 4, 8, Kernel::ColourOrder::Grey, 0));
    FillRandom(mask, 5);
    for (int mode : {BlendMode::Normal, BlendMode::Multiply, BlendMode::Dodge, BlendMode::Burn, BlendMode::SoftLight,
                     BlendMode::Hue, BlendMode::Saturation, BlendMode::Colour, BlendMode::Lightness,
                     BlendMode::DarkerColour})
        for (bool masked : {false, true}) {
            BlendBitmaps bitmaps({150, 4}, 32, Kernel::ColourOrder::BGR, 20);
            auto& [source, target, expected] = bitmaps;
            BlendSettings settings;
            settings.mode = mode;
            if (masked) settings.mask = {&mask, CPoint(0, 0), 0, false};
            ASSERT_TRUE(BlendLayer(target, source, settings));
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 150; ++x)
                    if (source.GetBits(CPoint(x, y))[3] == 0 || (masked && mask.GetBits(CPoint(x, y))[0] == 0)) {
                        EXPECT_EQ(std::memcmp(target.GetBits(CPoint(x, y)), expected.GetBits(CPoint(x, y)), 4), 0)
                            << "mode " << mode << ", masked " << masked << ", pixel " << x << ", " << y;
                    }
        }
}

TEST_P(BlendRowsOnEachVersion, NormalIsWithinALevelOfTheExactCompositeForEveryPairOfAlphas)
{
    // Pixel (x, y) has source alpha x and target alpha y, so every output alpha and every
    // rounding of the alpha arithmetic is met; the colours are random.
    for (int opacity : {255, 128, 1}) {
        BlendBitmaps bitmaps({256, 256}, 32, Kernel::ColourOrder::BGR, 3);
        auto& [source, target, expected] = bitmaps;
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) {
                source.GetBits(CPoint(x, y))[3] = BYTE(x);
                target.GetBits(CPoint(x, y))[3] = expected.GetBits(CPoint(x, y))[3] = BYTE(y);
            }
        BlendSettings settings;
        settings.opacity = opacity;
        ASSERT_TRUE(BlendLayer(target, source, settings));
        ExactComposite8(expected, CPoint(0, 0), source, source.GetBounds(), settings);
        EXPECT_TRUE(RasterTest::SamePixels(target, expected, 1)) << "opacity " << opacity;
    }
}

TEST_P(BlendRowsOnEachVersion, NormalOverWhollyOpaqueOrClearBlocks)
{
    // Rows of more than two blocks; the source's alpha is the same everywhere but for one
    // pixel in the second block, and a mask may clear part of the rows.
    CRasterMemoryBitmap mask;
    ASSERT_TRUE(mask.Create(150, 3, 8, Kernel::ColourOrder::Grey, 0));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 150; ++x) mask.GetBits(CPoint(x, y))[0] = x < 70 ? 255 : 0;
    const struct {
        int alpha, odd, opacity;
        bool masked;
    } cases[] = {{255, 255, 255, false}, {255, 7, 255, false}, {255, 255, 128, false}, {0, 0, 255, false},
                 {0, 1, 255, false},     {255, 255, 255, true}, {255, 7, 255, true}};
    for (const auto& c : cases) {
        BlendBitmaps bitmaps({150, 3}, 32, Kernel::ColourOrder::BGR, 8);
        auto& [source, target, expected] = bitmaps;
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 150; ++x) source.GetBits(CPoint(x, y))[3] = BYTE(x == 100 ? c.odd : c.alpha);
        BlendSettings settings;
        settings.opacity = c.opacity;
        if (c.masked) settings.mask = {&mask, CPoint(0, 0), 0, false};
        ASSERT_TRUE(BlendLayer(target, source, settings));
        ExactComposite8(expected, CPoint(0, 0), source, source.GetBounds(), settings);
        EXPECT_TRUE(RasterTest::SamePixels(target, expected, 1))
            << "alpha " << c.alpha << ", odd " << c.odd << ", opacity " << c.opacity << ", masked " << c.masked;
    }
}

TEST_P(BlendRowsOnEachVersion, VanishingWeightLeavesAClearPixelClear)
{
    // A weight so small that the output alpha's reciprocal would overflow: the pixel stays
    // clear, with no stray bits from a non-finite result.
    const float coverage[] = {1e-44f, 1e-30f, 0.0f};
    BYTE source[12], target[12] = {};
    for (BYTE& b : source) b = 200;
    BlendNormalRow8(source, target, coverage, 255, 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(target[4 * i + 3], 0) << "pixel " << i;
}

TEST_P(BlendRowsOnEachVersion, SeparableModesAreWithinALevelOfTheExactCompositeForEveryPairOfLevels)
{
    // Source pixel (x, y) has level x in each colour, the target level y (Dodge's and Burn's
    // zero divisors and 0 / 0 included), both opaque or both half clear.
    for (int alpha : {255, 128})
        for (int mode : {BlendMode::Multiply, BlendMode::Screen, BlendMode::Overlay, BlendMode::Darken,
                         BlendMode::Lighten, BlendMode::Dodge, BlendMode::Burn, BlendMode::HardLight,
                         BlendMode::SoftLight, BlendMode::Difference, BlendMode::Exclusion, BlendMode::Add,
                         BlendMode::Subtract, BlendMode::Invert}) {
            BlendBitmaps bitmaps({256, 256}, 32, Kernel::ColourOrder::BGR, 1);
            auto& [source, target, expected] = bitmaps;
            for (int y = 0; y < 256; ++y)
                for (int x = 0; x < 256; ++x) {
                    const BYTE s[4] = {BYTE(x), BYTE(x), BYTE(x), BYTE(alpha)};
                    const BYTE t[4] = {BYTE(y), BYTE(y), BYTE(y), BYTE(alpha)};
                    std::memcpy(source.GetBits(CPoint(x, y)), s, 4);
                    std::memcpy(target.GetBits(CPoint(x, y)), t, 4);
                    std::memcpy(expected.GetBits(CPoint(x, y)), t, 4);
                }
            BlendSettings settings;
            settings.mode = mode;
            ASSERT_TRUE(BlendLayer(target, source, settings));
            ExactComposite8(expected, CPoint(0, 0), source, source.GetBounds(), settings);
            EXPECT_TRUE(RasterTest::SamePixels(target, expected, 1)) << "mode " << mode << ", alpha " << alpha;
        }
}

TEST(BlendRows, CopyAndCrossfadeOverBlocksOfWholeNoneOrMixedWeight)
{
    // Rows of more than two blocks: the mask covers the first block wholly, the second but for
    // one pixel of another value, and leaves the rest clear.
    for (int odd : {254, 1, 0})
        for (int opacity : {255, 254})
            for (int mode : {BlendMode::Copy, BlendMode::Crossfade}) {
                CRasterMemoryBitmap mask;
                ASSERT_TRUE(mask.Create(150, 3, 8, Kernel::ColourOrder::Grey, 0));
                for (int y = 0; y < 3; ++y)
                    for (int x = 0; x < 150; ++x)
                        mask.GetBits(CPoint(x, y))[0] = BYTE(x == 100 ? odd : x < 128 ? 255 : 0);
                BlendBitmaps bitmaps({150, 3}, 32, Kernel::ColourOrder::BGR, 8);
                auto& [source, target, expected] = bitmaps;
                BlendSettings settings;
                settings.mode = mode;
                settings.opacity = opacity;
                settings.mask = {&mask, CPoint(0, 0), 0, false};
                ASSERT_TRUE(BlendLayer(target, source, settings));
                ReferenceBlend(expected, CPoint(0, 0), source, source.GetBounds(), settings);
                EXPECT_TRUE(RasterTest::SamePixels(target, expected))
                    << "mode " << mode << ", odd " << odd << ", opacity " << opacity;
            }
}

TEST(BlendLayers, AStackGivesThePixelsOfItsLayersBlendedInTurn)
{
    CRasterMemoryBitmap mask;
    ASSERT_TRUE(mask.Create(30, 20, 8, Kernel::ColourOrder::Grey, 0));
    FillRandom(mask, 1);
    const auto make = [](CRasterMemoryBitmap& bitmap, CSize size, int bits, unsigned seed) {
        ASSERT_TRUE(bitmap.Create(size.cx, size.cy, bits, Kernel::ColourOrder::BGR, 0));
        FillRandom(bitmap, seed);
    };
    // Layers smaller and larger than the target, with a mask; the last stack has a layer the
    // row kernels do not blend (a 16-bit one), so it is blended one layer after another.
    CRasterMemoryBitmap base, normal, hue, multiply, wide;
    make(base, {37, 23}, 32, 2);
    make(normal, {20, 30}, 32, 3);
    make(hue, {37, 23}, 32, 4);
    make(multiply, {41, 11}, 32, 5);
    make(wide, {37, 23}, 64, 6);
    BlendStackLayer layers[] = {{&normal, {}}, {&hue, {}}, {&multiply, {}}, {&wide, {}}};
    layers[0].settings.opacity = 200;
    layers[0].settings.mask = {&mask, CPoint(3, 1), 90, false};
    layers[1].settings.mode = BlendMode::Hue;
    layers[2].settings.mode = BlendMode::Multiply;
    layers[2].settings.mask = {&mask, CPoint(0, 0), 0, true};
    layers[3].settings.mode = BlendMode::Screen;
    for (size_t count : {size_t(0), size_t(1), size_t(3), size_t(4)}) {
        CRasterMemoryBitmap stacked, inTurn;
        make(stacked, {37, 23}, 32, 2);
        make(inTurn, {37, 23}, 32, 2);
        ASSERT_TRUE(BlendLayers(stacked, std::span(layers, count)));
        for (size_t i = 0; i < count; ++i) ASSERT_TRUE(BlendLayer(inTurn, *layers[i].source, layers[i].settings));
        EXPECT_TRUE(RasterTest::SamePixels(stacked, inTurn)) << count << " layers";
    }

    // A layer that cannot be blended refuses the stack and leaves the target as it was.
    CRasterMemoryBitmap colourMask, target;
    make(colourMask, {4, 4}, 32, 7);
    make(target, {37, 23}, 32, 2);
    BlendStackLayer refused[] = {{&normal, {}}, {&hue, {}}};
    refused[1].settings.mask.bitmap = &colourMask;
    EXPECT_FALSE(BlendLayers(target, refused));
    EXPECT_TRUE(RasterTest::SamePixels(target, base));
}
