// Frame contents and timing: flattening frames, unifying a layer, delays and loop counts.
#include "src/commands/animation/frames/tests/AnimationTestDoc.h"

#include "src/commands/animation/frames/FrameContentCmds.h"
#include "src/document/frames/Frame.h"
#include "src/document/frames/FrameSelection.h"
#include "src/document/layer/Layer.h"

namespace {
using FrameContentTest = AnimationDocTest;
} // namespace

// Checks that flattening adds one layer for each frame above the original, and that each frame
// shows only its own.
TEST_F(FrameContentTest, FlatteningGivesEachFrameOneWhiteBackedLayerOfItsOwn)
{
    CLayer* red = AddLayer("Red", 0x0000FF);
    red->SetOpacity(100);
    MakeFrames(3);
    // Frame 1 shows the layer, frame 0 hides it, frame 2 shows it moved off the canvas's left half.
    doc.GetFrame(0)->MarkItemAbsent(*red);
    doc.GetFrame(2)->GetItem(*red)->m_position = CPoint(4, 0);
    red->SetStateFlag(0, true);

    ASSERT_EQ(Run(new CFlattenFramesCmd), 0);
    ASSERT_EQ(doc.GetLayerCount(), 4);
    // The pixel tested is at x = 1. Frame 0 hides the red layer and frame 2 has it moved 4 to the
    // right, so both show the white backing there; only frame 1 shows red.
    const COLORREF leftPixel[] = {0xFFFFFFFF, 0xFF0000FF, 0xFFFFFFFF};
    for (int f = 0; f < 3; ++f) {
        CLayer* flat = doc.GetLayer(f + 1);
        EXPECT_EQ(flat->GetPixelAt(CPoint(1, 1)), leftPixel[f]) << f;
        // The original layer stays at index 0, so frame f must show layer f + 1 and no other.
        for (int l = 0; l < doc.GetLayerCount(); ++l)
            EXPECT_EQ(doc.GetFrame(f)->IsLayerVisible(*doc.GetLayer(l)), l == f + 1) << f << " " << l;
    }
    EXPECT_EQ(Steps(), 1);
    Undo();
    // One undo has to remove all three added layers and also bring back the frame's visibility and
    // its single item.
    EXPECT_EQ(doc.GetLayerCount(), 1);
    EXPECT_TRUE(doc.GetFrame(1)->IsLayerVisible(*red));
    EXPECT_EQ(doc.GetFrame(1)->GetItemCount(), 1);
}

TEST_F(FrameContentTest, UnifyingOnlyTheOpacityLeavesTheOtherAttributesAlone)
{
    CLayer* layer = AddLayer("A");
    MakeFrames(3);
    // Frame 2 gets values that differ from the layer's, so an attribute copied by mistake would
    // show up in the checks below.
    FrameItem* item = doc.GetFrame(2)->GetItem(*layer);
    item->m_position = CPoint(3, 2);
    item->m_blendMode = 5;
    item->m_visible = false;
    // Set after MakeFrames, so the items still hold 100 and only the command can bring them to 30.
    layer->SetOpacity(30);
    auto* command = new CUnifyLayerAcrossFramesCmd;
    command->m_position = command->m_blendMode = command->m_visibility = command->m_effects = false;

    ASSERT_EQ(Run(command), 0);
    for (int f = 0; f < 3; ++f) EXPECT_EQ(doc.GetFrame(f)->GetItem(*layer)->m_opacity, 30);
    EXPECT_EQ(item->m_position, CPoint(3, 2));
    EXPECT_EQ(item->m_blendMode, 5);
    EXPECT_FALSE(item->m_visible);
    EXPECT_EQ(command->GetDescription(0), "Unify Layer Across Frames");
    Undo();
    EXPECT_EQ(doc.GetFrame(2)->GetItem(*layer)->m_opacity, 100);
}

TEST_F(FrameContentTest, DelaysOfTheSelectedFramesAreSetWithinTheirRange)
{
    AddLayer("A");
    MakeFrames(3);
    SelectFrames({0, 2});
    // Values outside the range are moved to its nearest end: 1000000 becomes 999999 and -5 becomes
    // 0. Frame 1 is not selected and must keep its 100 ms.
    const struct {
        int given;
        DWORD set;
    } cases[] = {{250, 250}, {1000000, 999999}, {-5, 0}};
    for (const auto& c : cases) {
        ASSERT_EQ(Run(new CSetFrameDelayCmd(c.given)), 0);
        EXPECT_EQ(doc.GetFrame(0)->GetDelay(), c.set) << c.given;
        EXPECT_EQ(doc.GetFrame(2)->GetDelay(), c.set) << c.given;
        EXPECT_EQ(doc.GetFrame(1)->GetDelay(), 100u);
    }
    Undo();
    // Each run is a step of its own, so undoing the last one returns to the second case's delay
    // and not to the original 100.
    EXPECT_EQ(doc.GetFrame(0)->GetDelay(), 999999u);
}

TEST_F(FrameContentTest, EndlessThenFixedLoopRestoresTheCountAndLeavesNoUndoStep)
{
    AddLayer("A");
    MakeFrames(2);
    ASSERT_EQ(Run(new CSetLoopCountCmd(7)), 0);
    ASSERT_EQ(Run(new CSetLoopCountCmd(CSetLoopCountCmd::kForever)), 0);
    EXPECT_TRUE(doc.IsLoopForever());
    // Looping forever is held apart from the count, so the 7 survives and can be passed back to
    // end the endless loop.
    EXPECT_EQ(doc.GetLoopCount(), 7);
    ASSERT_EQ(Run(new CSetLoopCountCmd(doc.GetLoopCount())), 0);
    EXPECT_FALSE(doc.IsLoopForever());
    EXPECT_EQ(doc.GetLoopCount(), 7);
    // A count of 0 is raised to 1.
    ASSERT_EQ(Run(new CSetLoopCountCmd(0)), 0);
    EXPECT_EQ(doc.GetLoopCount(), 1);
    EXPECT_EQ(Steps(), 0);
}
