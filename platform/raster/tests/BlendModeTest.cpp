// Known results of every blend mode, checked at 8 and 16 bits per channel. The backdrop is
// (0.2, 0.6, 0.8) and the source (0.4, 0.8, 0.2) unless a row says otherwise; the expected
// values follow from the published formulas by hand.
#include "platform/raster/BlendLayer.h"
#include "platform/raster/RasterMemoryBitmap.h"

#include "platform/raster/tests/ExactBlendFormulas.h"
#include "platform/raster/tests/RasterTestPixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

using namespace RasterTest;

// Each fraction is a whole level of 255: 0.2, 0.6 and 0.8 give 51, 153 and 204, so loading the
// colours adds no rounding of its own at 8 bits.
constexpr DWORD kBackdrop = Rgba(51, 153, 204);
// Red and green are lighter than the backdrop's and blue is darker, so Lighten and Darken each
// have to take channels from both colours. Red and blue lie below a half and green above, so modes
// that switch formula there meet both branches.
constexpr DWORD kSource = Rgba(102, 204, 51);

// One row of the table, filled by position, so the order of the fields matters. The defaults let a
// row stop after the expected colour; a row that sets the opacity must also spell out both
// colours.
struct ModeCase {
    const char* name;
    int mode;
    DWORD expected;
    DWORD backdrop = kBackdrop;
    DWORD source = kSource;
    // 255 is full strength. CrossfadeHalf uses 128, which moves red from 51 towards 102 by
    // 128/255: 51 + 25.6 = 76.6, expected as 77.
    int opacity = 255;
};

const ModeCase kCases[] = {
    {"Normal", BlendMode::Normal, Rgba(102, 204, 51)},
    {"NormalHalfAlphaSource", BlendMode::Normal, Rgba(77, 179, 127), kBackdrop, Rgba(102, 204, 51, 128)},
    {"NormalOverTransparent", BlendMode::Normal, Rgba(102, 204, 51, 128), Rgba(9, 9, 9, 0), Rgba(102, 204, 51, 128)},
    {"Multiply", BlendMode::Multiply, Rgba(20, 122, 41)},
    {"MultiplyHalfAlphaBoth", BlendMode::Multiply, Rgba(58, 0, 0, 192), Rgba(51, 0, 0, 128), Rgba(102, 0, 0, 128)},
    {"Dodge", BlendMode::Dodge, Rgba(85, 255, 255)},
    {"Burn", BlendMode::Burn, Rgba(0, 128, 0)},
    {"Screen", BlendMode::Screen, Rgba(133, 235, 214)},
    {"Lighten", BlendMode::Lighten, Rgba(102, 204, 204)},
    {"Darken", BlendMode::Darken, Rgba(51, 153, 51)},
    {"Hue", BlendMode::Hue, Rgba(73, 175, 22)},
    {"Saturation", BlendMode::Saturation, Rgba(51, 153, 204)},
    {"Difference", BlendMode::Difference, Rgba(51, 51, 153)},
    {"Exclusion", BlendMode::Exclusion, Rgba(112, 112, 173)},
    {"SoftLight", BlendMode::SoftLight, Rgba(43, 180, 180)},
    {"HardLight", BlendMode::HardLight, Rgba(41, 214, 82)},
    {"DissolveOpaque", BlendMode::Dissolve, Rgba(102, 204, 51)},
    {"DissolveClear", BlendMode::Dissolve, kBackdrop, kBackdrop, Rgba(102, 204, 51, 0)},
    {"Overlay", BlendMode::Overlay, Rgba(41, 214, 173)},
    {"Colour", BlendMode::Colour, Rgba(73, 175, 22)},
    {"Lightness", BlendMode::Lightness, Rgba(80, 182, 233)},
    {"BehindOpaque", BlendMode::Behind, kBackdrop},
    {"BehindHalf", BlendMode::Behind, Rgba(76, 178, 128), Rgba(51, 153, 204, 128)},
    {"Clear", BlendMode::Clear, Rgba(51, 153, 204, 0)},
    {"DodgeShadows", BlendMode::DodgeShadows, Rgba(214, 194, 214)},
    {"DodgeMidtones", BlendMode::DodgeMidtones, Rgba(114, 198, 228)},
    {"DodgeHighlights", BlendMode::DodgeHighlights, Rgba(102, 255, 255)},
    {"BurnShadows", BlendMode::BurnShadows, Rgba(0, 51, 153)},
    {"BurnMidtones", BlendMode::BurnMidtones, Rgba(10, 92, 163)},
    {"BurnHighlights", BlendMode::BurnHighlights, Rgba(41, 61, 41)},
    {"ToneKeepsAlpha", BlendMode::BurnMidtones, Rgba(10, 92, 163, 100), Rgba(51, 153, 204, 100)},
    {"Add", BlendMode::Add, Rgba(153, 255, 255)},
    {"Subtract", BlendMode::Subtract, Rgba(0, 0, 153)},
    {"Invert", BlendMode::Invert, Rgba(204, 102, 51)},
    {"BrushNormal", BlendMode::BrushNormal, Rgba(102, 204, 51)},
    {"Copy", BlendMode::Copy, Rgba(102, 204, 51, 64), kBackdrop, Rgba(102, 204, 51, 64)},
    {"Crossfade", BlendMode::Crossfade, Rgba(102, 204, 51)},
    {"CrossfadeHalf", BlendMode::Crossfade, Rgba(77, 179, 127), kBackdrop, kSource, 128},
    {"LighterColour", BlendMode::LighterColour, Rgba(102, 204, 51)},
    {"DarkerColour", BlendMode::DarkerColour, Rgba(51, 153, 204)},
};

struct Depth {
    int bitsPerPixel;
};

// The parameter is a table row with a depth in bits per pixel. The plain tests below share this
// suite name, but the instantiated ones carry the prefix AllModes/, so a filter of
// BlendModeTable.* leaves the table out.
class BlendModeTable : public testing::TestWithParam<std::tuple<ModeCase, int>> {};

// Blends the case's source over its backdrop in bitmaps of a single pixel and returns the result
// packed at 8 bits per channel whatever the depth, so results of both depths can be compared
// directly.
DWORD BlendOnePixel(const ModeCase& c, int bitsPerPixel, int order = Kernel::ColourOrder::BGR)
{
    CRasterMemoryBitmap target, source;
    // EXPECT rather than ASSERT, because the ASSERT macros return without a value and so cannot be
    // used in a function that returns one.
    EXPECT_TRUE(target.Create(1, 1, bitsPerPixel, order, 0));
    EXPECT_TRUE(source.Create(1, 1, bitsPerPixel, order, 0));
    target.Clear(c.backdrop);
    source.Clear(c.source);
    BlendSettings settings;
    settings.mode = c.mode;
    settings.opacity = c.opacity;
    EXPECT_TRUE(BlendLayer(target, source, settings));
    return Kernel::UnpackColour(order, target.GetLayout(), target.GetBits());
}

// Compares channel by channel, as a difference between the packed values would mix the channels.
// The tolerance of one level absorbs the rounding of the expected values and of the blend.
void ExpectNear(DWORD actual, DWORD expected)
{
    // The last step, shift 24, is the alpha byte, so a mode that gives the right colour with the
    // wrong alpha fails too.
    for (int shift = 0; shift < 32; shift += 8)
        EXPECT_NEAR(int((actual >> shift) & 0xFF), int((expected >> shift) & 0xFF), 1)
            << std::hex << "actual 0x" << actual << " expected 0x" << expected << " byte " << shift / 8;
}

TEST_P(BlendModeTable, GivesTheKnownResult)
{
    const auto& [c, bits] = GetParam();
    ExpectNear(BlendOnePixel(c, bits), c.expected);
}

INSTANTIATE_TEST_SUITE_P(AllModes, BlendModeTable, testing::Combine(testing::ValuesIn(kCases), testing::Values(32, 64)),
                         [](const auto& info) {
                             // Gives names such as Multiply_64. GoogleTest needs them unique and
                             // made of letters, digits and underscores, which binds the names in
                             // the table as well.
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::to_string(std::get<1>(info.param));
                         });

TEST(BlendModeTable, EveryModeIdInUseIsSupportedAndOthersAreRefused)
{
    // Runs past 38, the highest id in use, so the gaps and the first ids beyond the end are
    // checked too. A new mode has to be added to the condition below.
    for (int id = 0; id <= 40; ++id) {
        const bool used = id <= 26 || id == 30 || id == 31 || id == 34 || id == 35 || id == 37 || id == 38;
        EXPECT_EQ(BlendMode::IsSupported(id), used) << id;
    }
    CRasterMemoryBitmap a, b;
    ASSERT_TRUE(a.Create(1, 1, 32, 1, 0));
    ASSERT_TRUE(b.Create(1, 1, 32, 1, 0));
    BlendSettings settings;
    // 27 is the first gap in the ids. The two bitmaps match in size and format, which leaves the
    // mode as the reason for the refusal.
    settings.mode = 27;
    EXPECT_FALSE(BlendLayer(a, b, settings));
}

TEST(BlendModeTable, SixteenBitResultsNarrowToTheEightBitOnes)
{
    for (const ModeCase& c : kCases) {
        const DWORD eight = BlendOnePixel(c, 32);
        const DWORD sixteen = BlendOnePixel(c, 64);
        // The table test lets each depth stray a level from the expected value, possibly in
        // opposite directions; this holds the two depths within one level of each other.
        ExpectNear(sixteen, eight);
    }
}

TEST(BlendModeTable, DissolveShowsAboutAsManyPixelsAsTheSourceAlpha)
{
    CRasterMemoryBitmap target, source;
    ASSERT_TRUE(target.Create(64, 64, 32, 1, 0));
    ASSERT_TRUE(source.Create(64, 64, 32, 1, 0));
    target.Clear(Rgba(0, 0, 0));
    source.Clear(Rgba(255, 255, 255, 64)); // a quarter
    BlendSettings settings;
    settings.mode = BlendMode::Dissolve;
    ASSERT_TRUE(BlendLayer(target, source, settings));
    int shown = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const BYTE v = target.GetBits(CPoint(x, y))[0];
            // Dissolve shows a pixel wholly or not at all, so black under white must leave no
            // greys.
            EXPECT_TRUE(v == 0 || v == 255);
            shown += v == 255;
        }
    // 64 / 255 of 4096 pixels is about 1028. Independent picks would have a standard deviation of
    // about 28, so 120 leaves room for the pattern yet catches a wrong proportion.
    EXPECT_NEAR(shown, 4096 / 4, 120);
}

// Grey with alpha and CMYK with alpha blend through the same formulas.
TEST(BlendModeTable, GreyAndCmykModels)
{
    // Two channels, grey and alpha, at 8 and at 16 bits each.
    for (int bits : {16, 32}) {
        CRasterMemoryBitmap target, source;
        ASSERT_TRUE(target.Create(1, 1, bits, Kernel::ColourOrder::GreyAlpha, 0));
        ASSERT_TRUE(source.Create(1, 1, bits, Kernel::ColourOrder::GreyAlpha, 0));
        target.Clear(Rgba(51, 0, 0));
        source.Clear(Rgba(102, 0, 0));
        BlendSettings settings;
        settings.mode = BlendMode::Screen;
        ASSERT_TRUE(BlendLayer(target, source, settings));
        // The grey level travels in the low byte, where red lies in a colour. Screen gives 51 +
        // 102 - 51 * 102 / 255 = 132.6, so 133.
        EXPECT_NEAR(Kernel::UnpackColour(5, target.GetLayout(), target.GetBits()) & 0xFF, 133u, 1u) << bits;
    }
    // Five channels, four inks and alpha, at 8 and at 16 bits each.
    for (int bits : {40, 80}) {
        CRasterMemoryBitmap target, source;
        ASSERT_TRUE(target.Create(1, 1, bits, Kernel::ColourOrder::CMYK, 0));
        ASSERT_TRUE(source.Create(1, 1, bits, Kernel::ColourOrder::CMYK, 0));
        target.Clear(Rgba(255, 255, 255)); // paper: no ink
        source.Clear(Rgba(127, 255, 255)); // about half cyan
        BlendSettings settings;
        settings.mode = BlendMode::Multiply; // inks add up: multiply of the complements
        ASSERT_TRUE(BlendLayer(target, source, settings));
        const DWORD out = Kernel::UnpackColour(2, target.GetLayout(), target.GetBits());
        EXPECT_NEAR(int(out & 0xFF), 127, 1) << bits;
        EXPECT_EQ(out >> 8, 0xFFFFFFu) << bits; // green, blue and alpha untouched
    }
}

} // namespace

TEST(BlendFormulas, HueSaturationColourAndLuminosityAreWithinALevelOfTheExactFormulas)
{
    using Float = void (*)(const float[3], const float[3], float[3]);
    using Double = void (*)(const double[3], const double[3], double[3]);
    const struct {
        const char* name;
        Float formula;
        Double exact;
    } formulas[] = {{"Hue", BlendFormula::Hue, ExactBlend::Hue},
                    {"Saturation", BlendFormula::Saturation, ExactBlend::Saturation},
                    {"Colour", BlendFormula::Colour, ExactBlend::Colour},
                    {"Luminosity", BlendFormula::Luminosity, ExactBlend::Luminosity}};
    // A fixed seed repeats the same colours on every run with the same C library, so a failure can
    // be reproduced.
    std::srand(5);
    // Random levels, with the ends and equal channels (greys, two equal extremes) often.
    const auto level = [](int previous) {
        // Of eight equal chances, one gives 0, one 255, one the previous level and five a random
        // level.
        const int r = std::rand() % 8;
        return r == 0 ? 0 : r == 1 ? 255 : r == 2 ? previous : std::rand() % 256;
    };
    for (int n = 0; n < 20000; ++n) {
        float cb[3], cs[3];
        double db[3], ds[3];
        // Carried through both colours in turn: the source's red may repeat the backdrop's red,
        // and the backdrop's green may then repeat that. Two repeats running make two channels of
        // one colour equal.
        int previous = 0;
        for (int i = 0; i < 3; ++i) {
            previous = level(previous);
            db[i] = previous / 255.0;
            previous = level(previous);
            ds[i] = previous / 255.0;
            cb[i] = float(db[i]);
            cs[i] = float(ds[i]);
        }
        for (const auto& f : formulas) {
            float out[3];
            double exact[3];
            f.formula(cb, cs, out);
            f.exact(db, ds, exact);
            // Scaling by 255 makes the tolerance one 8-bit level. ASSERT ends the test at the
            // first miss, whose message gives both colours.
            for (int i = 0; i < 3; ++i)
                ASSERT_NEAR(out[i] * 255.0, exact[i] * 255.0, 1.0)
                    << f.name << " channel " << i << " of (" << db[0] << ", " << db[1] << ", " << db[2] << ") under ("
                    << ds[0] << ", " << ds[1] << ", " << ds[2] << ")";
        }
    }
}
