// Setting, merging and scaling the active layer's effects, with undo.
#include "src/commands/layers/stack/LayerEffectsCmds.h"
#include "src/commands/layers/stack/ShowEffectCmd.h"
#include "src/commands/layers/stack/tests/LayerTestDoc.h"
#include "src/effects/BlurredAlphaEffects.h"
#include "src/effects/LayerEffects.h"
#include "src/effects/SurfaceEffects.h"

namespace {
// Taking pointers lets one list hold effects of different classes. Each is dereferenced, so none
// may be null.
std::unique_ptr<CLayerEffects> SetOf(std::initializer_list<const CLayerEffect*> effects)
{
    auto set = std::make_unique<CLayerEffects>();
    for (const CLayerEffect* effect : effects) set->SetEffect(*effect);
    return set;
}

// Makes an enabled effect scaled by the given size. The caller has to name E, because no argument
// reveals it. Enabling matters, as a merge passes over disabled effects.
template <class E>
E On(double size)
{
    E effect;
    effect.SetEnabled(true);
    effect.Scale(size);
    return effect;
}
} // namespace

struct LayerEffectsCmdTest : LayerDocTest {
    CLayer* background = Add(MakeOpaqueLayer("Background", CRect(0, 0, 20, 20)));
    CLayer* layer = Add(MakeLayer("Layer 1", CRect(0, 0, 20, 20)));
    LayerEffectsCmdTest() { Select({layer}); }
};

TEST_F(LayerEffectsCmdTest, ReplacingOrMergingIsOneUndoStep)
{
    const auto glow = On<COuterGlowEffect>(1);
    layer->GetLayerEffects().SetEffect(glow);
    const auto shadow = On<CDropShadowEffect>(2);
    auto stroke = On<CStrokeEffect>(1);
    // On returned it enabled; it is switched off to show that a merge leaves it out.
    stroke.SetEnabled(false);

    // The first flag chooses merging over replacing, the second whether an undo step is kept.
    EXPECT_EQ(Run(new CSetLayerEffectsCmd(SetOf({&shadow, &stroke}), true, true)), CmdResult::Done);
    const CLayerEffects& now = layer->GetLayerEffects();
    EXPECT_NE(now.GetEffect(CLayerEffect::OuterGlow), nullptr) << "merging keeps the layer's glow";
    EXPECT_NE(now.GetEffect(CLayerEffect::DropShadow), nullptr);
    EXPECT_EQ(now.GetEffect(CLayerEffect::Stroke), nullptr) << "a disabled effect is not merged";

    EXPECT_EQ(Run(new CSetLayerEffectsCmd(SetOf({&shadow}), false, true)), CmdResult::Done);
    EXPECT_EQ(layer->GetLayerEffects().GetEffect(CLayerEffect::OuterGlow), nullptr) << "replacing drops it";
    EXPECT_EQ(Steps(), 2);
    // The two undos go back over the replacement and then the merge, which leaves the glow the
    // layer had before either command.
    Undo();
    Undo();
    EXPECT_TRUE(layer->GetLayerEffects() == *SetOf({&glow}));
}

TEST_F(LayerEffectsCmdTest, TheBackgroundIsRefusedAndPreviewsKeepNoStep)
{
    const auto shadow = On<CDropShadowEffect>(1);
    Select({background});
    EXPECT_EQ(Run(new CSetLayerEffectsCmd(SetOf({&shadow}), false, true)), CmdResult::NothingDone);
    Select({layer});
    // With the last flag false, as for a preview, the effects are applied but no step is recorded.
    EXPECT_EQ(Run(new CSetLayerEffectsCmd(SetOf({&shadow}), false, false)), CmdResult::Done);
    EXPECT_NE(layer->GetLayerEffects().GetEffect(CLayerEffect::DropShadow), nullptr);
    // There is no step to take back, so the shadow has to stay.
    Undo();
    EXPECT_NE(layer->GetLayerEffects().GetEffect(CLayerEffect::DropShadow), nullptr) << "no record to undo";
}

TEST_F(LayerEffectsCmdTest, ScalingMultipliesTheSizesAndUndoes)
{
    auto shadow = On<CDropShadowEffect>(1);
    shadow.SetRadius(4);
    shadow.SetDistance(3);
    layer->GetLayerEffects().SetEffect(shadow);
    // The set's scale is 1 to begin with, so setting 1 changes nothing.
    EXPECT_EQ(Run(new SetLayerEffectsScaleCmd(1.0)), CmdResult::NothingDone);
    // The radius becomes 4 * 2.5 = 10 and the distance 3 * 2.5 = 7.5, which keeps its fraction.
    EXPECT_EQ(Run(new SetLayerEffectsScaleCmd(2.5)), CmdResult::Done);
    const auto* scaled = static_cast<const CDropShadowEffect*>(layer->GetLayerEffects().GetEffect(CLayerEffect::DropShadow));
    EXPECT_EQ(scaled->GetRadius(), 10);
    EXPECT_EQ(scaled->GetDistance(), 7.5);
    EXPECT_EQ(layer->GetLayerEffects().GetScale(), 2.5);
    EXPECT_EQ(Run(new SetLayerEffectsScaleCmd(2.5)), CmdResult::NothingDone) << "the scale is set, not multiplied";
    // Going from 2.5 to 5 multiplies by 5 / 2.5 = 2, so the radius goes from 10 to 20, the same as
    // 4 * 5 from the start.
    EXPECT_EQ(Run(new SetLayerEffectsScaleCmd(5.0)), CmdResult::Done);
    EXPECT_EQ(static_cast<const CDropShadowEffect*>(layer->GetLayerEffects().GetEffect(CLayerEffect::DropShadow))->GetRadius(), 20);
    // Of the four runs two changed the scale, and only those left a step.
    EXPECT_EQ(Steps(), 2);
    Undo();
    Undo();
    // Comparing the whole set shows that the sizes return exactly and not just nearly.
    EXPECT_TRUE(layer->GetLayerEffects() == *SetOf({&shadow}));
}

TEST_F(LayerEffectsCmdTest, ShowEffectSwitchesOneEffectAndUndoes)
{
    auto glow = On<COuterGlowEffect>(1);
    layer->GetLayerEffects().SetEffect(glow);
    ASSERT_EQ(Run(new CShowEffectCmd(CLayerEffect::OuterGlow, false)), CmdResult::Done);
    // Switching an effect off keeps it in the set, merely disabled, so its settings are there to
    // be shown again.
    EXPECT_FALSE(layer->GetLayerEffects().GetEffect(CLayerEffect::OuterGlow)->IsEnabled());
    Undo();
    EXPECT_TRUE(layer->GetLayerEffects().GetEffect(CLayerEffect::OuterGlow)->IsEnabled());
    // Showing an effect that the layer lacks does not create one.
    EXPECT_EQ(Run(new CShowEffectCmd(CLayerEffect::DropShadow, true)), CmdResult::NothingDone) << "no shadow";
}
