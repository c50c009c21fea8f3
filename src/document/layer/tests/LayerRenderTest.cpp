/*
 * Checks what appears in a target when layers are rendered into it, through opacity, masks,
 * clipping groups, attachments, regions, scaling and effects. Most tests fill small layers with
 * one colour, render them and read single pixels at the edges of the expected area. A transform
 * maps target positions to document positions, so a translation by 5 shows document pixel x + 5 at
 * target pixel x. Clipped layers are painted by their base, which is why the fixture's Composite
 * passes over them.
 */
#include "src/document/layer/tests/RenderTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(LayerRender, OpacityByteIsTruncatedPlainAndRoundedWithEffects)
{
    struct Case {
        int opacity;
        bool effects;
        unsigned grey;
    };
    // White over black makes the opacity byte visible as grey. 50 percent of 255 is 127.5, cut to
    // 127 without effects and rounded to 128 with them; 1 percent is 2.55, giving 2 or 3. At 100
    // percent both ways agree.
    for (const Case c : {Case{50, false, 127}, Case{50, true, 128}, Case{1, false, 2}, Case{1, true, 3},
                         Case{100, false, 255}, Case{100, true, 255}}) {
        SCOPED_TRACE(testing::Message() << c.opacity << (c.effects ? " with effects" : ""));
        auto target = Solid(CSize(4, 4), kBlack);
        auto layer = Solid(CSize(4, 4), kWhite);
        layer->SetOpacity(unsigned(c.opacity));
        // An enabled effect is enough to switch to the rounded opacity.
        if (c.effects) layer->GetLayerEffects().SetEffect(CEnabledTestEffect());
        layer->RenderIntoLayer(*target);
        EXPECT_EQ(At(*target, CPoint(1, 1)), (std::vector<unsigned>{c.grey, c.grey, c.grey, 255}));
    }
}

TEST(LayerRender, MaskWithoutBitmapActsWithItsDefaultValue)
{
    struct Case {
        BYTE defaultValue;
        bool invert;
        std::vector<unsigned> expected;
    };
    for (const Case& c : {Case{0, false, kBlack}, Case{0, true, kWhite}, Case{255, false, kWhite}}) {
        auto target = Solid(CSize(4, 4), kBlack);
        auto layer = Solid(CSize(4, 4), kWhite);
        // This region is given no bitmap, so its default value applies to the whole layer: 0 hides
        // it, and inverted to 255 it shows it.
        auto mask = std::make_unique<CRegion>(8);
        mask->SetDefaultValue(c.defaultValue);
        layer->SetMask(std::move(mask));
        layer->SetInvertMaskWhenBlending(c.invert);
        layer->RenderIntoLayer(*target);
        EXPECT_EQ(At(*target, CPoint(2, 2)), c.expected) << int(c.defaultValue) << " " << c.invert;
        // Through a transform the uniform mask acts the same.
        auto moved = Solid(CSize(4, 4), kBlack);
        // Target pixel (2, 1) shows layer pixel (2, 2), which lies inside the 4 x 4 layer, so its
        // colour depends on the mask alone.
        layer->RenderInto(*moved, O2DLtTranslate(0, 1), true);
        EXPECT_EQ(At(*moved, CPoint(2, 1)), c.expected);
    }
}

TEST(LayerRender, MaskBitmapHidesAndShowsAtItsPlaceWithAndWithoutTransform)
{
    // The mask covers columns 2..3 of a layer placed at x = 10; elsewhere its default 0 hides.
    auto layer = Solid(CSize(4, 2), kWhite, CPoint(10, 0));
    layer->SetMask(MakeRegion(CRect(12, 0, 14, 2), 255));
    auto target = Solid(CSize(20, 2), kBlack);
    layer->RenderIntoLayer(*target);
    // Column 11 belongs to the layer but lies left of the mask, so the default value 0 hides it.
    EXPECT_EQ(At(*target, CPoint(11, 0)), kBlack);
    EXPECT_EQ(At(*target, CPoint(12, 0)), kWhite);

    // Target pixel x shows layer pixel x + 5: the mask moves with the layer's pixels.
    auto shifted = Solid(CSize(20, 2), kBlack);
    layer->RenderInto(*shifted, O2DLtTranslate(5, 0), true);
    // With the shift of 5, target columns 6 to 9 show document columns 11 to 14: hidden, shown,
    // shown, and finally 14, which is past the end of the layer.
    EXPECT_EQ(At(*shifted, CPoint(6, 1)), kBlack);
    EXPECT_EQ(At(*shifted, CPoint(7, 1)), kWhite);
    EXPECT_EQ(At(*shifted, CPoint(8, 1)), kWhite);
    EXPECT_EQ(At(*shifted, CPoint(9, 1)), kBlack);

    // Inverting also turns the default value round, so the column outside the mask appears and the
    // one under it vanishes.
    layer->SetInvertMaskWhenBlending(true);
    auto inverted = Solid(CSize(20, 2), kBlack);
    layer->RenderIntoLayer(*inverted);
    EXPECT_EQ(At(*inverted, CPoint(11, 0)), kWhite);
    EXPECT_EQ(At(*inverted, CPoint(12, 0)), kBlack);
}

TEST(LayerRender, RectangleMissingEitherLayerRendersNothing)
{
    auto target = Solid(CSize(4, 4), kBlack);
    auto layer = Solid(CSize(4, 4), kWhite, CPoint(10, 10));
    // The rectangle contains the layer at (10, 10), but the target ends at 4, so nothing lands on
    // it. The second call has the opposite case: its rectangle starts at (5, 5), beyond the 4 x 4
    // layer.
    layer->RenderRectInto(0, 0, 20, 20, *target, 0, 0);
    auto inside = Solid(CSize(4, 4), kWhite);
    inside->RenderRectInto(5, 5, 3, 3, *target, 0, 0);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(At(*target, CPoint(x, y)), kBlack);
}

// A document of base (opaque on its left half only), two clipped layers and one unclipped
// layer above them, every layer 4 x 2 at (0, 0).
struct ClippingFixture {
    // The document owns the layers, so the pointers below are valid as long as the fixture lives.
    CTestDocument document;
    CLayer* base;
    CLayer* clippedRed;
    CLayer* clippedGreen;
    CLayer* free;

    ClippingFixture()
    {
        // The base starts transparent and gets white, opaque pixels in columns 0 and 1, which
        // leaves columns 2 and 3 without alpha for the clipped layers to fail on.
        auto bottom = Solid(CSize(4, 2), kClear, CPoint(0, 0), true);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x) SetSamples(*bottom->GetBitmap(), CPoint(x, y), kWhite);
        base = document.Add(std::move(bottom));
        clippedRed = document.Add(Solid(CSize(4, 2), kRed));
        clippedRed->SetClipToLayerBelow(true);
        // Green is one column wide, so red stays visible beside it in column 1.
        clippedGreen = document.Add(Solid(CSize(1, 2), kGreen));
        clippedGreen->SetClipToLayerBelow(true);
        free = document.Add(Solid(CSize(1, 1), kBlue, CPoint(3, 1)));
    }

    // What a flattener does: every visible layer that is not clipped, bottom first.
    void Composite(CLayer& target, const O2DLtBase& transform)
    {
        // Clipped layers are left out because rendering their base paints them too; drawing them
        // here as well would ignore the base's alpha.
        for (const auto& layer : document.layers)
            if (layer->IsVisible() && !layer->GetClipToLayerBelow()) layer->RenderInto(target, transform, true);
    }
};

TEST(LayerRender, ClippedLayersPaintOnlyWhereTheirBaseHasAlpha)
{
    ClippingFixture f;
    auto target = Solid(CSize(4, 2), kBlack);
    f.Composite(*target, O2DLtGeneral());
    // Column 0 has base, red and green on top of each other, column 1 just base and red. Red also
    // reaches column 2, but the base has no alpha there.
    EXPECT_EQ(At(*target, CPoint(0, 0)), kGreen);
    EXPECT_EQ(At(*target, CPoint(1, 0)), kRed);
    EXPECT_EQ(At(*target, CPoint(2, 0)), kBlack) << "the base is transparent there";
    EXPECT_EQ(At(*target, CPoint(3, 1)), kBlue) << "the unclipped layer is not part of the group";
    EXPECT_EQ(At(*target, CPoint(3, 0)), kBlack);

    // A hidden clipped layer takes no part.
    f.clippedGreen->SetStateFlag(0, false);
    auto second = Solid(CSize(4, 2), kBlack);
    f.Composite(*second, O2DLtGeneral());
    EXPECT_EQ(At(*second, CPoint(0, 0)), kRed);
}

TEST(LayerRender, ClippingGroupThroughATransformLeavesWhatItDoesNotCover)
{
    ClippingFixture f;
    // Target pixel x shows document pixel x - 1.
    auto target = Solid(CSize(6, 2), kBlack);
    // Document columns 0, 1 and 3 appear at target columns 1, 2 and 4. Target columns 0 and 5 show
    // document columns -1 and 4, where there is no layer, and must keep their black.
    f.Composite(*target, O2DLtTranslate(-1, 0));
    EXPECT_EQ(At(*target, CPoint(0, 0)), kBlack);
    EXPECT_EQ(At(*target, CPoint(1, 0)), kGreen);
    EXPECT_EQ(At(*target, CPoint(2, 0)), kRed);
    EXPECT_EQ(At(*target, CPoint(3, 0)), kBlack);
    EXPECT_EQ(At(*target, CPoint(4, 1)), kBlue);
    EXPECT_EQ(At(*target, CPoint(5, 0)), kBlack);
}

TEST(LayerRender, ClippedRenderLocksTheTargetOnlyForItsDuration)
{
    struct Case {
        DWORD before;
        bool lockedAfter;
    };
    ClippingFixture f;
    for (const Case c : {Case{0, false}, Case{LayerState::LockTransparency, true}, Case{LayerState::LockAll, true}}) {
        auto target = Solid(CSize(4, 2), kClear, CPoint(0, 0), true);
        // The lock is added to the existing state, so the target keeps its other flags.
        target->SetState(target->GetState() | c.before);
        // The answer is the first layer above the clipping group, where a caller can go on.
        EXPECT_EQ(f.base->RenderClippedLayersInto(*target, O2DLtGeneral()), f.free);
        // The lock has to return to what it was before and not simply be cleared: a target that
        // was locked already stays locked.
        EXPECT_EQ((target->GetState() & LayerState::LockTransparency) != 0, c.lockedAfter) << c.before;
        EXPECT_EQ(At(*target, CPoint(0, 0))[3], 0u) << "painting kept the target's alpha";
    }
}

TEST(LayerRender, AttachmentShowsTheStrokeWithoutChangingTheLayer)
{
    auto layer = Solid(CSize(4, 4), kWhite);
    auto stroke = Solid(CSize(2, 2), kRed, CPoint(1, 1));
    // The attachment is a plain pointer and the test keeps ownership, so the stroke has to outlive
    // the rendering.
    layer->SetAttachment(stroke.get(), LayerPlane::Pixels);
    auto target = Solid(CSize(4, 4), kBlack);
    layer->RenderInto(*target, O2DLtGeneral(), true);
    EXPECT_EQ(At(*target, CPoint(1, 1)), kRed);
    EXPECT_EQ(At(*target, CPoint(0, 0)), kWhite);
    // The stroke shows up in the target alone; the layer's own pixel is still white.
    EXPECT_EQ(At(*layer, CPoint(1, 1)), kWhite);

    // A stroke on the mask plane paints into the mask the layer blends through.
    auto masked = Solid(CSize(4, 4), kWhite);
    masked->SetMask(MakeRegion(CRect(0, 0, 4, 4), 255));
    auto maskLayer = std::make_unique<CLayer>();
    // The stroke is a 2 x 2 mask bitmap filled with 0. Moved to (2, 2), it hides the lower right
    // quarter of the layer.
    maskLayer->SetBitmap(CRegion::NewMaskBitmap(2, 2, 0, 8).get(), true);
    maskLayer->Offset(CPoint(2, 2));
    masked->SetAttachment(maskLayer.get(), LayerPlane::Mask);
    auto maskTarget = Solid(CSize(4, 4), kBlack);
    masked->RenderInto(*maskTarget, O2DLtGeneral(), true);
    EXPECT_EQ(At(*maskTarget, CPoint(1, 1)), kWhite);
    EXPECT_EQ(At(*maskTarget, CPoint(2, 2)), kBlack) << "the stroke cleared the mask there";
    // The stored mask still holds 255, so the stroke took part in the rendering without being
    // written to the mask.
    EXPECT_EQ(masked->GetMask()->GetValueAt(CPoint(2, 2)), 255);
}

TEST(LayerRender, RegionsAndSelectionsAreRenderedInto)
{
    // A grey layer renders into a region's mask.
    auto grey = MakeLayer(CSize(2, 2), false, ColourMode::Greyscale, 8, CPoint(1, 1));
    // The samples are grey 200 and alpha 255. The layer covers pixels 1 and 2 in both directions,
    // so (0, 0) keeps the region's 0 and (2, 2) takes the grey.
    FillSamples(*grey->GetBitmap(), {200, 255});
    auto region = MakeRegion(CRect(0, 0, 4, 4), 0);
    grey->RenderIntoRegion(*region, O2DLtGeneral());
    EXPECT_EQ(region->GetValueAt(CPoint(0, 0)), 0);
    EXPECT_EQ(region->GetValueAt(CPoint(2, 2)), 200);

    // Inside a selection only.
    auto target = Solid(CSize(4, 2), kBlack);
    auto layer = Solid(CSize(4, 2), kWhite);
    layer->RenderIntoInsideRegion(*target, *MakeRegion(CRect(0, 0, 2, 2), 255));
    EXPECT_EQ(At(*target, CPoint(1, 0)), kWhite);
    EXPECT_EQ(At(*target, CPoint(2, 0)), kBlack);
}

TEST(LayerRender, InsideARegionALayerBlendsWithItsOpacityAndModeOnce)
{
    // A grey layer at 50 % Multiply over an orange target: inside the region the target shows
    // what rendering the layer straight into it shows, outside it stays as it was.
    const std::vector<unsigned> orange{50, 100, 200, 255}, grey{128, 128, 128, 255};
    auto layer = Solid(CSize(4, 2), grey);
    layer->SetOpacity(50);
    layer->SetBlendMode(BlendMode::Multiply);
    auto once = Solid(CSize(4, 2), orange);
    // Rendering straight into a copy of the target gives the reference, so no blend formula has to
    // be repeated here.
    layer->RenderIntoLayer(*once);
    // If the blend changed nothing, the comparison below would pass without proving anything.
    ASSERT_NE(At(*once, CPoint(0, 0)), orange);

    auto target = Solid(CSize(4, 2), orange);
    // Opacity and mode must be applied a single time. Multiply takes red from 200 to about 100,
    // and at 50 percent to about 150; applying it again would bring it down to about 113.
    layer->RenderIntoInsideRegion(*target, *MakeRegion(CRect(0, 0, 2, 2), 255));
    for (const CPoint p : {CPoint(0, 0), CPoint(1, 1)}) EXPECT_EQ(At(*target, p), At(*once, p)) << p;
    for (const CPoint p : {CPoint(2, 0), CPoint(3, 1)}) EXPECT_EQ(At(*target, p), orange) << p;
}

TEST(LayerRender, ScaledRenderCoversTheScaledArea)
{
    // Target pixel (x, y) shows document pixel (2x, 2y): a 4 x 4 layer covers 2 x 2 pixels.
    auto layer = Solid(CSize(4, 4), kWhite, CPoint(4, 0));
    auto target = Solid(CSize(6, 2), kBlack);
    // The layer covers document columns 4 to 7, which are target columns 2 and 3. Target column 1
    // shows document column 2 and target column 4 shows column 8, both outside the layer.
    layer->RenderInto(*target, O2DLtScale(2), true);
    EXPECT_EQ(At(*target, CPoint(1, 0)), kBlack);
    EXPECT_EQ(At(*target, CPoint(2, 0)), kWhite);
    EXPECT_EQ(At(*target, CPoint(3, 1)), kWhite);
    EXPECT_EQ(At(*target, CPoint(4, 0)), kBlack);
}

TEST(LayerRender, MagnifiedPixelsStaySquare)
{
    // Target pixel x shows layer pixel x / 4: a black and a white pixel become two blocks of
    // four with no blend between them, and no soft edge against the background.
    auto layer = Solid(CSize(2, 1), kWhite);
    // Three bytes are the blue, green and red of the first pixel; its alpha stays 255, so it turns
    // opaque black.
    std::fill_n(layer->GetBitmap()->GetBits(CPoint(0, 0)), 3, BYTE(0));
    auto target = Solid(CSize(10, 4), kRed);
    // At 0.25 the two pixels fill target columns 0 to 3 and 4 to 7. Columns 8 and 9 lie beyond the
    // layer and keep the red background, and row 3 still falls on the layer's single row.
    layer->RenderInto(*target, O2DLtScale(0.25), true);
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(At(*target, CPoint(x, 3)), x < 4 ? kBlack : x < 8 ? kWhite : kRed) << "at " << x;
}

TEST(LayerRender, EffectsCacheModeChangesOnlyWithEnabledEffects)
{
    auto layer = Solid(CSize(4, 4), kWhite);
    // Without an enabled effect there is no area to redraw, and the cache mode stays as it was.
    EXPECT_TRUE(layer->InvalidateEffects().IsRectEmpty());
    EXPECT_EQ(layer->GetLayerEffects().GetCacheMode(), CLayerEffects::kCacheNone);
    layer->GetLayerEffects().SetEffect(CEnabledTestEffect());
    // With an enabled effect the call answers a non-empty area and also switches to individual
    // caching, which the next line checks. The two calls after it switch that mode off and on by
    // hand.
    EXPECT_FALSE(layer->InvalidateEffects().IsRectEmpty());
    EXPECT_EQ(layer->GetLayerEffects().GetCacheMode(), CLayerEffects::kCacheIndividual);
    layer->DisableIndividualEffectCaching();
    EXPECT_EQ(layer->GetLayerEffects().GetCacheMode(), CLayerEffects::kCacheNone);
    layer->EnableIndividualEffectCaching();
    EXPECT_EQ(layer->GetLayerEffects().GetCacheMode(), CLayerEffects::kCacheIndividual);
}

} // namespace
