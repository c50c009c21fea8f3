// Opacity, blend mode and the properties of the active layer, in the layer and in the items of
// the selected animation frames, each one undo step.
#include "src/commands/layers/stack/LayerPropertiesCmds.h"
#include "src/commands/layers/stack/tests/LayerTestDoc.h"
#include "src/document/frames/Frame.h"
#include "src/document/frames/FrameSelection.h"

struct LayerPropertiesTest : LayerDocTest {
    // The base class constructor has already set up the document when this initializer runs, and
    // the constructor body then selects the layer, so each test starts with it current.
    CLayer* layer = Add(MakeLayer("Layer"));
    LayerPropertiesTest() { Select({layer}); }

    // Three frames: the first two selected, the layer hidden in the second.
    std::vector<CFrame*> Animate()
    {
        // The item opacity of 60 differs from the layer's own 100, so a test can tell whether a
        // value was written to the frame, to the layer or to both. Each raw pointer is taken
        // before the frame is moved into the document, which owns it from then on.
        doc.SetAnimated(true);
        std::vector<CFrame*> frames;
        for (int i = 0; i < 3; ++i) {
            auto frame = std::make_unique<CFrame>();
            frame->AddItem(*layer, 0, 0, 60, 0, nullptr, true, true, CPoint());
            frames.push_back(frame.get());
            doc.AddFrame(std::move(frame));
        }
        // The item has to exist before it can be marked absent, so this comes after the loop has
        // filled the frames.
        frames[1]->MarkItemAbsent(*layer);
        doc.GetFrameSelection().Clear();
        doc.GetFrameSelection().AddFrame(frames[0], true);
        doc.GetFrameSelection().AddFrame(frames[1], false);
        return frames;
    }
};

TEST_F(LayerPropertiesTest, TheSameOpacityTakesNoRecordTheSameBlendModeDoes)
{
    // Do is called directly here, without a session, and the test's own CPtr keeps the command
    // alive so that its records can be counted.
    Kernel::CPtr<CCmd> opacity(new CSetLayerOpacityCmd(layer->GetOpacity()));
    opacity->SetDocument(&doc);
    EXPECT_EQ(opacity->Do(), CmdResult::Done);
    EXPECT_EQ(opacity->GetUndoEventCount(), 0);

    Kernel::CPtr<CCmd> blend(new CSetLayerBlendModeCmd(layer->GetBlendMode()));
    blend->SetDocument(&doc);
    EXPECT_EQ(blend->Do(), CmdResult::Done);
    // Unlike opacity, the blend mode is written and recorded without comparing it to the present
    // value. Both commands answer Done, so the result code alone does not tell whether there is
    // anything to undo.
    EXPECT_EQ(blend->GetUndoEventCount(), 1);

    ASSERT_EQ(Run(new CSetLayerOpacityCmd(30)), CmdResult::Done);
    EXPECT_EQ(layer->GetOpacity(), 30);
    Undo();
    EXPECT_EQ(layer->GetOpacity(), 100);
}

TEST_F(LayerPropertiesTest, AnOpacityOutsideNoughtToAHundredIsRefusedAndFramesKeepTheirs)
{
    const std::vector<CFrame*> frames = Animate();
    // The accepted range is 0 to 100: 101 and -1 lie just outside it and 150 well beyond. The
    // value is refused, not clamped, and nothing is written to the layer or to frame 0, whose item
    // is selected and visible and would otherwise take it.
    for (const int opacity : {150, 101, -1}) {
        EXPECT_EQ(Run(new CSetLayerOpacityCmd(opacity)), CmdResult::NothingDone) << opacity;
        EXPECT_EQ(frames[0]->GetItem(*layer)->m_opacity, 60) << opacity;
        EXPECT_EQ(layer->GetOpacity(), 100);
    }
}

TEST_F(LayerPropertiesTest, AChangeReachesOnlySelectedFramesShowingTheLayerAndUndoesThere)
{
    const std::vector<CFrame*> frames = Animate();
    // Frame 0 is the only one both selected and showing the layer, so its item alone goes from 60
    // to 25. Each command is a step of its own, hence the two Undo calls below.
    ASSERT_EQ(Run(new CSetLayerOpacityCmd(25)), CmdResult::Done);
    ASSERT_EQ(Run(new CSetLayerBlendModeCmd(3)), CmdResult::Done);
    EXPECT_EQ(frames[0]->GetItem(*layer)->m_opacity, 25);
    EXPECT_EQ(frames[0]->GetItem(*layer)->m_blendMode, 3);
    EXPECT_EQ(frames[1]->GetItem(*layer)->m_opacity, 60) << "hidden there";
    EXPECT_EQ(frames[2]->GetItem(*layer)->m_opacity, 60) << "not selected";
    Undo();
    Undo();
    EXPECT_EQ(frames[0]->GetItem(*layer)->m_opacity, 60);
    EXPECT_EQ(frames[0]->GetItem(*layer)->m_blendMode, 0);
}

TEST_F(LayerPropertiesTest, PropertiesSetAllFourUndoAndACloneCarriesTheBlendRanges)
{
    CBlendRanges ranges;
    // The ranges must differ from a new layer's, or the last check could not show that Undo took
    // them back.
    ASSERT_TRUE(ranges.SetRange(0, {10, 20, 200, 250}));
    auto* command = new CSetLayerPropertiesCmd;
    command->SetInteractive(false);
    command->SetValues("Renamed", 2, 40, ranges);
    // Cloned before Run, so the copy comes from a command that has its values but no records yet.
    // The ranges are compared through the concrete type because CCmd is the static type Clone
    // returns here.
    const Kernel::CPtr<CCmd> clone = command->Clone();
    const auto* copied = dynamic_cast<const CSetLayerPropertiesCmd*>(clone.get());
    ASSERT_TRUE(copied);
    EXPECT_TRUE(copied->GetBlendRanges() == ranges);

    ASSERT_EQ(Run(command), CmdResult::Done);
    EXPECT_EQ(layer->GetName(), "Renamed");
    EXPECT_EQ(layer->GetBlendMode(), 2);
    EXPECT_EQ(layer->GetOpacity(), 40);
    EXPECT_TRUE(layer->GetBlendRanges() == ranges);
    Undo();
    EXPECT_EQ(layer->GetName(), "Layer");
    EXPECT_EQ(layer->GetOpacity(), 100);
    EXPECT_FALSE(layer->GetBlendRanges() == ranges);
}
