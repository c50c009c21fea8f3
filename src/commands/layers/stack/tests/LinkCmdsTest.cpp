// Link groups of the selected layers, one named layer and a mask, and the layer locks, each
// one undo step.
#include "src/commands/layers/stack/LinkCmds.h"
#include "src/commands/layers/stack/LockLayerCmd.h"
#include "src/commands/layers/stack/MaskCmds.h"
#include "src/commands/layers/stack/tests/LayerTestDoc.h"

namespace {
// Links a layer directly, without a command, so no undo step arises. The group number and the
// state flag are set separately, and a layer that is to count as properly linked here needs both.
void LinkInto(CLayer* layer, int group)
{
    layer->SetLinkGroup(group);
    layer->SetStateFlag(2, true);
}

// Reads the state flag alone, so tests check it next to the group number to see that the two
// agree.
bool Linked(const CLayer* layer) { return (layer->GetState() & LayerState::Linked) != 0; }
} // namespace

// Members are initialized in the order they are declared, and each Add puts its layer on top, so
// this order is the stacking order: Background A B C D. Reordering the fields would change the
// document.
struct LinkCmdsTest : LayerDocTest {
    CLayer* background = Add(MakeOpaqueLayer("Background"));
    CLayer* a = Add(MakeLayer("A"));
    CLayer* b = Add(MakeLayer("B"));
    CLayer* c = Add(MakeLayer("C"));
    CLayer* d = Add(MakeLayer("D"));
};

TEST_F(LinkCmdsTest, TwoUnlinkedLayersGetOneNewNumberAndUndoUnlinksThem)
{
    Select({a, b});
    ASSERT_EQ(Run(new CLinkSelectedLayersCmd(true)), CmdResult::Done);
    // The new number is left open: the test asks only that it is not the unlinked value and that
    // both layers share it.
    EXPECT_NE(a->GetLinkGroup(), CLayer::kNoLinkGroup);
    EXPECT_EQ(a->GetLinkGroup(), b->GetLinkGroup());
    EXPECT_TRUE(Linked(a) && Linked(b));
    EXPECT_EQ(Steps(), 1);
    Undo();
    EXPECT_EQ(a->GetLinkGroup(), CLayer::kNoLinkGroup);
    EXPECT_EQ(b->GetLinkGroup(), CLayer::kNoLinkGroup);
    EXPECT_FALSE(Linked(a) || Linked(b));
    Redo();
    EXPECT_EQ(a->GetLinkGroup(), b->GetLinkGroup());
}

TEST_F(LinkCmdsTest, OneGroupAmongTheSelectionIsJoinedTwoGroupsMakeANewOne)
{
    LinkInto(a, 901);
    LinkInto(b, 901);
    Select({a, c});
    // Only one group, 901, is found among A and C, so C joins it and 901 now holds A, B and C.
    ASSERT_EQ(Run(new CLinkSelectedLayersCmd(true)), CmdResult::Done);
    EXPECT_EQ(c->GetLinkGroup(), 901) << "the unlinked layer joins the one group";
    EXPECT_EQ(b->GetLinkGroup(), 901);

    LinkInto(d, 902);
    LinkInto(background, 902);
    Select({a, d});
    // A brings 901 and D brings 902, so neither is kept and both layers get a new number. B and C
    // stay behind in 901, while 902 is left with Background alone and is dissolved. Undo must
    // therefore restore Background too, although it was never selected.
    ASSERT_EQ(Run(new CLinkSelectedLayersCmd(true)), CmdResult::Done);
    const int made = a->GetLinkGroup();
    EXPECT_NE(made, 901);
    EXPECT_NE(made, 902);
    EXPECT_EQ(d->GetLinkGroup(), made);
    EXPECT_EQ(b->GetLinkGroup(), 901) << "901 keeps two members";
    EXPECT_EQ(background->GetLinkGroup(), CLayer::kNoLinkGroup) << "a group never keeps a single member";
    EXPECT_FALSE(Linked(background));
    Undo();
    EXPECT_EQ(background->GetLinkGroup(), 902);
    EXPECT_EQ(d->GetLinkGroup(), 902);
    EXPECT_EQ(a->GetLinkGroup(), 901);
}

TEST_F(LinkCmdsTest, UnlinkingOneOfAPairUnlinksBothAndAnEmptySelectionIsRefused)
{
    LinkInto(a, 903);
    LinkInto(b, 903);
    Select({a});
    // Taking A out would leave B as the only member of 903, so B is unlinked as well, both in
    // number and in flag.
    ASSERT_EQ(Run(new CLinkSelectedLayersCmd(false)), CmdResult::Done);
    EXPECT_EQ(a->GetLinkGroup(), CLayer::kNoLinkGroup);
    EXPECT_EQ(b->GetLinkGroup(), CLayer::kNoLinkGroup);
    EXPECT_FALSE(Linked(b));

    doc.GetSelectedLayers().Clear();
    EXPECT_EQ(Run(new CLinkSelectedLayersCmd(true)), CmdResult::NothingNeeded);
}

TEST_F(LinkCmdsTest, LinkingANamedLayerUndoes)
{
    Select({a});
    // The active layer A is linked to the layer found by name. Neither had a group, so both
    // receive a new number and Undo has to clear both.
    ASSERT_EQ(Run(new CLinkLayerCmd("C", true)), CmdResult::Done);
    EXPECT_NE(a->GetLinkGroup(), CLayer::kNoLinkGroup) << "the active layer gets a new number";
    EXPECT_EQ(c->GetLinkGroup(), a->GetLinkGroup());
    EXPECT_TRUE(Linked(c));
    Undo();
    EXPECT_EQ(a->GetLinkGroup(), CLayer::kNoLinkGroup);
    EXPECT_EQ(c->GetLinkGroup(), CLayer::kNoLinkGroup);
    EXPECT_FALSE(Linked(c));
    // No layer has this name, so the command is refused and A stays unlinked.
    EXPECT_EQ(Run(new CLinkLayerCmd("nobody", true)), CmdResult::NothingDone);
}

TEST_F(LinkCmdsTest, LocksSetTheirOwnBitAndUndo)
{
    Select({a});
    // Kind 7 is none of the four named kinds and ends up as the transparency lock, so an unknown
    // kind still locks something.
    const struct {
        int kind;
        DWORD bit;
    } cases[] = {{CLockLayerCmd::Transparency, LayerState::LockTransparency},
                 {CLockLayerCmd::Pixels, LayerState::LockPixels},
                 {CLockLayerCmd::Position, LayerState::LockPosition},
                 {CLockLayerCmd::All, LayerState::LockAll},
                 {7, LayerState::LockTransparency}};
    for (const auto& test : cases) {
        // Read afresh on each pass. Comparing with before | bit shows that the command adds its
        // own bit and leaves all others as they were, and Undo brings the state back before the
        // next kind is tried.
        const DWORD before = a->GetState();
        ASSERT_EQ(Run(new CLockLayerCmd(test.kind, true)), CmdResult::Done);
        EXPECT_EQ(a->GetState(), before | test.bit) << test.kind;
        Undo();
        EXPECT_EQ(a->GetState(), before) << test.kind;
    }
}

TEST_F(LinkCmdsTest, AMaskLinkNeedsAMaskAndUndoFlipsIt)
{
    Select({a});
    EXPECT_EQ(Run(new CLinkMaskCmd(false, nullptr)), CmdResult::NothingDone);
    EXPECT_EQ(Steps(), 0);
    // Adding the mask is a step of its own and the mask starts out linked. The single Undo below
    // reaches only the unlinking, so the mask is still there to be asked about.
    ASSERT_EQ(Run(new CAddMaskCmd(true, false)), CmdResult::Done);
    ASSERT_TRUE(a->IsMaskLinked());
    ASSERT_EQ(Run(new CLinkMaskCmd(false, nullptr)), CmdResult::Done);
    EXPECT_FALSE(a->IsMaskLinked());
    Undo();
    EXPECT_TRUE(a->IsMaskLinked());
    Redo();
    EXPECT_FALSE(a->IsMaskLinked());
}
