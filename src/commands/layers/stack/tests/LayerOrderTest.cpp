// CLayerOrderCmd: the Arrange moves, their limits, and the clipping repair afterwards.
#include "src/commands/layers/stack/tests/LayerTestDoc.h"

#include "src/commands/layers/stack/LayerOrderCmd.h"

namespace {
using LayerOrderTest = LayerDocTest;
} // namespace

// Add puts each layer on top, so B has nothing above it to pass. The answer is NothingNeeded and
// not Done, so a caller can tell a move that had no room from one that took place.
TEST_F(LayerOrderTest, MovingTheTopmostLayerUpIsNothingNeededAndChangesNothing)
{
    Add(MakeLayer("A"));
    CLayer* b = Add(MakeLayer("B"));
    Select({b});
    EXPECT_EQ(Run(new CLayerOrderCmd(nullptr, CLayerOrderCmd::Up)), CmdResult::NothingNeeded);
    EXPECT_EQ(Names(doc), "A B");
    // Nothing to undo either: the step the session keeps holds no record.
    Undo();
    EXPECT_EQ(Names(doc), "A B");
}

TEST_F(LayerOrderTest, SendToBottomStopsJustAboveTheBackgroundAndThenHasNothingToDo)
{
    Add(MakeOpaqueLayer("Background"));
    Add(MakeLayer("A"));
    CLayer* b = Add(MakeLayer("B"));
    Select({b});
    // The opaque bottom layer acts as the document's background, and ToBottom does not go beneath
    // it: from Background A B, the lowest place open to B is index 1.
    EXPECT_EQ(Run(new CLayerOrderCmd(nullptr, CLayerOrderCmd::ToBottom)), CmdResult::Done);
    EXPECT_EQ(Names(doc), "Background B A");
    // Held in a CPtr of the test's own, because the undo count is read after Run has given up its
    // reference.
    Kernel::CPtr<CLayerOrderCmd> again(new CLayerOrderCmd(nullptr, CLayerOrderCmd::ToBottom));
    EXPECT_EQ(Run(again.get()), CmdResult::NothingNeeded);
    EXPECT_EQ(again->GetUndoEventCount(), 0);
    EXPECT_EQ(Names(doc), "Background B A");
    // Two calls for one visible change: the first takes back the step of the second command, which
    // recorded nothing, and the second takes back the real move.
    Undo();
    Undo();
    EXPECT_EQ(Names(doc), "Background A B");
}

TEST_F(LayerOrderTest, TwoApartLayersMovedUpEndTogetherInTheirOrderAndNoneIsCurrent)
{
    CLayer* a = Add(MakeLayer("A"));
    Add(MakeLayer("B"));
    CLayer* c = Add(MakeLayer("C"));
    Add(MakeLayer("D"));
    // Selected in the order C, A, yet they land as A C: the document's order decides, not the
    // selection's. From A B C D the upper one, C, passes D, and A closes up beneath it, giving B D
    // A C.
    Select({c, a});
    EXPECT_EQ(Run(new CLayerOrderCmd(nullptr, CLayerOrderCmd::Up)), CmdResult::Done);
    EXPECT_EQ(Names(doc), "B D A C");
    EXPECT_EQ(doc.GetCurrentLayer(), nullptr);
    Undo();
    EXPECT_EQ(Names(doc), "A B C D");
    Redo();
    EXPECT_EQ(Names(doc), "B D A C");
}

TEST_F(LayerOrderTest, AClippedLayerSentToTheBottomOfItsGroupIsUnclippedAndUndoClipsItAgain)
{
    auto group = MakeGroup("G");
    AddTo(*group, MakeLayer("Base"));
    CLayer* clipped = AddTo(*group, MakeLayer("Clipped"));
    clipped->SetClipToLayerBelow(true);
    Add(std::move(group));
    Select({clipped});
    // At the bottom of the group Clipped has no layer left to clip to, so its flag is cleared and
    // Names prints it without '^'. The move and this repair share one step, so a single Undo
    // restores both.
    EXPECT_EQ(Run(new CLayerOrderCmd(nullptr, CLayerOrderCmd::ToBottom)), CmdResult::Done);
    EXPECT_EQ(Names(doc), "G[Clipped Base]");
    EXPECT_EQ(Steps(), 1);
    Undo();
    EXPECT_EQ(Names(doc), "G[Base ^Clipped]");
}

TEST_F(LayerOrderTest, ALayerMovedIntoAClippingRunJoinsIt)
{
    Add(MakeLayer("Base"));
    Add(MakeLayer("Clipped"))->SetClipToLayerBelow(true);
    CLayer* top = Add(MakeLayer("Top"));
    Select({top});
    // Down takes Top between Base and Clipped. Joining the run keeps Base as the base of both;
    // left unclipped, Top would itself become the layer that Clipped is clipped to.
    EXPECT_EQ(Run(new CLayerOrderCmd(nullptr, CLayerOrderCmd::Down)), CmdResult::Done);
    EXPECT_EQ(Names(doc), "Base ^Top ^Clipped");
}

TEST_F(LayerOrderTest, AnExplicitMovePutsTheSelectionIntoTheGroupAboveTheReferenceAndIsNotRecorded)
{
    CLayer* a = Add(MakeLayer("A"));
    auto group = MakeGroup("G");
    CLayer* g1 = AddTo(*group, MakeLayer("G1"));
    AddTo(*group, MakeLayer("G2"));
    // The unique_ptr is empty once moved, so the group is reached through the pointer Add returns.
    auto* g = static_cast<CCompositeLayer*>(Add(std::move(group)));
    Select({a});
    Kernel::CPtr<CLayerOrderCmd> move(new CLayerOrderCmd(a, g, g1));
    // Not being recordable is separate from undo: the move still leaves a step, which the Undo
    // below takes back.
    EXPECT_FALSE(move->IsRecordable());
    EXPECT_EQ(Run(move.get()), CmdResult::Done);
    EXPECT_EQ(Names(doc), "G[G1 A G2]");
    Undo();
    EXPECT_EQ(Names(doc), "A G[G1 G2]");
}
