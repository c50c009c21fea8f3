// A layer with effects composited into a target: what each effect puts where, on the fixture
// of an opaque 100 x 100 square at (100, 100) in a 300 x 300 picture.
#include "platform/geom2d/O2DTransform.h"
#include "src/document/layer/tests/RenderTestSupport.h"
#include "src/effects/BlurredAlphaEffects.h"
#include "src/effects/SurfaceEffects.h"
#include "src/effects/tests/EffectSetSamples.h"
#include "src/util/region/Region.h"

#include <gtest/gtest.h>
#include <tbb/parallel_for.h>

#include <numbers>

namespace {
const std::vector<unsigned> kGrey{128, 128, 128, 255};

struct SquareFixture {
    std::unique_ptr<CLayer> square = Solid(CSize(100, 100), kGrey, CPoint(100, 100), true);

    std::unique_ptr<CLayer> RenderOver(const std::vector<unsigned>& background, bool transparent = false)
    {
        auto target = Solid(CSize(300, 300), background, CPoint(0, 0), transparent);
        square->RenderIntoLayer(*target);
        return target;
    }
};

CDropShadowEffect HardShadow()
{
    CDropShadowEffect shadow;
    shadow.SetEnabled(true);
    shadow.SetOpacity(255);
    shadow.SetRadius(0);
    shadow.SetDistance(10);
    shadow.SetAngle(0);
    return shadow;
}

CStrokeEffect WideStroke(int alignment)
{
    CStrokeEffect stroke;
    stroke.SetEnabled(true);
    stroke.SetWidth(5);
    stroke.SetAlignment(alignment);
    stroke.SetColour(0xFF0000); // red
    return stroke;
}

unsigned Alpha(const CLayer& layer, CPoint p)
{
    return At(layer, p)[3];
}

int Brightness(const CLayer& layer, CPoint p)
{
    const auto s = At(layer, p);
    return int(s[0] + s[1] + s[2]) / 3;
}
} // namespace

TEST(LayerEffectsRender, AHardDropShadowIsBlackExactlyInTheStripItIsShiftedInto)
{
    SquareFixture f;
    f.square->GetLayerEffects().SetEffect(HardShadow());
    const auto target = f.RenderOver(kWhite);
    for (int y = 95; y < 205; ++y)
        for (int x = 195; x < 215; ++x) {
            const bool strip = x >= 200 && x < 210 && y >= 100 && y < 200;
            const bool square = x < 200 && y >= 100 && y < 200;
            const auto expected = strip ? kBlack : square ? kGrey : kWhite;
            ASSERT_EQ(At(*target, CPoint(x, y)), expected) << x << ", " << y;
        }
}

TEST(LayerEffectsRender, StrokesCoverTheirBandOutsideOrInsideTheEdge)
{
    SquareFixture f;
    f.square->GetLayerEffects().SetEffect(WideStroke(CStrokeEffect::Outside));
    const auto outside = f.RenderOver(kClear, true);
    for (int out = 1; out <= 4; ++out) EXPECT_EQ(Alpha(*outside, CPoint(199 + out, 150)), 255u) << out << " px out";
    EXPECT_EQ(Alpha(*outside, CPoint(199 + 7, 150)), 0u);
    EXPECT_EQ(At(*outside, CPoint(150, 150)), kGrey) << "the layer stays inside";

    f.square->GetLayerEffects().SetEffect(WideStroke(CStrokeEffect::Inside));
    const auto inside = f.RenderOver(kClear, true);
    for (int in = 0; in < 5; ++in) EXPECT_EQ(At(*inside, CPoint(100 + in, 150)), kRed) << in << " px in";
    EXPECT_EQ(At(*inside, CPoint(105, 150)), kGrey);
    EXPECT_EQ(Alpha(*inside, CPoint(99, 150)), 0u);
}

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
    const auto middle = At(*target, CPoint(150, 97));
    EXPECT_NEAR(int(middle[0]), 128, 3) << "half way along, above the square";
    EXPECT_NEAR(int(middle[2]), 128, 3);

    stroke.SetReverse(true);
    f.square->GetLayerEffects().SetEffect(stroke);
    target = f.RenderOver(kClear, true);
    EXPECT_EQ(At(*target, CPoint(97, 150)), kBlue) << "reversed";

    // The 2 x 2 pattern tiled from the square's top left.
    stroke.SetFillType(CStrokeFillPlace::Pattern);
    stroke.SetPattern(*TwoByTwo());
    f.square->GetLayerEffects().SetEffect(stroke);
    target = f.RenderOver(kClear, true);
    EXPECT_EQ(At(*target, CPoint(98, 150)), kRed);
    EXPECT_EQ(At(*target, CPoint(99, 150)), kGreen);
    EXPECT_EQ(At(*target, CPoint(98, 151)), kBlue);
    EXPECT_NEAR(int(Alpha(*target, CPoint(99, 151))), 128, 1) << "the pattern's alpha counts";
}

TEST(LayerEffectsRender, ABevelLightsTheRimFacingTheLightAndShadesTheOther)
{
    SquareFixture f;
    CBevelEmbossEffect bevel;
    bevel.SetEnabled(true);
    bevel.SetAngle(135 * std::numbers::pi / 180);
    bevel.SetElevation(30 * std::numbers::pi / 180);
    f.square->GetLayerEffects().SetEffect(bevel);
    const auto target = f.RenderOver(kClear, true);
    const int flat = Brightness(*target, CPoint(150, 150));
    EXPECT_EQ(flat, 128) << "the flat centre";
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
    const int unlit = Brightness(*f.RenderOver(kClear, true), CPoint(198, 150));
    EXPECT_GT(unlit, 128 + 20) << "without a height map the right rim faces the light";

    auto heights = std::make_unique<CRegion>();
    ASSERT_TRUE(heights->Create(CRect(100, 100, 150, 200), 255, 8));
    f.square->SetHeightMap(std::move(heights));
    f.square->SetHeightMapEnabled(true);
    const auto target = f.RenderOver(kClear, true);
    EXPECT_EQ(Brightness(*target, CPoint(198, 150)), 128) << "flat where the height map is";
    EXPECT_GT(Brightness(*target, CPoint(150, 150)), 128 + 20) << "the step down in the middle faces the light";
    EXPECT_EQ(At(*target, CPoint(125, 150)), kGrey) << "flat on the raised half";

    f.square->SetHeightMapEnabled(false);
    EXPECT_EQ(Brightness(*f.RenderOver(kClear, true), CPoint(198, 150)), unlit) << "a switched-off map is not used";
}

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
    const auto whole = f.RenderOver(kWhite);

    constexpr int kTile = 64, kTiles = (300 + kTile - 1) / kTile;
    std::vector<std::unique_ptr<CLayer>> tiles(kTiles * kTiles);
    tbb::parallel_for(0, kTiles * kTiles, [&](int i) {
        const CPoint at((i % kTiles) * kTile, (i / kTiles) * kTile);
        tiles[size_t(i)] = Solid(CSize(std::min(kTile, 300 - at.x), std::min(kTile, 300 - at.y)), kWhite, at);
        f.square->RenderIntoLayer(*tiles[size_t(i)]);
    });
    for (const auto& tile : tiles) {
        const CRect bounds = tile->GetBounds();
        for (int y = bounds.top; y < bounds.bottom; ++y)
            for (int x = bounds.left; x < bounds.right; ++x)
                ASSERT_EQ(At(*tile, CPoint(x, y)), At(*whole, CPoint(x, y))) << x << ", " << y;
    }
}

TEST(LayerEffectsRender, AScaledRenderInTilesEqualsOneRender)
{
    SquareFixture f;
    CDropShadowEffect shadow = HardShadow();
    shadow.SetRadius(12);
    f.square->GetLayerEffects().SetEffect(shadow);
    const O2DLtScale targetToLayer(1.5); // the picture shown at two thirds
    auto whole = Solid(CSize(200, 200), kWhite);
    f.square->RenderInto(*whole, targetToLayer, false);
    EXPECT_LT(Brightness(*whole, CPoint(136, 100)), 64) << "the shadow is drawn";

    for (const CPoint at : {CPoint(60, 60), CPoint(100, 40), CPoint(40, 100), CPoint(110, 110)}) {
        auto tile = Solid(CSize(37, 29), kWhite, at);
        f.square->RenderInto(*tile, targetToLayer, false);
        const CRect bounds = tile->GetBounds();
        for (int y = bounds.top; y < bounds.bottom; ++y)
            for (int x = bounds.left; x < bounds.right; ++x)
                ASSERT_EQ(At(*tile, CPoint(x, y)), At(*whole, CPoint(x, y))) << x << ", " << y;
    }
}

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
    const CRegion* own = mask.get();
    ASSERT_TRUE(base->SetMask(std::move(mask)));
    base->SetMaskEnabled(true);
    auto target = Solid(CSize(300, 300), kWhite);
    base->RenderIntoLayer(*target);
    EXPECT_EQ(At(*target, CPoint(150, 150)), kGreen) << "the group is drawn with its effects";
    EXPECT_EQ(At(*target, CPoint(205, 150)), kBlack);
    EXPECT_EQ(At(*target, CPoint(250, 150)), kWhite) << "the clipped layer stays within its base";
    ASSERT_EQ(base->GetMask(), own) << "the base keeps its mask";
    EXPECT_EQ(*own->GetBitmap()->GetBits(CPoint(50, 50)), 255);
}
