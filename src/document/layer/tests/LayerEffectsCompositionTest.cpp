// A composition held for a layer with effects: the renders copy it while the layer still has
// what it was made from, and compose again once the layer changes.
#include "src/document/layer/LayerEffectsComposition.h"
#include "src/document/layer/tests/RenderTestSupport.h"
#include "src/effects/BlurredAlphaEffects.h"
#include "src/effects/SurfaceEffects.h"

#include <gtest/gtest.h>

#include <functional>

namespace {
const std::vector<unsigned> kSquareGrey{128, 128, 128, 255};
const std::vector<unsigned> kHeldMarker{0, 200, 0, 255};

CDropShadowEffect HeldTestShadow()
{
    CDropShadowEffect shadow;
    shadow.SetEnabled(true);
    shadow.SetRadius(0);
    shadow.SetDistance(10);
    return shadow;
}

// A grey square with a shadow, holding a composition of another colour so that a render
// shows which one it drew.
struct HeldFixture {
    std::unique_ptr<CLayer> square = Solid(CSize(100, 100), kSquareGrey, CPoint(100, 100), true);

    HeldFixture()
    {
        square->GetLayerEffects().SetEffect(HeldTestShadow());
        const CRect bounds = square->GetEffectsBounds();
        HoldEffectsComposition(*square, Solid(bounds.Size(), kHeldMarker, bounds.TopLeft(), true));
    }
    std::vector<unsigned> ShownAt(CPoint p)
    {
        auto target = Solid(CSize(300, 300), kClear, CPoint(0, 0), true);
        square->RenderIntoLayer(*target);
        return At(*target, p);
    }
};
} // namespace

TEST(LayerEffectsComposition, TheRendersCopyAHeldCompositionUntilTheLayerChanges)
{
    const CPoint inside(150, 150);
    {
        HeldFixture f;
        EXPECT_EQ(f.ShownAt(inside), kHeldMarker) << "the held composition is drawn";
        CLayer copy(*f.square);
        EXPECT_EQ(FindEffectsComposition(copy, copy.GetEffectsBounds()), nullptr) << "a copy holds none";
    }
    const struct {
        const char* change;
        std::function<void(CLayer&)> apply;
    } cases[] = {
        {"effects invalidated", [](CLayer& l) { l.InvalidateEffects(); }},
        {"effects opened", [](CLayer& l) { l.OpenLayerEffects(), l.CloseLayerEffects(); }},
        {"an effect set straight on the set", [](CLayer& l) { l.GetLayerEffects().SetEffect(CStrokeEffect()); }},
        {"moved", [](CLayer& l) { l.Offset(CPoint(1, 0)); }},
        {"another bitmap", [](CLayer& l) { l.SetBitmapCopy(l.GetBitmap()); }},
        {"mask switched on", [](CLayer& l) { l.SetMaskEnabled(true); }},
        {"assigned", [](CLayer& l) { l.CopyFrom(*Solid(CSize(100, 100), kSquareGrey, CPoint(100, 100), true)); }},
    };
    for (const auto& c : cases) {
        HeldFixture f;
        c.apply(*f.square);
        EXPECT_EQ(f.ShownAt(inside), kSquareGrey) << c.change;
    }
}
