// Aligning and distributing the selected and linked layers.
#include "src/commands/layers/stack/tests/LayerTestDoc.h"

#include "src/commands/layers/edit/AlignCmds.h"
#include "src/effects/BlurredAlphaEffects.h"

namespace {

// The canvas leaves room for every 10 by 10 square, the lowest of which reaches down to 110.
struct AlignTest : LayerDocTest {
    AlignTest() { doc.SetSize(CSize(120, 120)); }
    CLayer* Square(const std::string& name, CPoint place)
    {
        return Add(MakeLayer(name, CRect(place, CSize(10, 10))));
    }
};

} // namespace

// The glow counts when the common edge is chosen but not when a layer is moved: both layers bring
// their pixels to the place where the glow began, left of 20.
TEST_F(AlignTest, LeftEdgesMeetAtTheLeftmostEffectEdgeWhileEachLayerUsesItsOwnPixels)
{
    CLayer* glowing = Square("Glowing", CPoint(20, 5));
    COuterGlowEffect glow;
    glow.SetEnabled(true);
    glow.Scale(3);
    glowing->GetLayerEffects().SetEffect(glow);
    CLayer* plain = Square("Plain", CPoint(50, 40));
    const int effectEdge = glowing->GetContentBounds(LayerPlane::Pixels, true).left;
    // Without a glow that reaches past the pixels, the test couldn't tell the effect edge from the
    // pixel edge.
    ASSERT_LT(effectEdge, 20);
    Select({glowing, plain});

    EXPECT_EQ(Run(new CAlignLayersCmd(AlignMode::Left)), CmdResult::Done);
    EXPECT_EQ(glowing->GetBounds().left, effectEdge);
    EXPECT_EQ(plain->GetBounds().left, effectEdge);
    EXPECT_EQ(plain->GetBounds().top, 40);
    Undo();
    EXPECT_EQ(glowing->GetBounds().left, 20);
    EXPECT_EQ(plain->GetBounds().left, 50);
}

// The tops are 0, 17 and 100, so the middle one goes to (0 + 100) / 2 = 50. The layers are passed
// from bottom to top to show that positions count, not the order given.
TEST_F(AlignTest, DistributingPutsTheMiddleTopHalfwayAndKeepsTheOuterOnes)
{
    CLayer* top = Square("Top", CPoint(0, 0));
    CLayer* middle = Square("Middle", CPoint(30, 17));
    CLayer* bottom = Square("Bottom", CPoint(60, 100));
    Select({bottom, middle, top});
    EXPECT_EQ(Run(new CDistributeLinkedLayersCmd(AlignMode::Top)), CmdResult::Done);
    EXPECT_EQ(top->GetBounds().top, 0);
    EXPECT_EQ(middle->GetBounds().top, 50);
    EXPECT_EQ(middle->GetBounds().left, 30);
    EXPECT_EQ(bottom->GetBounds().top, 100);
}

// Only B is selected, yet A and C take part through the link group. A's top of 0 is the target, so
// B moves from 30 and C from 60.
TEST_F(AlignTest, OneLinkedLayerMovesItsWholeLinkGroupAndOneUndoRestoresAll)
{
    CLayer* a = Square("A", CPoint(5, 0));
    CLayer* b = Square("B", CPoint(25, 30));
    CLayer* c = Square("C", CPoint(45, 60));
    const int group = a->NewLinkGroup();
    b->SetLinkGroup(group);
    c->SetLinkGroup(group);
    Select({b});
    EXPECT_EQ(Run(new CAlignLayersCmd(AlignMode::Top)), CmdResult::Done);
    EXPECT_EQ(a->GetBounds().top, 0);
    EXPECT_EQ(b->GetBounds().top, 0);
    EXPECT_EQ(c->GetBounds().top, 0);
    EXPECT_EQ(Steps(), 1);
    Undo();
    EXPECT_EQ(b->GetBounds().top, 30);
    EXPECT_EQ(c->GetBounds().top, 60);
}

// Aligning needs two layers and distributing three, as two have none between them. One locked
// member stops the whole alignment: B could move but stays at 30, and no undo step is left.
TEST_F(AlignTest, APositionLockedMemberOrTooFewLayersChangeNothing)
{
    CLayer* a = Square("A", CPoint(5, 0));
    CLayer* b = Square("B", CPoint(25, 30));
    CLayer* c = Square("C", CPoint(45, 60));
    Select({a});
    EXPECT_EQ(Run(new CAlignLayersCmd(AlignMode::Top)), CmdResult::NothingDone);
    Select({a, b});
    EXPECT_EQ(Run(new CDistributeLinkedLayersCmd(AlignMode::Top)), CmdResult::NothingDone);
    c->SetState(c->GetState() | LayerState::LockPosition);
    Select({a, b, c});
    EXPECT_EQ(Run(new CAlignLayersCmd(AlignMode::Top)), CmdResult::NothingDone);
    EXPECT_EQ(b->GetBounds().top, 30);
    EXPECT_EQ(Steps(), 0);
}
