// CDuplicateLayerCmd: names, groups, the background, placing into another document and
// making a new one.
#include "src/commands/layers/stack/tests/LayerTestDoc.h"

#include "src/commands/layers/stack/DuplicateLayerCmd.h"
#include "src/commands/layers/stack/LayerCommandHooks.h"
#include "src/document/params/DocParams.h"
#include "src/settings/PreferenceSettings.h"

namespace {

// Stands in for the dialog: shown collects the choices as the command proposed them, and answer
// then edits the choice that the command goes on to use.
struct DuplicateLayerTest : LayerDocTest {
    std::vector<DuplicateLayerChoice> shown;
    // What the dialog answers: the choice as shown, changed by this, or Cancel when it is empty.
    std::function<void(DuplicateLayerChoice&)> answer = [](DuplicateLayerChoice&) {};

    DuplicateLayerTest()
    {
        GetLayerCommandHooks().duplicateLayerDialog = [this](DuplicateLayerChoice& choice) {
            // Stored before answer may change the choice, so shown holds the command's proposals
            // and not the edited values.
            shown.push_back(choice);
            // Calling an empty std::function would throw, so it is tested first and taken as
            // Cancel.
            if (!answer) return false;
            answer(choice);
            return true;
        };
    }
    // The dialog hook refers to this fixture and would outlive it if it were not cleared.
    ~DuplicateLayerTest() override { GetLayerCommandHooks() = {}; }
};

} // namespace

TEST_F(DuplicateLayerTest, ASingleLayerProposesItsCopyNameNumberedOnceThatIsTaken)
{
    CLayer* sky = Add(MakeLayer("Sky"));
    Select({sky});
    EXPECT_EQ(Run(new CDuplicateLayerCmd), CmdResult::Done);
    // The first run leaves the copy selected, so Sky has to be selected again; otherwise the copy
    // would be duplicated instead.
    Select({sky});
    EXPECT_EQ(Run(new CDuplicateLayerCmd), CmdResult::Done);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].layerName, "Sky");
    EXPECT_EQ(shown[0].copyName, "Sky Copy");
    EXPECT_EQ(shown[1].copyName, "Sky Copy 2");
    // Each copy goes directly above its source, so the second one lands between Sky and the first
    // copy, at index 1.
    EXPECT_EQ(Names(doc), "Sky Sky Copy 2 Sky Copy");
    EXPECT_NE(doc.GetTopLayer()->GetId(), sky->GetId());
    EXPECT_EQ(doc.GetSelectedLayers().GetAnchorLayer(), doc.GetLayer(1));

    Undo();
    EXPECT_EQ(Names(doc), "Sky Sky Copy");
}

TEST_F(DuplicateLayerTest, AGroupSelectedWithItsChildIsCopiedOnceAndTheBackgroundCopyIsTransparent)
{
    CLayer* background = Add(MakeOpaqueLayer("Background"));
    auto group = MakeGroup("G");
    CLayer* child = AddTo(*group, MakeLayer("C"));
    CLayer* g = Add(std::move(group));
    // The child is copied within its group and not by itself, so three selected layers give two
    // copies.
    Select({child, g, background});
    EXPECT_EQ(Run(new CDuplicateLayerCmd), CmdResult::Done);
    // With several layers there is no single name to show.
    EXPECT_EQ(shown.back().layerName, "");
    // The copies stand together above G in stack order, although the background was selected last.
    EXPECT_EQ(Names(doc), "Background G[C] Background Copy G Copy[C]");
    // A copy of the background is an ordinary layer, so it has to allow transparency.
    EXPECT_TRUE(doc.GetLayer(2)->IsTransparent());
    EXPECT_FALSE(doc.IsBackgroundLayer(doc.GetLayer(2)));
    EXPECT_EQ(doc.GetSelectedLayers().GetCount(), 2);
}

TEST_F(DuplicateLayerTest, CopiesIntoAnotherDocumentAreCentredOnItsCanvasAndCancelLeavesNoStep)
{
    CTavrinDoc other;
    // The target document needs a command stack of its own, because the step for the pasted copy
    // is recorded there.
    InstallCommandStack(other, kUndoSteps.defaultValue);
    other.SetSize(CSize(300, 200));
    CLayer* layer = Add(MakeLayer("L", CRect(10, 10, 111, 61)));
    Select({layer});
    answer = [&](DuplicateLayerChoice& choice) { choice.target = &other; };
    EXPECT_EQ(Run(new CDuplicateLayerCmd), CmdResult::Done);
    ASSERT_EQ(other.GetLayerCount(), 1);
    // The layer is 101 by 51. On 300 by 200 it starts at (300 - 101) / 2 = 99 and (200 - 51) / 2 =
    // 74, halves dropped, and ends at 200 and 125.
    EXPECT_EQ(other.GetLayer(0)->GetBounds(), CRect(99, 74, 200, 125));
    EXPECT_EQ(other.GetLayer(0)->GetName(), "L Copy");
    EXPECT_EQ(GetCommandStack(&other)->UndoSize(), 1);

    // An empty answer makes the dialog hook report Cancel.
    answer = nullptr;
    const int steps = Steps();
    EXPECT_EQ(Run(new CDuplicateLayerCmd), CmdResult::Cancelled);
    EXPECT_EQ(Steps(), steps);
    EXPECT_EQ(doc.GetLayerCount(), 1);
}

TEST_F(DuplicateLayerTest, ANewDocumentHoldsOnlyTheCopiesAt96DpiModifiedWithAnEmptyHistory)
{
    doc.SetSize(CSize(40, 30));
    doc.SetResolution(300);
    CLayer* a = Add(MakeLayer("A"));
    CLayer* b = Add(MakeLayer("B", CRect(5, 5, 9, 9)));
    Select({a, b});
    CTavrinDoc made;
    CDocParams asked;
    // Plays the part of opening a document: it notes the requested parameters and hands back made
    // with a Background layer in it, which the command must remove for only A and B to remain.
    GetLayerCommandHooks().openNewDocument = [&](const CDocParams& params, const std::string&) {
        asked = params;
        InstallCommandStack(made, kUndoSteps.defaultValue);
        made.SetSize(CSize(params.m_width, params.m_height));
        made.SetResolution(params.m_resolution);
        made.AddLayer(MakeOpaqueLayer("Background"), true);
        return &made;
    };
    // A null target asks for a new document instead of an open one.
    answer = [](DuplicateLayerChoice& choice) { choice.target = nullptr; };
    EXPECT_EQ(Run(new CDuplicateLayerCmd), CmdResult::Done);
    // The size, 40 by 30, comes from the source document, but its resolution of 300 does not: 96
    // is asked for.
    EXPECT_EQ(asked, CDocParams(1, 40, 30, 96.0, ColourMode::RGB, 8, 1, 0));
    EXPECT_EQ(Names(made), "A B");
    // B keeps its position here and is not centred, as it would be in an existing document.
    EXPECT_EQ(made.GetLayer(1)->GetBounds(), CRect(5, 5, 9, 9));
    EXPECT_TRUE(made.IsModified());
    // The new document counts as modified, yet nothing in it can be undone, since filling it is
    // part of making it.
    EXPECT_EQ(GetCommandStack(&made)->UndoSize(), 0);
    EXPECT_EQ(doc.GetLayerCount(), 2);
}
