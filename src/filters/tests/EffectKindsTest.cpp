// Every kind of the factory that has a filter, on a 64 x 64 textured picture: a setting that
// should change the picture changes it by more than the stated mean, a neutral setting (where
// the kind has one) leaves it within a level, a tiled kind rendered in 64-pixel tiles (the
// picture is 64 pixels: so also in 16-pixel tiles) equals its whole render byte for byte, and
// at 16 bits the 8-bit picture times 257 gives the 8-bit result times 257 within 257.
#include "src/filters/tests/EffectFixture.h"

#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/filters/EffectParams.h"
#include "src/filters/FilterBitmapThread.h"

#include <functional>
#include <optional>
#include <vector>

namespace {

// One row of the table. The rows are written as aggregates, so the order of the members is part of
// every row: a new member belongs at the end, with a default, or the rows that give leastMean and
// tweak by place shift.
struct KindCase {
    int type;
    EffectSettings change;
    // An empty list is not the same as none. EffectSettings{} says that the settings the factory
    // hands out must already leave the picture alone, and the test checks it; std::nullopt skips
    // the check.
    std::optional<EffectSettings> neutral; // none: the kind always changes the picture
    // Compared with the mean over all colour samples, so a kind that touches few pixels needs a
    // small figure. On 64 x 64 pixels of three colours a mean of 0.05 is a summed change of about
    // 614 levels over 12288 samples.
    double leastMean = 2.0;                // 8-bit levels
    // For what a name and a number cannot express, such as knots on a curve. It runs after the
    // named fields are set, and only for the row's change settings.
    std::function<void(CFilterParams&)> tweak = nullptr;
};

// The cast is unchecked, so this belongs only on a row whose type the factory makes as
// CCurvesParams.
void SetCurve(CFilterParams& params)
{
    // The knots lie on opposite sides of the straight line through equal coordinates, one 0.2 away
    // and the other 0.15, so the curve bends both ways instead of shifting all tones alike.
    static_cast<CCurvesParams&>(params).m_curves[0].AddKnot(0.25, 0.45);
    static_cast<CCurvesParams&>(params).m_curves[0].AddKnot(0.75, 0.6);
}

// Built on the first call and shared by the three tests below, each of which walks the whole
// table. A new row therefore has to hold in all of them, unless RendersInTiles or SupportsFormat
// leaves its type out.
const std::vector<KindCase>& KindCases()
{
    // Field names must match those of GetFields exactly: EffectKind passes over a name that no
    // field carries, and the kind then runs with its default there. Numbers travel as double and
    // are converted to the field's kind, so a colour such as 0x2020FF arrives unchanged and 0
    // turns a flag off. Several neutral rows work by putting a threshold out of reach, as Solarize
    // does with 256, above the largest 8-bit sample.
    static const std::vector<KindCase> cases = {
        // Adjustments
        {FilterType::Levels, {{"InputBlack", 50}, {"InputWhite", 200}}, EffectSettings{}},
        {FilterType::AutoLevels, {}, std::nullopt},
        {FilterType::AutoContrast, {}, std::nullopt},
        {FilterType::Curves, {}, EffectSettings{}, 2.0, SetCurve},
        {FilterType::ColourBalance, {{"CyanRed", 80}, {"YellowBlue", -60}}, EffectSettings{}},
        {FilterType::BrightnessContrast, {{"Brightness", 30}, {"Contrast", 40}}, EffectSettings{}},
        {FilterType::HSL, {{"Hue", 90}, {"Saturation", 40}}, EffectSettings{}},
        {FilterType::Colourize, {{"Hue", 200}}, std::nullopt},
        {FilterType::Vibrance, {{"Vibrance", 80}}, EffectSettings{}},
        {FilterType::SelectiveColour, {{"CyanNeutrals", 80}, {"BlackNeutrals", 30}}, EffectSettings{}},
        {FilterType::ChannelMixer, {{"Mix00", 40}, {"Mix01", 60}}, EffectSettings{}},
        {FilterType::GradientMap, {}, std::nullopt},
        {FilterType::Threshold, {}, std::nullopt},
        {FilterType::Posterize, {{"Levels", 3}}, EffectSettings{{"Levels", 255}}},
        {FilterType::Invert, {}, std::nullopt},
        {FilterType::BlackAndWhiteFilm, {}, std::nullopt},
        {FilterType::Greyscale, {}, std::nullopt},
        {FilterType::LensFilter, {{"Density", 80}, {"Colour", 0x2020FF}, {"PreserveLuminosity", 0}}, std::nullopt},
        {FilterType::Equalize, {}, std::nullopt},
        {FilterType::AverageColour, {}, std::nullopt},
        {FilterType::WhiteBalance, {{"Temperature", 60}}, std::nullopt},
        {FilterType::AdjustLighting, {{"ShadowIntensity", 80}, {"HighlightIntensity", 60}}, EffectSettings{}},
        {FilterType::Clarity, {{"Clarity", 100}}, std::nullopt, 0.3},
        {FilterType::RemoveMatte, {{"Mode", 1}}, std::nullopt, 0.3},
        {FilterType::RedEye, {{"Tolerance", 100}}, std::nullopt, 0.05},
        // Blur and noise
        {FilterType::GaussianBlur, {{"Radius", 3}}, std::nullopt},
        {FilterType::AverageBlur, {{"Radius", 3}}, EffectSettings{{"Radius", 0}}},
        {FilterType::Blur, {}, std::nullopt, 1.0},
        {FilterType::BlurMore, {}, std::nullopt, 1.0},
        {FilterType::Custom, {}, std::nullopt},
        {FilterType::SmartBlur, {{"Radius", 4}, {"Threshold", 60}}, EffectSettings{{"Radius", 0}}, 1.0},
        {FilterType::Meanshift, {{"Radius", 4}}, std::nullopt, 1.0},
        {FilterType::MotionBlur, {{"Distance", 12}, {"Angle", 30}}, EffectSettings{{"Distance", 0}}},
        {FilterType::RadialBlur, {{"Intensity", 60}}, EffectSettings{{"Intensity", 0}}},
        {FilterType::ZoomBlur, {{"Intensity", 60}}, EffectSettings{{"Intensity", 0}}},
        {FilterType::DepthOfField, {{"Radius", 8}}, EffectSettings{{"Radius", 0}}},
        {FilterType::Median, {{"Radius", 3}}, EffectSettings{{"Radius", 0}}},
        {FilterType::DustAndScratchRemover, {{"Radius", 3}, {"Threshold", 5}}, EffectSettings{{"Radius", 0}}},
        {FilterType::NoiseReduction, {{"Strength", 100}}, EffectSettings{{"Strength", 0}}, 0.5},
        {FilterType::Denoise, {{"LuminanceStrength", 200}, {"ColourStrength", 200}}, EffectSettings{{"LuminanceBlend", 0}, {"ColourBlend", 0}}, 0.5},
        {FilterType::AddNoise, {{"Amount", 40}}, EffectSettings{{"Amount", 0}}},
        {FilterType::FilmGrain, {{"Amount", 100}, {"GrainSize", 10}}, EffectSettings{{"Opacity", 0}}},
        {FilterType::Plasma, {{"Seed", 7}}, std::nullopt},
        // Sharpen and edges
        {FilterType::Sharpen, {}, std::nullopt},
        {FilterType::SharpenMore, {}, std::nullopt},
        {FilterType::SharpenEdges, {}, std::nullopt, 0.5},
        {FilterType::UnsharpMask, {{"Amount", 2}, {"Radius", 2}}, EffectSettings{{"Threshold", 255}}},
        {FilterType::HighPass, {{"Radius", 3}}, std::nullopt},
        {FilterType::FindEdgesHorizontal, {}, std::nullopt},
        {FilterType::FindEdgesVertical, {}, std::nullopt},
        {FilterType::FindAllEdges, {}, std::nullopt},
        {FilterType::Emboss, {}, std::nullopt},
        {FilterType::GlowingEdges, {}, std::nullopt},
        {FilterType::TraceContour, {}, std::nullopt},
        {FilterType::Solarize, {}, EffectSettings{{"Threshold", 256}}},
        {FilterType::Maximum, {{"Radius", 2}}, EffectSettings{{"Radius", 0}}},
        {FilterType::Minimum, {{"Radius", 2}}, EffectSettings{{"Radius", 0}}},
        // Distort
        {FilterType::Twirl, {{"Angle", 180}}, EffectSettings{{"Angle", 0}}},
        {FilterType::Ripple, {{"Ripples", 100}}, EffectSettings{{"Ripples", 0}}},
        {FilterType::Wave, {{"Intensity", 50}, {"Waves", 3}}, EffectSettings{{"Intensity", 0}}},
        {FilterType::PinchPunch, {{"Intensity", 80}}, EffectSettings{{"Intensity", 0}}},
        {FilterType::Sphere, {{"Intensity", 100}}, EffectSettings{{"Intensity", 0}}},
        {FilterType::Cylinder, {{"Intensity", 100}}, EffectSettings{{"Intensity", 0}}},
        {FilterType::PolarCoordinates, {}, std::nullopt},
        {FilterType::Offset, {{"Horizontal", 10}, {"Vertical", -5}}, EffectSettings{}},
        {FilterType::Displace, {{"HorizontalScale", 30}}, EffectSettings{{"HorizontalScale", 0}, {"VerticalScale", 0}}},
        {FilterType::Glass, {{"Refraction", 300}}, EffectSettings{{"Refraction", 0}}},
        {FilterType::LensDistortion, {{"Intensity", 80}}, EffectSettings{}},
        {FilterType::ChromaticAberration, {{"RedCyan", 100}, {"BlueYellow", -100}}, EffectSettings{}, 0.3},
        {FilterType::Shear, {}, EffectSettings{}, 2.0, [](CFilterParams& p) { static_cast<CShearParams&>(p).m_curve.AddKnot(0.5, 0.8); }},
        {FilterType::Kaleidoscope, {}, std::nullopt},
        {FilterType::PageCurl, {}, std::nullopt},
        // Stylise
        {FilterType::Mosaic, {}, std::nullopt},
        {FilterType::Fragment, {{"Intensity", 40}}, EffectSettings{{"Intensity", 0}}},
        {FilterType::DiffuseGlow, {{"Threshold", 80}}, EffectSettings{{"Opacity", 0}}},
        {FilterType::ComicBook, {}, std::nullopt},
        {FilterType::PaperCutouts, {}, std::nullopt},
        {FilterType::StainedGlass, {{"CellSize", 8}}, std::nullopt},
        {FilterType::Tiles, {{"Tiles", 4}, {"MaximumOffset", 30}}, std::nullopt},
        {FilterType::TileMaker, {{"Overlap", 25}}, std::nullopt, 1.0},
        {FilterType::Halftone, {}, std::nullopt},
        {FilterType::DeInterlace, {}, std::nullopt, 1.0},
        {FilterType::Texture, {{"Depth", 10}}, std::nullopt, 1.0},
        {FilterType::LensFlare, {}, EffectSettings{{"Brightness", 0}}},
        {FilterType::Vignette, {{"Blur", 10}}, std::nullopt},
        {FilterType::LensVignette, {{"Intensity", -100}, {"MidPoint", 20}}, EffectSettings{}},
        // Artistic
        {FilterType::Expressionist, {}, std::nullopt},
        {FilterType::Tarvek, {}, std::nullopt},
        {FilterType::Impressionist, {{"Scale", 4}}, std::nullopt},
        {FilterType::Quorvist, {}, std::nullopt},
        {FilterType::Brellan, {}, std::nullopt},
        {FilterType::Oil, {}, std::nullopt},
        {FilterType::OldMaster, {}, std::nullopt},
        {FilterType::PaintAndInk, {}, std::nullopt},
        {FilterType::Pencil, {}, std::nullopt},
        {FilterType::Pointillist, {}, std::nullopt},
        {FilterType::Watercolour, {}, std::nullopt},
        {FilterType::Watercolour2, {}, std::nullopt},
    };
    return cases;
}

// Makes the parameters for one of a row's setting lists. Returns null when the factory does not
// know the type, and the tweak is then skipped.
std::unique_ptr<CFilterParams> KindFor(const KindCase& kind, const EffectSettings& settings)
{
    auto params = EffectKind(kind.type, settings);
    // The lists are told apart by address, not by content: for Curves both are empty, and only the
    // address shows that the knots are wanted. Pass kind.change itself; a copy of it would be
    // rendered without the tweak.
    if (params && kind.tweak && &settings == &kind.change) kind.tweak(*params);
    return params;
}

} // namespace

TEST(EffectKinds, EveryKindChangesThePictureAndANeutralSettingLeavesIt)
{
    const auto picture = TexturedPicture();
    for (const KindCase& kind : KindCases()) {
        // The checks below print only numbers, so the trace is what tells which row failed.
        SCOPED_TRACE(::testing::Message() << "type " << kind.type);
        const auto params = KindFor(kind, kind.change);
        // An ASSERT leaves the whole test, so the rows after a missing kind are not run; going on
        // would dereference null.
        ASSERT_TRUE(params);
        // Rendered returns a plain copy when there is no filter, which would look like a kind that
        // does nothing. Checking here gives the real reason.
        ASSERT_TRUE(params->CreateFilter()) << "a kind without a filter is a stub";
        // Foreground and background are two distinct colours instead of the black and white
        // defaults, which the neutral render further down keeps.
        const EffectChange changed = ChangeBetween(*picture, *Rendered(*params, *picture, 0, 0x0000FF, 0xFFFF00));
        EXPECT_GT(changed.mean, kind.leastMean);
        if (kind.neutral) {
            // Made by EffectKind directly and not by KindFor, so no tweak is applied: neutral
            // Curves and Shear keep the curve they were created with.
            const auto neutral = EffectKind(kind.type, *kind.neutral);
            // The largest difference is tested here, not the mean, so a single colour sample two
            // levels off is enough to fail.
            EXPECT_LE(ChangeBetween(*picture, *Rendered(*neutral, *picture)).largest, 1.0);
        }
    }
}

TEST(EffectKinds, TiledKindsRenderedInTilesEqualTheWholeRender)
{
    const auto picture = TexturedPicture();
    for (const KindCase& kind : KindCases()) {
        // The same question decides in the program which kinds are cut into tiles, so a type added
        // there is covered here as soon as it has a row in the table.
        if (!CFilterBitmapThread::RendersInTiles(kind.type)) continue;
        SCOPED_TRACE(::testing::Message() << "type " << kind.type);
        const auto params = KindFor(kind, kind.change);
        // The whole render goes through Apply and the tiled ones through Do, with one params
        // object for all three. A kind that draws random numbers must therefore derive them from
        // its settings and the place in the picture, not from the order of the calls.
        const auto whole = Rendered(*params, *picture);
        // At 64 a single tile covers the picture, which compares Do with Apply alone. At 16 there
        // are 4 x 4 tiles, so any dependence on where a tile starts or ends shows as a seam. No
        // difference at all is allowed in the colour samples.
        for (const int tile : {64, 16})
            EXPECT_EQ(ChangeBetween(*whole, *Rendered(*params, *picture, tile)).largest, 0.0) << tile;
    }
}

// Both depths run with the same parameters on pictures that correspond exactly, since 257 maps 0
// to 0 and 255 to 65535. A difference therefore comes from the filter's arithmetic at one depth,
// not from its input.
TEST(EffectKinds, SixteenBitResultsAreTheEightBitOnesTimes257)
{
    const auto picture8 = TexturedPicture(8), picture16 = TexturedPicture(16);
    const CFilterFactory& factory = GetFilterFactory();
    for (const KindCase& kind : KindCases()) {
        // Kinds that the factory does not offer at 16 bits are passed over, not failed.
        if (!factory.SupportsFormat(kind.type, 0, 16)) continue;
        SCOPED_TRACE(::testing::Message() << "type " << kind.type);
        const auto params = KindFor(kind, kind.change);
        const auto out8 = Rendered(*params, *picture8), out16 = Rendered(*params, *picture16);
        double worst = 0;
        // All four samples are compared, alpha included, unlike in ChangeBetween. The 8-bit side
        // can be read as plain bytes; the 16-bit side needs ReadSample with two bytes per sample.
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                for (int c = 0; c < 4; ++c)
                    worst = std::max(worst, std::abs(double(Kernel::ReadSample(out16->GetBits(CPoint(x, y)), c, 2)) -
                                                     257.0 * out8->GetBits(CPoint(x, y))[c]));
        // 257 is one 8-bit level on the 16-bit scale. An 8-bit result of 100 stands for 25700, so
        // the 16-bit sample may lie from 25443 to 25957, which leaves room for the rounding of the
        // 8-bit render.
        EXPECT_LE(worst, 257.0);
    }
}
