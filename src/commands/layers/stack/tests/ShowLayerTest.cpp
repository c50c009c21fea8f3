// Showing, hiding and isolating layers, and dissolving groups into their parents.
#include "src/commands/layers/stack/ShowLayerCmds.h"
#include "src/commands/layers/stack/tests/LayerTestDoc.h"

// Each test starts from the same tree: A stands beside Outer, which holds Inner (with X and Y) and
// then B. Member initializers run in declaration order, so each group must be declared before the
// layers added to it.
struct ShowLayerTest : LayerDocTest {
    CLayer* a = Add(MakeLayer("A"));
    CCompositeLayer* outer = static_cast<CCompositeLayer*>(Add(MakeGroup("Outer")));
    CCompositeLayer* inner = static_cast<CCompositeLayer*>(AddTo(*outer, MakeGroup("Inner")));
    CLayer* x = AddTo(*inner, MakeLayer("X"));
    CLayer* y = AddTo(*inner, MakeLayer("Y"));
    CLayer* b = AddTo(*outer, MakeLayer("B"));

    // Gives one character per layer in the order a, outer, inner, x, y, b: the first letter of its
    // name, or a dash when it is hidden. With A and B hidden the result is "-OIXY-".
    std::string Visible() const
    {
        std::string shown;
        for (const CLayer* layer : std::initializer_list<const CLayer*>{a, outer, inner, x, y, b})
            shown += layer->IsVisible() ? layer->GetName().substr(0, 1) : "-";
        return shown;
    }
};

TEST_F(ShowLayerTest, AltClickIsolatesASecondRestoresAndAPlainClickBetweenForgets)
{
    ASSERT_EQ(Run(new CShowLayerCmd(x, true, true)), CmdResult::Done);
    EXPECT_EQ(Visible(), "-OIX--") << "only the layer and its groups stay";
    ASSERT_EQ(Run(new CShowLayerCmd(x, true, true)), CmdResult::Done);
    EXPECT_EQ(Visible(), "AOIXYB");
    EXPECT_EQ(Steps(), 0) << "showing is no undo step";

    // Isolates X again, then hides it with a plain click. Had the remembered layers survived that
    // click, the last Alt-click would bring back "AOIXYB" instead of isolating X.
    ASSERT_EQ(Run(new CShowLayerCmd(x, true, true)), CmdResult::Done);
    ASSERT_EQ(Run(new CShowLayerCmd(x, false, false)), CmdResult::Done);
    EXPECT_EQ(Visible(), "-OI---");
    ASSERT_EQ(Run(new CShowLayerCmd(x, true, true)), CmdResult::Done);
    EXPECT_EQ(Visible(), "-OIX--") << "the remembered layers were forgotten";
}

TEST_F(ShowLayerTest, ShowingALayerInAHiddenGroupShowsEveryAncestor)
{
    // Clears the Visible bit alone, so the other state bits of the three layers stay as they were.
    for (CLayer* layer : {static_cast<CLayer*>(outer), static_cast<CLayer*>(inner), y})
        layer->SetState(layer->GetState() & ~DWORD(LayerState::Visible));
    ASSERT_EQ(Run(new CShowLayerCmd(y, true, false)), CmdResult::Done);
    EXPECT_TRUE(y->IsVisible(true));
    EXPECT_EQ(Visible(), "AOIXYB");
}

TEST_F(ShowLayerTest, HidingActsOnTheVisibleSelectedLayersAndNeedsOne)
{
    Select({a, b});
    ASSERT_EQ(Run(new CShowLayerCmd(false, false)), CmdResult::Done);
    EXPECT_EQ(Visible(), "-OIXY-");
    EXPECT_EQ(Run(new CShowLayerCmd(false, false)), CmdResult::NothingDone) << "all selected are hidden";
    EXPECT_EQ(Run(new CShowLayerCmd(true, false)), CmdResult::Done);
    EXPECT_EQ(Visible(), "AOIXYB");
}

TEST_F(ShowLayerTest, ANestedGroupUngroupedLeavesItsChildrenInOrderSelectedInTheEnclosingGroup)
{
    Select({inner});
    ASSERT_EQ(Run(new CUngroupLayersCmd), CmdResult::Done);
    EXPECT_EQ(Names(*outer), "X Y B");
    const CSelection& selection = doc.GetSelectedLayers();
    // A count of two together with both lookups succeeding proves that X and Y are selected and
    // nothing else is.
    EXPECT_EQ(selection.GetCount(), 2);
    EXPECT_GE(selection.Find(x), 0);
    EXPECT_GE(selection.Find(y), 0);
    EXPECT_EQ(Steps(), 1);
    Undo();
    EXPECT_EQ(Names(*outer), "Inner[X Y] B");
    Redo();
    EXPECT_EQ(Names(*outer), "X Y B");

    // A is no group, so there is nothing to dissolve.
    Select({a});
    EXPECT_EQ(Run(new CUngroupLayersCmd), CmdResult::NothingNeeded);
}
