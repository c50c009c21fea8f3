// CSelectLayerCmd: the kinds of selection change, the modes, and what it does besides.
#include "src/commands/layers/stack/tests/LayerTestDoc.h"

#include "src/commands/layers/stack/SelectLayerCmd.h"

namespace {
using SelectLayerTest = LayerDocTest;

// Sorted, so the expected text does not depend on the order in which layers entered the selection.
std::string SelectedNames(const CTavrinDoc& doc)
{
    std::vector<std::string> names;
    const CSelection& selection = doc.GetSelectedLayers();
    for (int i = 0; i < selection.GetCount(); ++i) names.push_back(selection.GetLayer(i)->GetName());
    std::sort(names.begin(), names.end());
    std::string joined;
    for (const std::string& name : names) joined += name;
    return joined;
}
} // namespace

TEST_F(SelectLayerTest, EachKindChangesTheSelectionAndTheCurrentLayer)
{
    struct Case { int kind; const char* target; const char* selected; const char* current; };
    // Starting with B selected and current in A B C D (bottom first).
    for (const Case& c : {Case{CSelectLayerCmd::Replace, "D", "D", "D"}, Case{CSelectLayerCmd::Add, "D", "BD", ""},
                          Case{CSelectLayerCmd::Range, "D", "BCD", ""}, Case{CSelectLayerCmd::Range, "A", "AB", ""}}) {
        // Every case empties the document and builds A to D again, so no selection carries over.
        // Layers are looked up by name after that, as pointers from the previous pass belong to
        // removed layers.
        CTavrinDoc& d = doc;
        while (d.GetLayerCount()) d.RemoveLayer(d.GetTopLayer(), false);
        for (const char* name : {"A", "B", "C", "D"}) Add(MakeLayer(name));
        Select({d.FindLayerByName("B")});
        EXPECT_EQ(Run(new CSelectLayerCmd(d.FindLayerByName(c.target), c.kind)), CmdResult::Done);
        EXPECT_EQ(SelectedNames(d), c.selected) << c.kind << c.target;
        EXPECT_EQ(d.GetCurrentLayer() ? d.GetCurrentLayer()->GetName() : "", c.current) << c.kind << c.target;
    }
}

TEST_F(SelectLayerTest, RemovingLeavesTheLastOneCurrentAndTheCurrentLayerNeedsNothing)
{
    CLayer* a = Add(MakeLayer("A"));
    CLayer* b = Add(MakeLayer("B"));
    Select({a, b});
    // Two selected layers leave none current. Removing B leaves A as the only one, and the command
    // makes it current again.
    EXPECT_EQ(Run(new CSelectLayerCmd(b, CSelectLayerCmd::Remove)), CmdResult::Done);
    EXPECT_EQ(doc.GetCurrentLayer(), a);
    // A is already the whole selection and the current layer, so replacing the selection with it
    // would change nothing.
    EXPECT_EQ(Run(new CSelectLayerCmd(a, CSelectLayerCmd::Replace)), CmdResult::NothingNeeded);
    // Not an undo step.
    EXPECT_EQ(Steps(), 0);
}

TEST_F(SelectLayerTest, ModesFindTheLayerAboveBelowTopAndBottomAndAHiddenOneIsShown)
{
    CLayer* a = Add(MakeLayer("A"));
    CLayer* b = Add(MakeLayer("B"));
    CLayer* c = Add(MakeLayer("C"));
    Select({b});
    struct Case { DWORD mode; CLayer* becomes; };
    // The cases chain, each starting from the layer the last one chose: from B, mode 1 goes up to
    // C, 2 goes down to B, 4 goes to the bottom, A, and 3 goes straight to the top, C.
    for (const Case& k : {Case{1, c}, Case{2, b}, Case{4, a}, Case{3, c}}) {
        EXPECT_EQ(Run(new CSelectLayerCmd(k.mode)), CmdResult::Done) << k.mode;
        EXPECT_EQ(doc.GetCurrentLayer(), k.becomes) << k.mode;
    }
    // C is the top layer after the loop, so there is none above it to find.
    EXPECT_EQ(Run(new CSelectLayerCmd(DWORD(1))), CmdResult::NothingDone);
    // Only the Visible bit is cleared; the rest of the state is kept. Selecting A then has to set
    // that bit again.
    a->SetState(a->GetState() & ~LayerState::Visible);
    EXPECT_EQ(Run(new CSelectLayerCmd(a, CSelectLayerCmd::Replace)), CmdResult::Done);
    EXPECT_TRUE(a->IsVisible());
}
