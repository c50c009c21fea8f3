// Deleting the selected layers, and the hidden or linked ones; no document is left without
// a top-level layer.
#include "src/commands/layers/stack/tests/LayerTestDoc.h"

#include "src/commands/layers/stack/DeleteLayerCmds.h"
#include "src/commands/layers/stack/LayerCommandHooks.h"
#include "src/document/frames/Frame.h"
#include "src/settings/tests/ScopedPreference.h"

namespace {

// Stands in for the question box: the hook notes every question in asked and returns whatever
// answer holds at that moment. A test can thus change answer between runs and check afterwards
// whether it was asked at all.
struct DeleteLayerTest : LayerDocTest {
    std::vector<std::string> asked;
    LayerAnswer answer = LayerAnswer::Yes;

    DeleteLayerTest()
    {
        GetLayerCommandHooks().ask = [this](const std::string& question) {
            asked.push_back(question);
            return answer;
        };
    }
    // The hook holds a pointer to this fixture and is shared by all tests, so it must be cleared
    // before the fixture goes.
    ~DeleteLayerTest() override { GetLayerCommandHooks() = {}; }

    // Top-level: A, G[G1 G2], B; G selected.
    CCompositeLayer* GroupBetweenTwo()
    {
        Add(MakeLayer("A"));
        auto group = MakeGroup("G");
        AddTo(*group, MakeLayer("G1"));
        AddTo(*group, MakeLayer("G2"));
        auto* g = static_cast<CCompositeLayer*>(Add(std::move(group)));
        Add(MakeLayer("B"));
        Select({g});
        // The document owns the group; the returned pointer only refers to it.
        return g;
    }
};

} // namespace

TEST_F(DeleteLayerTest, TheOnlyTopLevelLayerIsRefusedAlsoWhenItIsAGroupWithChildren)
{
    CLayer* only = Add(MakeLayer("Only"));
    Select({only});
    EXPECT_EQ(Run(new CDeleteLayerCmd), CmdResult::NothingDone);
    // Takes the layer out directly, without a command, so that the group added next is again the
    // only top-level layer.
    doc.RemoveLayer(only, false);

    auto group = MakeGroup("G");
    AddTo(*group, MakeLayer("G1"));
    CLayer* g = Add(std::move(group));
    Select({g});
    EXPECT_EQ(Run(new CDeleteLayerCmd), CmdResult::NothingDone);
    // The refusal comes before the question about the contents, so the user is not asked in vain.
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(Names(doc), "G[G1]");
}

TEST_F(DeleteLayerTest, EverySelectedTopLevelLayerIsRefusedAllButOneGoWithTheLayerBelowCurrent)
{
    CLayer* a = Add(MakeLayer("A"));
    CLayer* b = Add(MakeLayer("B"));
    CLayer* c = Add(MakeLayer("C"));
    Select({a, b, c});
    EXPECT_EQ(Run(new CDeleteLayerCmd), CmdResult::NothingDone);
    Select({b, c});
    // With C current and both B and C deleted, the nearest layer left below is A, which becomes
    // current and the anchor of the selection.
    doc.SetCurrentLayer(c);
    EXPECT_EQ(Run(new CDeleteLayerCmd), CmdResult::Done);
    EXPECT_EQ(Names(doc), "A");
    EXPECT_EQ(doc.GetCurrentLayer(), a);
    EXPECT_EQ(doc.GetSelectedLayers().GetAnchorLayer(), a);
    Undo();
    EXPECT_EQ(Names(doc), "A B C");
}

TEST_F(DeleteLayerTest, AGroupsContentsGoOnYesStayInOrderOnNoAndCancelLeavesNoStep)
{
    GroupBetweenTwo();
    answer = LayerAnswer::Cancel;
    // Cancelling must leave both the layers and the undo history as they were.
    EXPECT_EQ(Run(new CDeleteLayerCmd), CmdResult::Cancelled);
    EXPECT_EQ(Steps(), 0);
    EXPECT_EQ(Names(doc), "A G[G1 G2] B");

    answer = LayerAnswer::No;
    EXPECT_EQ(Run(new CDeleteLayerCmd), CmdResult::Done);
    // On No only the group itself goes, and G1 and G2 take its place between A and B in their old
    // order.
    EXPECT_EQ(Names(doc), "A G1 G2 B");
    Undo();
    EXPECT_EQ(Names(doc), "A G[G1 G2] B");

    // The group is fetched anew by its index, 1 above A, and selected again after the undo.
    Select({doc.GetLayer(1)});
    answer = LayerAnswer::Yes;
    EXPECT_EQ(Run(new CDeleteLayerCmd), CmdResult::Done);
    EXPECT_EQ(Names(doc), "A B");
    // One question for each of the three runs: cancelled, No and Yes.
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0], "Do you want to delete the group's contents?");
}

TEST_F(DeleteLayerTest, AGroupSelectedWithItsChildGoesOnceAndLayersLeaveTheFramesThatShowedThem)
{
    CCompositeLayer* g = GroupBetweenTwo();
    doc.SetAnimated(true);
    auto frame = std::make_unique<CFrame>();
    frame->AddItem(*g, 0, 0, 100, 0, nullptr, true, true, CPoint(0, 0));
    // The frame is handed over to the document on the next line, so a plain pointer is kept for
    // the check after the undo.
    CFrame* shown = frame.get();
    doc.AddFrame(std::move(frame));
    // The child is selected along with its group. It goes as part of the group and is not deleted
    // a second time, and no question about the contents is asked.
    Select({g->GetLayer(0), g});
    EXPECT_EQ(Run(new CDeleteLayerCmd), CmdResult::Done);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(Names(doc), "A B");
    Undo();
    EXPECT_EQ(Names(doc), "A G[G1 G2] B");
    // Undo has to restore the frame's entry for the group too, not just the layer stack.
    EXPECT_TRUE(shown->IsLayerVisible(*doc.GetLayer(1)));
}

TEST_F(DeleteLayerTest, HiddenLayersGoUnlessNoTopLevelLayerWouldRemain)
{
    auto group = MakeGroup("Hidden");
    AddTo(*group, MakeLayer("H1"));
    AddTo(*group, MakeLayer("H2"));
    CLayer* hidden = Add(std::move(group));
    hidden->SetStateFlag(0, false);
    // The hidden group is the only top-level layer, and its two children do not count as layers
    // that would remain.
    EXPECT_EQ(Run(new CDeleteLayersCmd(CDeleteLayersCmd::Hidden)), CmdResult::NothingDone);
    EXPECT_EQ(Names(doc), "Hidden[H1 H2]");

    Add(MakeLayer("Shown"));
    // With undo switched off the deletion must still be carried out in full.
    ScopedPreference undo(&CPreferences::GetUndoEnabled, &CPreferences::SetUndoEnabled, false);
    EXPECT_EQ(Run(new CDeleteLayersCmd(CDeleteLayersCmd::Hidden)), CmdResult::Done);
    EXPECT_EQ(Names(doc), "Shown");
}

TEST_F(DeleteLayerTest, LinkedLayersGoWithTheCurrentOnesLinkGroup)
{
    CLayer* a = Add(MakeLayer("A"));
    Add(MakeLayer("B"));
    CLayer* c = Add(MakeLayer("C"));
    Select({c});
    // C has no link group yet, so there is nothing linked to delete.
    EXPECT_EQ(Run(new CDeleteLayersCmd(CDeleteLayersCmd::Linked)), CmdResult::NothingDone);
    // A starts a link group and C joins it. B stays outside, so it alone survives.
    c->SetLinkGroup(a->NewLinkGroup());
    EXPECT_EQ(Run(new CDeleteLayersCmd(CDeleteLayersCmd::Linked)), CmdResult::Done);
    EXPECT_EQ(Names(doc), "B");
    // Here no layer becomes current, although B remains, unlike after deleting the selected
    // layers.
    EXPECT_EQ(doc.GetCurrentLayer(), nullptr);
    Undo();
    EXPECT_EQ(Names(doc), "A B C");
}
