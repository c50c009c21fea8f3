// CUndoEffect: the layer gets back the effects it had, and the inverse gives back the ones undo
// replaced, also while undo is switched off.
#include "src/undo/records/UndoEffect.h"

#include "src/settings/tests/ScopedPreference.h"
#include "src/undo/records/tests/UndoTestSupport.h"

namespace {

class CGlowForUndo : public CLayerEffect {
public:
    int GetKind() const override { return OuterGlow; }
    std::unique_ptr<CLayerEffect> Clone() const override { return std::make_unique<CGlowForUndo>(*this); }
};

using UndoEffectTest = UndoDocTest;

} // namespace

TEST_F(UndoEffectTest, UndoSwapsTheRecordedEffectsWithThePresentOnesAndStoresThem)
{
    ScopedPreference undo(&CPreferences::GetUndoEnabled, &CPreferences::SetUndoEnabled, false);
    CLayer* layer = Add(MakeLayer("L"));
    Kernel::CPtr<CUndoEffect> record(new CUndoEffect(&doc));
    record->SetLayer(*layer);
    CGlowForUndo glow;
    glow.SetEnabled(true);
    layer->GetLayerEffects().SetEffect(glow);
    ASSERT_TRUE(layer->IsAnyEffectEnabled());

    const Kernel::CPtr<CUndoEvent> inverse = record->Undo();
    EXPECT_FALSE(layer->IsAnyEffectEnabled());
    EXPECT_EQ(hints.codes.back(), Hint::LayerChanged);
    ASSERT_TRUE(inverse);
    inverse->Undo();
    EXPECT_TRUE(layer->IsAnyEffectEnabled());
}
