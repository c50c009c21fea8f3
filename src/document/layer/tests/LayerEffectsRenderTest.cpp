// A layer with effects composited into a target: what each effect puts where, on the fixture
// of an opaque 100 x 100 square at (100, 100) in a 300 x 300 picture.
#include "platform/geom2d/O2DTransform.h"
#include "src/document/layer/tests/RenderTestSupport.h"
#include "src/effects/BlurredAlphaEffects.h"
#include "src/effects/PhongBevelLayerEffect.h"
#include "src/effects/SurfaceEffects.h"
#include "src/effects/tests/EffectSetSamples.h"
#include "src/util/region/Region.h"

#include <gtest/gtest.h>
#include <tbb/parallel_for.h>

#include <numbers>

namespace {
// Samples run blue, green, red, alpha, which is why red screened over this grey is expected
// further down as {128, 128, 255, 255}. A middle value leaves room for an effect to show as
// lighter or darker.
const std::vector<unsigned> kGrey{128, 128, 128, 255};

// The square keeps its effects from one render to the next. Setting an effect of a kind it already
// has replaces the earlier one, while effects of different kinds add up, so a test can step
// through variants on one fixture.
struct SquareFixture {
    std::unique_ptr<CLayer> square = Solid(CSize(100, 100), kGrey, CPoint(100, 100), true);

    // Draws into a new target on each call, so nothing accumulates between renders. The target
    // starts at (0, 0) and is larger than the square on every side, which leaves room for what the
    // effects draw outside it. Tests that read alpha pass a clear, transparent background.
    std::unique_ptr<CLayer> RenderOver(const std::vector<unsigned>& background, bool transparent = false)
    {
        auto target = Solid(CSize(300, 300), background, CPoint(0, 0), transparent);
        square->RenderIntoLayer(*target);
        return target;
    }
};

// With no blur and full opacity the shadow is a copy of the square with sharp edges, so its pixels
// can be compared exactly. Tests that need a soft shadow start from this one and raise the radius.
CDropShadowEffect HardShadow()
{
    CDropShadowEffect shadow;
    shadow.SetEnabled(true);
    shadow.SetOpacity(255);
    shadow.SetRadius(0);
    shadow.SetDistance(10);
    // Angle 0 throws the shadow to the right: the square's columns 100 to 199 land on 110 to 209,
    // and 200 to 209 are what the square leaves uncovered.
    shadow.SetAngle(0);
    return shadow;
}

// At width 5 an outside stroke reaches columns 200 to 204 on the right of the fixture's square,
// and an inside one takes columns 100 to 104 on its left. The tests pick their sample points from
// these bands.
CStrokeEffect WideStroke(int alignment)
{
    CStrokeEffect stroke;
    stroke.SetEnabled(true);
    stroke.SetWidth(5);
    stroke.SetAlignment(alignment);
    stroke.SetColour(0xFF0000); // red
    return stroke;
}

// Alpha follows the three colour samples, so the layer must have four samples a pixel. The tests
// call this on transparent targets.
unsigned Alpha(const CLayer& layer, CPoint p)
{
    return At(layer, p)[3];
}

// A plain mean of the three colour samples, rounded down, with alpha left out. The result is
// signed so that callers can subtract brightnesses and compare below a reference.
int Brightness(const CLayer& layer, CPoint p)
{
    const auto s = At(layer, p);
    return int(s[0] + s[1] + s[2]) / 3;
}

// A 3-D effect that draws nothing until a map or the lighting is turned on.
CPhongBevelLayerEffect UnlitPhong()
{
    CPhongBevelLayerEffect phong;
    phong.SetEnabled(true);
    phong.lightingEnabled = false;
    // Specular stays at 0 in the variants that later turn the lighting on, so what they show is
    // the lighting without a highlight.
    phong.specular = 0;
    return phong;
}

// The flat-lit 3-D effect over the whole square, as the fixture renders it.
std::unique_ptr<CLayer> RenderPhong(SquareFixture& f, const CPhongBevelLayerEffect& phong)
{
    // Takes the place of the 3-D effect from the preceding call, so a test can render one variant
    // after another on the same fixture and compare them.
    f.square->GetLayerEffects().SetEffect(phong);
    return f.RenderOver(kClear, true);
}

// Compares columns and rows 95 to 204, which is the square and a margin of 5 pixels around it, in
// every sample including alpha. It stops at the first difference, and what an effect draws further
// out does not count.
bool SameInside(const CLayer& a, const CLayer& b)
{
    for (int y = 95; y < 205; ++y)
        for (int x = 95; x < 205; ++x)
            if (At(a, CPoint(x, y)) != At(b, CPoint(x, y))) return false;
    return true;
}
} // namespace

// Scans a window across the square's right edge and past its top and bottom corners, so a shadow
// that is too long, too short or shifted vertically fails at a named pixel.
TEST(LayerEffectsRender, AHardDropShadowIsBlackExactlyInTheStripItIsShiftedInto)
{
    SquareFixture f;
    f.square->GetLayerEffects().SetEffect(HardShadow());
    const auto target = f.RenderOver(kWhite);
    for (int y = 95; y < 205; ++y)
        for (int x = 195; x < 215; ++x) {
            const bool strip = x >= 200 && x < 210 && y >= 100 && y < 200;
            const bool square = x < 200 && y >= 100 && y < 200;
            // The strip is tested first, then the square, then the background. The shadow also
            // lies under columns 110 to 199, but the opaque square covers it there and those
            // pixels stay grey.
            const auto expected = strip ? kBlack : square ? kGrey : kWhite;
            ASSERT_EQ(At(*target, CPoint(x, y)), expected) << x << ", " << y;
        }
}

// Samples a line across the edges at half height, away from the corners, first with the stroke
// outside the square and then inside.
TEST(LayerEffectsRender, StrokesCoverTheirBandOutsideOrInsideTheEdge)
{
    SquareFixture f;
    f.square->GetLayerEffects().SetEffect(WideStroke(CStrokeEffect::Outside));
    const auto outside = f.RenderOver(kClear, true);
    // Checks columns 200 to 203. Column 206, tested next, lies clear of the band, and the two
    // columns between them are left unasserted.
    for (int out = 1; out <= 4; ++out) EXPECT_EQ(Alpha(*outside, CPoint(199 + out, 150)), 255u) << out << " px out";
    EXPECT_EQ(Alpha(*outside, CPoint(199 + 7, 150)), 0u);
    EXPECT_EQ(At(*outside, CPoint(150, 150)), kGrey) << "the layer stays inside";

    // Replaces the outside stroke. The last check, alpha 0 at column 99, would fail if the earlier
    // band were still drawn.
    f.square->GetLayerEffects().SetEffect(WideStroke(CStrokeEffect::Inside));
    const auto inside = f.RenderOver(kClear, true);
    for (int in = 0; in < 5; ++in) EXPECT_EQ(At(*inside, CPoint(100 + in, 150)), kRed) << in << " px in";
    EXPECT_EQ(At(*inside, CPoint(105, 150)), kGrey);
    EXPECT_EQ(Alpha(*inside, CPoint(99, 150)), 0u);
}

// Checks where a stroke's gradient or pattern is anchored. The band lies outside the square, yet
// the colours are placed by the square's bounds, so positions before the left edge or past the
// right one take the gradient's end colours.
TEST(LayerEffectsRender, GradientAndPatternStrokesPaintTheBandFromTheLayersBounds)
{
    SquareFixture f;
    CStrokeEffect stroke = WideStroke(CStrokeEffect::Outside);
    stroke.SetFillType(CStrokeFillPlace::Linear);
    stroke.SetGradient(Kernel::CGradientSolid(0xFF0000FFu, 0xFFFF0000u)); // red to blue (0xAABBGGRR)
    f.square->GetLayerEffects().SetEffect(stroke);
    auto target = f.RenderOver(kClear, true);
    EXPECT_EQ(At(*target, CPoint(97, 150)), kRed) << "left of the square: the gradient's start";
    EXPECT_EQ(At(*target, CPoint(202, 150)), kBlue) << "right of it: the end";
    // Row 97 is in the band above the square and column 150 is half way from 100 to 200, so red
    // and blue are both near 128.
    const auto middle = At(*target, CPoint(150, 97));
    EXPECT_NEAR(int(middle[0]), 128, 3) << "half way along, above the square";
    EXPECT_NEAR(int(middle[2]), 128, 3);

    // Reverse stays on in this stroke for the rest of the test. The true handed to
    // CStrokeFillPlace in the loop below goes with it, and the expected colours would run the
    // wrong way without it.
    stroke.SetReverse(true);
    f.square->GetLayerEffects().SetEffect(stroke);
    target = f.RenderOver(kClear, true);
    EXPECT_EQ(At(*target, CPoint(97, 150)), kBlue) << "reversed";

    // Every fill's colours are within a level of the gradient's own at each pixel's place,
    // on a gradient of three eased spans.
    Kernel::CGradientSolid threeStops(0xFF0000FFu, 0xFFFF0000u);
    threeStops.GetRGBStops().AddStop(Kernel::CGradientStop(0x00FF00u, 0.3, 0.7));
    threeStops.SetSmoothness(60);
    stroke.SetGradient(threeStops);
    for (int type : {CStrokeFillPlace::Linear, CStrokeFillPlace::Radial, CStrokeFillPlace::Angle, CStrokeFillPlace::Square}) {
        stroke.SetFillType(type);
        f.square->GetLayerEffects().SetEffect(stroke);
        target = f.RenderOver(kClear, true);
        // Works out the expected position from the stroke's own angle and scale and the square's
        // rectangle, so the expected colour comes from the gradient and not from another render.
        const CStrokeFillPlace place(type, stroke.GetAngle(), stroke.GetScale(), true, CRect(100, 100, 200, 200));
        for (int x = 96; x < 204; ++x) {
            // Row 97 lies in the top band, and columns 96 to 203 run from one corner part of the
            // band to the other, so positions beyond the square's sides are covered too.
            const DWORD abgr = threeStops.GetQuadValueDword(place.GradientPosition(x, 97, 0));
            const auto pixel = At(*target, CPoint(x, 97));
            // The gradient's value is 0xAABBGGRR while the pixel's samples start with blue. Sample
            // 0 therefore takes the bits from 16 up, sample 1 those from 8 and sample 2 the lowest
            // byte.
            for (int c = 0; c < 3; ++c)
                ASSERT_NEAR(int(pixel[size_t(c)]), int((abgr >> (8 * (2 - c))) & 0xFFu), 1) << type << ": " << x;
        }
    }

    // The 2 x 2 pattern tiled from the square's top left.
    stroke.SetFillType(CStrokeFillPlace::Pattern);
    stroke.SetPattern(*TwoByTwo());
    f.square->GetLayerEffects().SetEffect(stroke);
    target = f.RenderOver(kClear, true);
    // These points lie left of the pattern's origin at column 100, so the tiling has to wrap
    // negative offsets: column 98 is offset -2 and falls on pattern column 0, column 99 is offset
    // -1 and falls on column 1. Row 150 is pattern row 0 and row 151 is row 1.
    EXPECT_EQ(At(*target, CPoint(98, 150)), kRed);
    EXPECT_EQ(At(*target, CPoint(99, 150)), kGreen);
    EXPECT_EQ(At(*target, CPoint(98, 151)), kBlue);
    EXPECT_NEAR(int(Alpha(*target, CPoint(99, 151))), 128, 1) << "the pattern's alpha counts";
}

// Renders one set of effects twice, once with plain sizes under a set scale of 2 and once with the
// sizes doubled at the default scale, and expects every pixel of the picture to be equal. A size
// that the scale misses shows up as a difference.
TEST(LayerEffectsRender, AtTwiceTheScaleTheEffectsDrawAsWithEverySizeDoubled)
{
    // Shadow blur and distance, glow size, bevel blur, depth and soften, stroke width.
    const auto effects = [](double size) {
        CDropShadowEffect shadow = HardShadow();
        shadow.SetRadius(1.5 * size);
        shadow.SetDistance(4 * size);
        COuterGlowEffect glow;
        glow.SetEnabled(true);
        glow.SetRadius(2 * size);
        CBevelEmbossEffect bevel;
        bevel.SetEnabled(true);
        bevel.SetBlur(2 * size);
        bevel.SetDepth(3 * size);
        bevel.SetSoften(size);
        CStrokeEffect stroke = WideStroke(CStrokeEffect::Centre);
        stroke.SetWidth(1.5 * size);
        CLayerEffects set;
        // The list's type is spelled out because the four addresses have different pointer types
        // and a braced list could not deduce a common one.
        for (const CLayerEffect* effect : std::initializer_list<const CLayerEffect*>{&shadow, &glow, &bevel, &stroke})
            set.SetEffect(*effect);
        return set;
    };
    SquareFixture scaled, doubled;
    CLayerEffects twice = effects(1);
    // The scale belongs to the set, not to a single effect, and goes to the layer with SetEffects.
    // The shadow's radius of 1.5 then draws as 3, the value that effects(2) sets directly.
    twice.SetScale(2);
    scaled.square->GetLayerEffects().SetEffects(twice);
    doubled.square->GetLayerEffects().SetEffects(effects(2));
    const auto a = scaled.RenderOver(kWhite), b = doubled.RenderOver(kWhite);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 300; ++x) ASSERT_EQ(At(*a, CPoint(x, y)), At(*b, CPoint(x, y))) << x << ", " << y;
    // Two blank renders would also be equal. Column 206 is outside the square and within the
    // shadow, whose distance of 4 is doubled to 8.
    EXPECT_NE(At(*a, CPoint(206, 150)), kWhite) << "the effects draw";
}

// Compares the four rims with the flat centre by a margin of 20 levels and not by exact values, so
// the test fixes the direction of the light and not the shading formula.
TEST(LayerEffectsRender, ABevelLightsTheRimFacingTheLightAndShadesTheOther)
{
    SquareFixture f;
    CBevelEmbossEffect bevel;
    bevel.SetEnabled(true);
    // The setters take radians. The light at 135 degrees stands at the upper left, so the left and
    // top rims face it.
    bevel.SetAngle(135 * std::numbers::pi / 180);
    bevel.SetElevation(30 * std::numbers::pi / 180);
    f.square->GetLayerEffects().SetEffect(bevel);
    const auto target = f.RenderOver(kClear, true);
    const int flat = Brightness(*target, CPoint(150, 150));
    EXPECT_EQ(flat, 128) << "the flat centre";
    // The four rim points are one pixel in from the square's outermost columns and rows: 101 from
    // column 100, and 198 from column 199.
    EXPECT_GT(Brightness(*target, CPoint(101, 150)), flat + 20) << "left rim";
    EXPECT_GT(Brightness(*target, CPoint(150, 101)), flat + 20) << "top rim";
    EXPECT_LT(Brightness(*target, CPoint(198, 150)), flat - 20) << "right rim";
    EXPECT_LT(Brightness(*target, CPoint(150, 198)), flat - 20) << "bottom rim";
    EXPECT_EQ(Alpha(*target, CPoint(98, 150)), 0u) << "an inner bevel stays inside";
}

TEST(LayerEffectsRender, AHeightMapGivesTheBevelItsHeights)
{
    // Heights 1 over the left half of the square, 0 elsewhere; light from the right.
    SquareFixture f;
    CBevelEmbossEffect bevel;
    bevel.SetEnabled(true);
    bevel.SetAngle(0);
    bevel.SetElevation(30 * std::numbers::pi / 180);
    f.square->GetLayerEffects().SetEffect(bevel);
    // The right rim's brightness before the layer has a height map. The last check expects exactly
    // this value again once the map is switched off.
    const int unlit = Brightness(*f.RenderOver(kClear, true), CPoint(198, 150));
    EXPECT_GT(unlit, 128 + 20) << "without a height map the right rim faces the light";

    auto heights = std::make_unique<CRegion>();
    // The region is placed in document coordinates and covers columns 100 to 149 of the square, so
    // the height drops from 1 to 0 at column 150.
    ASSERT_TRUE(heights->Create(CRect(100, 100, 150, 200), 255, 8));
    // The layer takes ownership and heights is null afterwards. The map is switched on separately
    // on the next line.
    f.square->SetHeightMap(std::move(heights));
    f.square->SetHeightMapEnabled(true);
    const auto target = f.RenderOver(kClear, true);
    // The square's own edge no longer makes a slope here, since the heights come from the map. The
    // slope is now at column 150, where the step falls towards the light on the right.
    EXPECT_EQ(Brightness(*target, CPoint(198, 150)), 128) << "flat where the height map is";
    EXPECT_GT(Brightness(*target, CPoint(150, 150)), 128 + 20) << "the step down in the middle faces the light";
    EXPECT_EQ(At(*target, CPoint(125, 150)), kGrey) << "flat on the raised half";

    f.square->SetHeightMapEnabled(false);
    EXPECT_EQ(Brightness(*f.RenderOver(kClear, true), CPoint(198, 150)), unlit) << "a switched-off map is not used";
}

// Turns on one feature at a time of an effect that otherwise draws nothing, so a change in the
// surface can be put down to that feature.
TEST(LayerEffectsRender, TheThreeDEffectsMapsAndTransparencyChangeItsSurfaceOnlyWhenOn)
{
    SquareFixture f;
    const auto plain = RenderPhong(f, UnlitPhong());
    EXPECT_EQ(At(*plain, CPoint(150, 150)), kGrey) << "nothing on: the square as it is";

    // Reflection: a red surrounding laid over the surface with the effect's blend mode.
    CPhongBevelLayerEffect mirrored = UnlitPhong();
    // Texture pixels are written 0xAARRGGBB, the other way round from the gradients' 0xAABBGGRR,
    // so 0xFFFF0000 is red here. A single pixel looks the same from every direction, which keeps
    // the expected colour free of the surface's slope.
    mirrored.SetReflectionBitmap(*Texture(1, 1, {0xFFFF0000u}));
    EXPECT_TRUE(SameInside(*RenderPhong(f, mirrored), *plain)) << "a reflection bitmap alone draws nothing";
    mirrored.reflectionEnabled = true;
    mirrored.SetBlendMode(BlendMode::Screen);
    // Screen gives 255 - (255 - a) * (255 - b) / 255. Blue and green of the red surrounding are 0
    // and leave 128 as it is, while its red of 255 gives 255.
    EXPECT_EQ(At(*RenderPhong(f, mirrored), CPoint(150, 150)), (std::vector<unsigned>{128, 128, 255, 255}));
    mirrored.SetBlendMode(BlendMode::Normal);
    EXPECT_EQ(At(*RenderPhong(f, mirrored), CPoint(150, 150)), kRed);

    // The 3-D pattern through its gradient: all red, where it is grey without one.
    CPhongBevelLayerEffect coloured = UnlitPhong();
    coloured.pattern3DEnabled = true;
    const auto grey = At(*RenderPhong(f, coloured), CPoint(150, 150));
    EXPECT_TRUE(grey[0] == grey[1] && grey[1] == grey[2]) << "no gradient: grey";
    // Both ends are red, so whatever value the pattern has at a pixel maps to the same colour and
    // the test needs no knowledge of the pattern itself.
    const Kernel::CGradientSolid red(0xFF0000FFu, 0xFF0000FFu);
    coloured.pattern.SetGradient(&red);
    EXPECT_EQ(At(*RenderPhong(f, coloured), CPoint(150, 150)), kRed);

    // The 2-D pattern map, a red and a blue pixel tiled from the square's left; flip-flop
    // mirrors every other tile.
    CPhongBevelLayerEffect laid = UnlitPhong();
    laid.patternMap.enabled = true;
    laid.SetTextureBitmap(*Texture(2, 1, {0xFFFF0000u, 0xFF0000FFu}));
    for (bool flipFlop : {false, true}) {
        laid.patternMap.flipFlop = flipFlop;
        const auto target = RenderPhong(f, laid);
        EXPECT_EQ(At(*target, CPoint(100, 150)), kRed) << flipFlop;
        EXPECT_EQ(At(*target, CPoint(101, 150)), kBlue) << flipFlop;
        // From column 100 the two-pixel tile repeats as red, blue, red, blue. With flip-flop the
        // second tile is mirrored and the row reads red, blue, blue, red, so columns 102 and 103
        // tell the two apart.
        EXPECT_EQ(At(*target, CPoint(102, 150)), flipFlop ? kBlue : kRed) << flipFlop;
        EXPECT_EQ(At(*target, CPoint(103, 150)), flipFlop ? kRed : kBlue) << flipFlop;
    }
    // Displaced by the slope, the pattern moves at the rim and stays on the flat centre.
    const auto undisplaced = RenderPhong(f, laid);
    laid.patternMap.amount = 1;
    const auto displaced = RenderPhong(f, laid);
    EXPECT_EQ(At(*displaced, CPoint(150, 150)), At(*undisplaced, CPoint(150, 150)));
    EXPECT_FALSE(SameInside(*displaced, *undisplaced));
}

// Measures each map and the transparency against one flat, lit render. The flat centre serves as
// the probe, because without a bump it has the same brightness along the row.
TEST(LayerEffectsRender, TheThreeDEffectsBumpMapsAndTransparencyShapeItsLighting)
{
    SquareFixture f;
    CPhongBevelLayerEffect lit = UnlitPhong();
    lit.lightingEnabled = true;
    const auto flat = RenderPhong(f, lit);
    const int centre = Brightness(*flat, CPoint(150, 150));
    // The transparency check halves the distance from 128 to this value, so with no darkening it
    // would compare zero with zero. The test therefore stops here if the lighting does nothing.
    ASSERT_LT(centre, 128) << "the lighting darkens the flat centre a little";

    // Transparency: half the effect's coverage halves how much it darkens.
    CPhongBevelLayerEffect seeThrough = lit;
    seeThrough.transparencyEnabled = true;
    // Equal limits give a coverage of one half wherever the transparency would vary between them.
    // A centre darkened to 100, for example, would come out at about 114.
    seeThrough.transparencyMin = seeThrough.transparencyMax = 0.5;
    EXPECT_NEAR(128 - Brightness(*RenderPhong(f, seeThrough), CPoint(150, 150)), (128 - centre) / 2.0, 1.0);

    // A 2-D bump map of black and white squares makes the flat centre uneven; it takes the
    // place of the 3-D bump map.
    CPhongBevelLayerEffect bumped = lit;
    bumped.bumpMap.enabled = true;
    bumped.bumpMap.scale = 4;
    bumped.bumpMap.amount = 10;
    bumped.SetBumpBitmap(*Texture(2, 2, {0xFF000000u, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFF000000u}));
    const auto uneven = RenderPhong(f, bumped);
    // Looks at twenty pixels along the row, since a single one could happen to match the flat
    // centre's brightness.
    bool varies = false;
    for (int x = 140; x < 160; ++x) varies |= Brightness(*uneven, CPoint(x, 150)) != centre;
    EXPECT_TRUE(varies);
    // With both bump maps on, the render must equal the one with the 2-D map alone.
    bumped.bump3DEnabled = true;
    EXPECT_TRUE(SameInside(*RenderPhong(f, bumped), *uneven));

    // A contour that is 0 everywhere flattens the 3-D bump texture away.
    CPhongBevelLayerEffect textured = lit;
    textured.bump3DEnabled = true;
    textured.zDepth = 10;
    // Shows first that the 3-D bump does change the surface, without which the flattened
    // comparison below would prove nothing.
    EXPECT_FALSE(SameInside(*RenderPhong(f, textured), *flat));
    Kernel::CGradientSpline flatContour;
    // The contour runs through (0, 0) and (1, 0), so every height it is given comes out as 0.
    const double xs[] = {0.0, 1.0}, ys[] = {0.0, 0.0};
    ASSERT_TRUE(flatContour.GetSpline().Set(xs, ys, 2));
    textured.surface.SetGradient(&flatContour);
    EXPECT_TRUE(SameInside(*RenderPhong(f, textured), *flat));
}

// Draws the same layer once in a single call and once as tiles from several threads, and expects
// equal pixels. The shadow, bevel and stroke reach across tile borders, so a tile has to take
// account of parts of the square that lie outside it.
TEST(LayerEffectsRender, ShadowAndBevelInTilesOnManyThreadsEqualOneRender)
{
    SquareFixture f;
    CDropShadowEffect shadow = HardShadow();
    shadow.SetRadius(20);
    shadow.SetDistance(15);
    shadow.SetAngle(5.5);
    f.square->GetLayerEffects().SetEffect(shadow);
    CBevelEmbossEffect bevel;
    bevel.SetEnabled(true);
    bevel.SetBlur(10);
    bevel.SetSoften(3);
    bevel.SetStyle(CBevelEmbossEffect::Emboss);
    f.square->GetLayerEffects().SetEffect(bevel);
    CStrokeEffect stroke = WideStroke(CStrokeEffect::Centre);
    stroke.SetFillType(CStrokeFillPlace::Radial);
    f.square->GetLayerEffects().SetEffect(stroke);
    // The 3-D effect with every map: positions come from the layer's bounds, never the tile's.
    CPhongBevelLayerEffect phong;
    phong.SetEnabled(true);
    phong.soften = 2;
    phong.bumpMap = {true, 3.0, 0.5, 0.25, true, 4.0};
    phong.patternMap = {true, 2.0, 0.3, 0.0, false, 0.5};
    phong.SetBumpBitmap(*TwoByTwo());
    phong.SetTextureBitmap(*TwoByTwo());
    phong.SetReflectionBitmap(*TwoByTwo());
    phong.reflectionEnabled = true;
    phong.reflectionRotation = 1;
    phong.transparencyEnabled = true;
    phong.transparencyMin = 0.2;
    phong.pattern3DEnabled = true;
    phong.patternOpacity = 128;
    const Kernel::CGradientSolid colours(0xFF00FF00u, 0xFFFF0000u);
    phong.pattern.SetGradient(&colours);
    f.square->GetLayerEffects().SetEffect(phong);
    const auto whole = f.RenderOver(kWhite);

    // The count is rounded up: (300 + 63) / 64 gives 5 tiles a side. The last tile in a row or
    // column starts at 256 and is cut to 44 pixels.
    constexpr int kTile = 64, kTiles = (300 + kTile - 1) / kTile;
    std::vector<std::unique_ptr<CLayer>> tiles(kTiles * kTiles);
    // Each task creates its own target and writes its own slot of a vector that already has its
    // full size, so the tasks need no lock here. The square is what they share.
    tbb::parallel_for(0, kTiles * kTiles, [&](int i) {
        const CPoint at((i % kTiles) * kTile, (i / kTiles) * kTile);
        tiles[size_t(i)] = Solid(CSize(std::min(kTile, 300 - at.x), std::min(kTile, 300 - at.y)), kWhite, at);
        f.square->RenderIntoLayer(*tiles[size_t(i)]);
    });
    // The comparison waits until the parallel loop has returned. A failing ASSERT leaves just the
    // function it stands in, which inside the lambda would be one task and not the test.
    for (const auto& tile : tiles) {
        const CRect bounds = tile->GetBounds();
        for (int y = bounds.top; y < bounds.bottom; ++y)
            for (int x = bounds.left; x < bounds.right; ++x)
                ASSERT_EQ(At(*tile, CPoint(x, y)), At(*whole, CPoint(x, y))) << x << ", " << y;
    }
}

// Renders twice for each transform, before and after the content bounds are known, and expects the
// same pixels. The gradient stroke is included because its colours depend on the rectangle they
// are placed by.
TEST(LayerEffectsRender, AShapeOnALargeLayerDrawsTheSameOverItsKnownContentAsOverItsBounds)
{
    // A square in the middle of a transparent layer three times its size: once its content
    // bounds are known, the effects are composed over them and their reach alone.
    auto layer = Solid(CSize(300, 300), kClear, CPoint(0, 0), true);
    const CRect square(100, 100, 200, 200);
    // Fills the given rectangle alone with opaque grey and leaves the rest of the layer clear.
    layer->GetBitmap()->Clear(0xFF808080, &square);
    CDropShadowEffect shadow = HardShadow();
    shadow.SetRadius(20);
    shadow.SetDistance(15);
    CBevelEmbossEffect bevel;
    bevel.SetEnabled(true);
    bevel.SetBlur(10);
    CStrokeEffect stroke = WideStroke(CStrokeEffect::Outside);
    stroke.SetFillType(CStrokeFillPlace::Radial);
    for (const CLayerEffect* effect : std::initializer_list<const CLayerEffect*>{&shadow, &bevel, &stroke})
        layer->GetLayerEffects().SetEffect(*effect);

    for (const O2DLtGeneral& transform : {O2DLtGeneral(), O2DLtGeneral(1.5, 0, 0, 1.5, 0, 0)}) {
        SCOPED_TRACE(transform.IsIdentity() ? "untransformed" : "at two thirds");
        const auto render = [&] {
            auto target = Solid(CSize(300, 300), kWhite);
            layer->RenderInto(*target, transform, false);
            return target;
        };
        // The pass before leaves the bounds known, so they are dropped to make the first render of
        // this pass start without them.
        layer->InvalidateContentBounds();
        const auto overBounds = render();
        // More than a check: asking for the bounds here makes them known to the layer, and the
        // second render depends on that having happened.
        ASSERT_EQ(layer->GetContentBounds(), square);
        const auto overContent = render();
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 300; ++x)
                ASSERT_EQ(At(*overContent, CPoint(x, y)), At(*overBounds, CPoint(x, y))) << x << ", " << y;
        // Both cases look at the same point of the layer. The transform leads from target to
        // layer, so (140, 100) times 1.5 is (210, 150), ten pixels right of the square.
        EXPECT_LT(Brightness(*overBounds, CPoint(transform.IsIdentity() ? 210 : 140, transform.IsIdentity() ? 150 : 100)), 200)
            << "the shadow is drawn";
    }
}

// Checks that a scaled layer is sampled from positions in the whole picture: a tile that started
// its sampling afresh at its own corner would differ from the single render.
TEST(LayerEffectsRender, AScaledRenderInTilesEqualsOneRender)
{
    SquareFixture f;
    CDropShadowEffect shadow = HardShadow();
    shadow.SetRadius(12);
    f.square->GetLayerEffects().SetEffect(shadow);
    // Maps target coordinates to layer coordinates, so a target of 200 pixels takes in all 300 of
    // the picture.
    const O2DLtScale targetToLayer(1.5); // the picture shown at two thirds
    auto whole = Solid(CSize(200, 200), kWhite);
    f.square->RenderInto(*whole, targetToLayer, false);
    // Target point (136, 100) is (204, 150) on the layer, just past the square's right edge at 200
    // and within the shadow.
    EXPECT_LT(Brightness(*whole, CPoint(136, 100)), 64) << "the shadow is drawn";

    // The square covers about 67 to 133 in the target. The four tiles lie across its top left
    // corner, its top and right edges, its left edge and its bottom right corner, where shadow,
    // edge and background meet.
    for (const CPoint at : {CPoint(60, 60), CPoint(100, 40), CPoint(40, 100), CPoint(110, 110)}) {
        auto tile = Solid(CSize(37, 29), kWhite, at);
        f.square->RenderInto(*tile, targetToLayer, false);
        const CRect bounds = tile->GetBounds();
        for (int y = bounds.top; y < bounds.bottom; ++y)
            for (int x = bounds.left; x < bounds.right; ++x)
                ASSERT_EQ(At(*tile, CPoint(x, y)), At(*whole, CPoint(x, y))) << x << ", " << y;
    }
}

// Rendering the base alone draws the layer clipped to it as well. The effects then follow the
// shape of the group, which is the base's outline however large the clipped layer is.
TEST(LayerEffectsRender, AClippingBaseShadowsItsWholeGroup)
{
    CTestDocument document;
    CLayer* base = document.Add(Solid(CSize(100, 100), kGrey, CPoint(100, 100), true));
    CLayer* clipped = document.Add(Solid(CSize(300, 300), kGreen));
    clipped->SetClipToLayerBelow(true);
    base->GetLayerEffects().SetEffect(HardShadow());
    // The base's mask is read, never handed to the group's render layer.
    auto mask = std::make_unique<CRegion>();
    ASSERT_TRUE(mask->Create(CRect(100, 100, 200, 200), 255, 8));
    // Keeps the address before ownership moves to the layer, so the test can later tell the same
    // mask from a copy put in its place.
    const CRegion* own = mask.get();
    ASSERT_TRUE(base->SetMask(std::move(mask)));
    base->SetMaskEnabled(true);
    auto target = Solid(CSize(300, 300), kWhite);
    base->RenderIntoLayer(*target);
    // Green covers the base's grey, the shadow's strip at column 205 is black, and column 250
    // stays white although the clipped layer is 300 pixels wide.
    EXPECT_EQ(At(*target, CPoint(150, 150)), kGreen) << "the group is drawn with its effects";
    EXPECT_EQ(At(*target, CPoint(205, 150)), kBlack);
    EXPECT_EQ(At(*target, CPoint(250, 150)), kWhite) << "the clipped layer stays within its base";
    // Stops the test if the mask was replaced, because own would then point to a region that may
    // be gone and the next line reads through it.
    ASSERT_EQ(base->GetMask(), own) << "the base keeps its mask";
    // The point is in the mask bitmap's own coordinates: (50, 50) is (150, 150) in the document,
    // as the region starts at (100, 100).
    EXPECT_EQ(*own->GetBitmap()->GetBits(CPoint(50, 50)), 255);
}
