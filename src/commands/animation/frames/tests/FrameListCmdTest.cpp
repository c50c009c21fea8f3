// Building and rearranging the frame list: conversion, new frames, deleting, moving, reversing.
#include "src/commands/animation/frames/tests/AnimationTestDoc.h"

#include "src/commands/animation/frames/FrameListCmds.h"
#include "src/document/frames/Frame.h"
#include "src/document/frames/FrameSelection.h"
#include "src/document/layer/Layer.h"

namespace {
using FrameListTest = AnimationDocTest;
} // namespace

// Starts from layers at different opacities, one of them hidden, to show that conversion makes all
// of them visible at 100 and that undo returns each to its own former state.
TEST_F(FrameListTest, ConvertShowsEveryLayerAt100AndOneUndoGivesBackTheStillDocument)
{
    const int opacities[] = {40, 70, 100};
    std::vector<CLayer*> layers;
    for (int opacity : opacities) {
        layers.push_back(AddLayer("L" + std::to_string(opacity)));
        layers.back()->SetOpacity(unsigned(opacity));
    }
    layers[1]->SetStateFlag(0, false);

    ASSERT_EQ(Run(new CConvertToAnimationCmd), 0);
    ASSERT_TRUE(doc.IsAnimated());
    ASSERT_EQ(doc.GetFrameCount(), 1);
    CFrame* frame = doc.GetFrame(0);
    EXPECT_EQ(frame->GetDelay(), 50u);
    for (CLayer* layer : layers) {
        const FrameItem* item = frame->GetItem(*layer);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->m_visible);
        EXPECT_EQ(item->m_opacity, 100);
        ASSERT_NE(item->m_effects, nullptr);
        // The frame must own a copy of the effects and not point at the layer's own object.
        EXPECT_NE(item->m_effects.get(), static_cast<const CLayerEffects*>(&layer->GetLayerEffects()));
        EXPECT_EQ(layer->GetOpacity(), 100);
        EXPECT_TRUE(layer->IsVisible());
    }
    EXPECT_EQ(doc.GetCurrentFrame(), frame);
    EXPECT_EQ(doc.GetFrameSelection().GetCurrentFrame(), frame);
    // Converting a document that is already animated returns 1 and adds no step, so the undo below
    // reverts the first conversion.
    EXPECT_EQ(Run(new CConvertToAnimationCmd), 1);
    EXPECT_EQ(Steps(), 1);

    Undo();
    EXPECT_FALSE(doc.IsAnimated());
    EXPECT_EQ(doc.GetFrameCount(), 0);
    for (size_t i = 0; i < layers.size(); ++i) EXPECT_EQ(layers[i]->GetOpacity(), opacities[i]);
    EXPECT_FALSE(layers[1]->IsVisible());
    Redo();
    EXPECT_TRUE(doc.IsAnimated());
    EXPECT_EQ(doc.GetFrameCount(), 1);
    EXPECT_EQ(layers[0]->GetOpacity(), 100);
}

TEST_F(FrameListTest, DuplicatedFramesFollowTheLastSelectedOneSelectedWithTheLastCurrent)
{
    AddLayer("A");
    MakeFrames(5);
    const std::vector<CFrame*> before = Frames();
    before[2]->SetDelay(220);
    before[4]->SetDelay(440);
    // Selected in reverse order on purpose. The copies must still come out in list order after
    // frame 4: the 220 ms copy of frame 2 at index 5, then the 440 ms copy of frame 4 at index 6.
    SelectFrames({4, 2});

    ASSERT_EQ(Run(new CDuplicateFrameCmd(false)), 0);
    ASSERT_EQ(doc.GetFrameCount(), 7);
    EXPECT_EQ(doc.GetFrame(5)->GetDelay(), 220u);
    EXPECT_EQ(doc.GetFrame(6)->GetDelay(), 440u);
    EXPECT_EQ(SelectedIndices(), (std::vector<int>{5, 6}));
    EXPECT_EQ(doc.GetFrameSelection().GetCurrentFrame(), doc.GetFrame(6));
    EXPECT_EQ(doc.GetCurrentFrameIndex(), 6);
    Undo();
    // Compares pointers, so undo must leave the same frame objects in the same order.
    EXPECT_EQ(Frames(), before);
}

TEST_F(FrameListTest, WithAddLayerEachNewFrameAloneShowsItsOwnLayerAndOneUndoRemovesAll)
{
    AddLayer("Layer 1");
    MakeFrames(2);
    SelectFrames({0, 1});

    ASSERT_EQ(Run(new CDuplicateFrameCmd(true)), 0);
    ASSERT_EQ(doc.GetFrameCount(), 4);
    ASSERT_EQ(doc.GetLayerCount(), 3);
    EXPECT_EQ(doc.GetLayer(1)->GetName(), "Layer 2");
    EXPECT_EQ(doc.GetLayer(2)->GetName(), "Layer 3");
    // The two copies are frames 2 and 3 and the added layers are 1 and 2, so layer l may show only
    // in frame l + 1: layer 1 in frame 2, layer 2 in frame 3.
    for (int f = 0; f < 4; ++f)
        for (int l = 1; l <= 2; ++l)
            EXPECT_EQ(doc.GetFrame(f)->IsLayerVisible(*doc.GetLayer(l)), f == l + 1) << f << " " << l;
    EXPECT_EQ(Steps(), 1);
    Undo();
    EXPECT_EQ(doc.GetFrameCount(), 2);
    EXPECT_EQ(doc.GetLayerCount(), 1);
}

TEST_F(FrameListTest, DeletingEveryFrameKeepsOneAndUndoBringsThemBack)
{
    AddLayer("A");
    MakeFrames(3);
    const std::vector<CFrame*> before = Frames();
    SelectFrames({0, 1, 2});

    ASSERT_EQ(Run(new CDeleteFrameCmd), 0);
    ASSERT_EQ(doc.GetFrameCount(), 1);
    // SelectFrames made frame 2 current, and that is the frame that is kept.
    EXPECT_EQ(doc.GetFrame(0), before[2]);
    EXPECT_EQ(SelectedIndices(), (std::vector<int>{0}));
    // With one frame left the command returns 1, and the undo that follows still reverts the first
    // deletion.
    EXPECT_EQ(Run(new CDeleteFrameCmd), 1);
    Undo();
    EXPECT_EQ(Frames(), before);
}

TEST_F(FrameListTest, MovesAFrameAndUndoesByMovingItBack)
{
    AddLayer("A");
    MakeFrames(6);
    const std::vector<CFrame*> before = Frames();

    ASSERT_EQ(Run(new CMoveFrameCmd(1, 4)), 0);
    EXPECT_EQ(doc.GetFrame(4), before[1]);
    // The moved frame becomes current at its new index, although frame 0 was current before.
    EXPECT_EQ(doc.GetCurrentFrameIndex(), 4);
    Undo();
    EXPECT_EQ(Frames(), before);
    // Moving a frame onto its own place succeeds and changes nothing.
    EXPECT_EQ(Run(new CMoveFrameCmd(2, 2)), 0);
    EXPECT_EQ(Frames(), before);
    // An index outside the six frames, as source or as target, gives 1 and leaves the order alone.
    for (auto [from, to] : {std::pair{99, 0}, std::pair{0, 99}, std::pair{-1, 2}}) {
        EXPECT_EQ(Run(new CMoveFrameCmd(from, to)), 1);
        EXPECT_EQ(Frames(), before);
    }
}

TEST_F(FrameListTest, ReversingSwapsTheSelectedFramesAmongTheirPlacesAndKeepsTheCurrentFrame)
{
    AddLayer("A");
    MakeFrames(7);
    const std::vector<CFrame*> before = Frames();
    SelectFrames({6, 3, 1});
    // Replaces the current frame set by SelectFrames with one outside the selection, to show that
    // reversing does not change it.
    doc.SetCurrentFrame(before[2]);

    ASSERT_EQ(Run(new CReverseFramesCmd), 0);
    std::vector<CFrame*> expected = before;
    // The selected places are 1, 3 and 6. Reversing swaps the frames at 1 and 6, while the middle
    // one at 3 stays where it is.
    std::swap(expected[1], expected[6]);
    EXPECT_EQ(Frames(), expected);
    EXPECT_EQ(doc.GetCurrentFrame(), before[2]);
    EXPECT_EQ(Steps(), 1);
    Undo();
    EXPECT_EQ(Frames(), before);
}
