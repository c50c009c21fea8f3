// The mask, height-map and effects switches: guards, undo by layer id, frames kept.
#include "src/commands/layers/stack/tests/LayerTestDoc.h"

#include "src/commands/layers/stack/LayerToggleCmds.h"
#include "src/document/frames/Frame.h"
#include "src/document/frames/FrameItem.h"
#include "src/document/frames/FrameSelection.h"
#include "src/effects/LayerEffect.h"
#include "src/util/region/Region.h"

namespace {

using LayerToggleTest = LayerDocTest;

// The smallest concrete effect: it adds no fields, and its Clone copy-constructs, so whatever the
// base class holds goes along with the copy.
class CGlowForToggle : public CLayerEffect {
public:
    int GetKind() const override { return OuterGlow; }
    std::unique_ptr<CLayerEffect> Clone() const override { return std::make_unique<CGlowForToggle>(*this); }
};

// A region with the value 255 over the whole rectangle, used below as a mask and as a height map.
std::unique_ptr<CRegion> WhiteRegion(const CRect& rect)
{
    auto region = std::make_unique<CRegion>();
    EXPECT_TRUE(region->Create(rect, 255, 8));
    return region;
}

} // namespace

TEST_F(LayerToggleTest, MaskSwitchUndoesOnTheLayerByIdAndReachesTheFramesSelectedWhenItRan)
{
    CLayer* layer = Add(MakeLayer("L"));
    layer->SetMask(WhiteRegion(CRect(0, 0, 8, 8)));
    Select({layer});
    doc.SetAnimated(true);
    auto frame = std::make_unique<CFrame>();
    CFrame* shown = frame.get();
    // The frame's item holds its own mask flag beside the layer's, so the switch has two places to
    // write. The frame is selected further down, which is what makes the command reach it.
    frame->AddItem(*layer, 0, 0, 100, 0, nullptr, true, true, CPoint(0, 0));
    doc.AddFrame(std::move(frame));
    doc.GetFrameSelection().AddFrame(shown, true);

    EXPECT_EQ(Run(new CEnableMaskCmd(false)), CmdResult::Done);
    EXPECT_FALSE(layer->IsMaskEnabled());
    EXPECT_FALSE(shown->GetItem(*layer)->m_maskEnabled);
    // With the frame selection emptied, Undo can restore the item only from what the command noted
    // when it ran, not from the frames selected now.
    doc.GetFrameSelection().Clear();
    Undo();
    EXPECT_TRUE(layer->IsMaskEnabled());
    EXPECT_TRUE(shown->GetItem(*layer)->m_maskEnabled);
    Redo();
    EXPECT_FALSE(layer->IsMaskEnabled());

    CLayer* plain = Add(MakeLayer("Plain"));
    Select({plain});
    // Plain has no mask, so there is nothing to switch on and the command is refused.
    EXPECT_EQ(Run(new CEnableMaskCmd(true)), CmdResult::NothingDone);
}

TEST_F(LayerToggleTest, HeightMapSwitchRefusesTheStateItAlreadyHas)
{
    CLayer* layer = Add(MakeLayer("L"));
    layer->SetHeightMap(WhiteRegion(CRect(0, 0, 8, 8)));
    Select({layer});
    // A new height map starts enabled. The refusal below depends on that, so the test stops here
    // if it does not hold.
    ASSERT_TRUE(layer->IsHeightMapEnabled());
    EXPECT_EQ(Run(new CEnableHeightMapCmd(true)), CmdResult::NothingDone);
    EXPECT_EQ(Run(new CEnableHeightMapCmd(false)), CmdResult::Done);
    EXPECT_FALSE(layer->IsHeightMapEnabled());
    Undo();
    EXPECT_TRUE(layer->IsHeightMapEnabled());
}

TEST_F(LayerToggleTest, EffectsSwitchUndoesToThePreviousStateEvenWhenItSetTheSameOne)
{
    CLayer* layer = Add(MakeLayer("L"));
    Select({layer});
    // Without effects the layer is refused, whatever state is asked for.
    EXPECT_EQ(Run(new CEnableLayerEffectsCmd(false)), CmdResult::NothingDone);
    CGlowForToggle glow;
    glow.SetEnabled(true);
    layer->GetLayerEffects().SetEffect(glow);
    layer->SetEffectsEnabled(false);
    // The flag is already off, yet the command answers Done and records the old state, false. The
    // height-map switch above refuses the same situation.
    EXPECT_EQ(Run(new CEnableLayerEffectsCmd(false)), CmdResult::Done);
    // Turned on by hand so that Undo has something to change. An undo that wrote the opposite of
    // what the command had set would leave it on; restoring the recorded state turns it off.
    layer->SetEffectsEnabled(true);
    Undo();
    EXPECT_FALSE(layer->GetEffectsEnabled());

    // With the layer gone, undo and redo do nothing.
    EXPECT_EQ(Run(new CEnableLayerEffectsCmd(true)), CmdResult::Done);
    // The pointer is not used again after this, since the document has given the layer up.
    doc.RemoveLayer(layer, false);
    Undo();
    Redo();
}
