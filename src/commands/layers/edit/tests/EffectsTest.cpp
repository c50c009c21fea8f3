// Clearing a layer's effects and deselecting layers.
#include "src/commands/layers/stack/tests/LayerTestDoc.h"

#include "src/commands/layers/edit/EffectsCmds.h"
#include "src/document/frames/Frame.h"
#include "src/document/frames/FrameSelection.h"
#include "src/effects/BlurredAlphaEffects.h"

namespace {

// Members are initialized in order before the constructor body, so the background is added first
// and the glowing layer stands above it.
struct EffectsTest : LayerDocTest {
    CLayer* background = Add(MakeOpaqueLayer("Background", CRect(0, 0, 20, 20)));
    CLayer* layer = Add(MakeLayer("Layer 1", CRect(4, 4, 12, 12)));
    EffectsTest()
    {
        COuterGlowEffect glow;
        glow.SetEnabled(true);
        glow.Scale(2);
        layer->GetLayerEffects().SetEffect(glow);
        Select({layer});
    }
};

} // namespace

// The frame item holds its own copy of the effects, so clearing the layer alone would leave the
// glow in the frame. Both are checked.
TEST_F(EffectsTest, ClearingRemovesTheEffectsAlsoInTheSelectedFramesAndOneUndoBringsThemBack)
{
    doc.SetAnimated(true);
    auto frame = std::make_unique<CFrame>();
    frame->AddItem(*layer, 4, 4, 100, 0, std::make_unique<CLayerEffects>(layer->GetLayerEffects()), true, true, CPoint());
    // Taken before the move below hands the frame to the document.
    CFrame* shown = frame.get();
    doc.AddFrame(std::move(frame));
    doc.GetFrameSelection().AddFrame(shown, true);

    EXPECT_EQ(Run(new CClearLayerEffectsCmd), CmdResult::Done);
    EXPECT_FALSE(layer->IsAnyEffectEnabled());
    ASSERT_TRUE(shown->GetItem(*layer)->m_effects);
    EXPECT_FALSE(shown->GetItem(*layer)->m_effects->IsAnyEnabled());
    Undo();
    // The layer is fetched from the document again after Undo, not through the earlier pointer.
    EXPECT_TRUE(doc.GetTopLayer()->IsAnyEffectEnabled());
}

TEST_F(EffectsTest, TheBackgroundAndGroupsHaveNoEffectsToClear)
{
    Select({background});
    EXPECT_EQ(Run(new CClearLayerEffectsCmd), CmdResult::NothingDone);
    CLayer* group = Add(MakeGroup("G"));
    Select({group});
    EXPECT_EQ(Run(new CClearLayerEffectsCmd), CmdResult::NothingDone);
}

// The fixture has selected the layer, so the first run has something to deselect. After it neither
// command finds a layer to work on.
TEST_F(EffectsTest, DeselectLayersLeavesNoCurrentLayer)
{
    EXPECT_EQ(Run(new CDeselectLayersCmd), CmdResult::Done);
    EXPECT_EQ(doc.GetCurrentLayer(), nullptr);
    EXPECT_EQ(doc.GetSelectedLayers().GetCount(), 0);
    EXPECT_EQ(Run(new CClearLayerEffectsCmd), CmdResult::NothingDone);
    EXPECT_EQ(Run(new CDeselectLayersCmd), CmdResult::NothingDone);
}
