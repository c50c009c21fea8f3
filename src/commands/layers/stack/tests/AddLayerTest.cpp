// Where CAddLayerCmd puts a new layer, and the commands that build layers for it.
#include "src/commands/layers/stack/tests/LayerTestDoc.h"

#include "src/commands/layers/stack/AddLayerCmd.h"
#include "src/commands/layers/stack/CreateLayerCmds.h"
#include "src/commands/layers/stack/LayerCommandHooks.h"
#include "src/document/frames/Frame.h"
#include "src/document/frames/FrameSelection.h"
#include "src/util/region/Region.h"

namespace {

// Runs CAddLayerCmd with the same fixed arguments for every test and returns its result code. The
// layer moves into the command, so a test that needs it later must take its pointer or id
// beforehand.
struct AddLayerTest : LayerDocTest {
    int AddNew(std::unique_ptr<CLayer> layer)
    {
        return Run(new CAddLayerCmd(&doc, std::move(layer), 239, true, true, true, true));
    }
};

// One placement case. The name becomes part of the test's name, so it must be unique and made of
// letters and digits. In the expected text layers run bottom first, brackets hold a group's
// children, ^ marks a layer clipped to the one below, and N is the new layer.
struct Placement {
    const char* name;
    std::function<void(AddLayerTest&)> build; // fills the document and chooses the current layer
    bool newGroup;
    const char* expected;
};

class AddLayerPlacementTest : public AddLayerTest, public ::testing::WithParamInterface<Placement> {};

const Placement kPlacements[] = {
    {"EmptyDocument", [](AddLayerTest&) {}, false, "N"},
    {"InAClippingRunAboveItsTopUnclipped",
     [](AddLayerTest& t) {
         // C1 and C2 are clipped to Base, the current layer. Placed directly above Base, N would
         // split that run, so it goes above C2 and stays unclipped.
         CLayer* base = t.Add(MakeLayer("Base"));
         t.Add(MakeLayer("C1"))->SetClipToLayerBelow(true);
         t.Add(MakeLayer("C2"))->SetClipToLayerBelow(true);
         t.Add(MakeLayer("Top"));
         t.Select({base});
     },
     false, "Base ^C1 ^C2 N Top"},
    {"DirectlyBelowAClippedLayerClipped",
     [](AddLayerTest& t) {
         // G is collapsed and C above it is clipped, so N lands between the two. It has to become
         // clipped itself to keep the run together.
         CLayer* group = t.Add(MakeGroup("G", false));
         t.Add(MakeLayer("C"))->SetClipToLayerBelow(true);
         t.Select({group});
     },
     false, "G[] ^N ^C"},
    {"ExpandedGroupTopInsideIt",
     [](AddLayerTest& t) {
         // G is expanded here, so N goes inside it, above A, and not between G and Top.
         auto group = MakeGroup("G");
         t.AddTo(*group, MakeLayer("A"));
         CLayer* g = t.Add(std::move(group));
         t.Add(MakeLayer("Top"));
         t.Select({g});
     },
     false, "G[A N] Top"},
    {"CollapsedTopLevelGroupJustAboveIt",
     [](AddLayerTest& t) {
         // The second argument false makes the group collapsed. N then stays outside, directly
         // above G and below Top.
         auto group = MakeGroup("G", false);
         t.AddTo(*group, MakeLayer("A"));
         CLayer* g = t.Add(std::move(group));
         t.Add(MakeLayer("Top"));
         t.Select({g});
     },
     false, "G[A] N Top"},
    {"CollapsedNestedGroupTopOfItsParent",
     [](AddLayerTest& t) {
         // The inner group is added first and so lies below A. Unlike a collapsed group at top
         // level, it does not get N directly above it: N goes to the top of the parent, above A.
         auto outer = MakeGroup("O");
         auto inner = MakeGroup("I", false);
         CLayer* i = t.AddTo(*outer, std::move(inner));
         t.AddTo(*outer, MakeLayer("A"));
         t.Add(std::move(outer));
         t.Select({i});
     },
     false, "O[I[] A N]"},
    {"NewGroupNeverEntersTheCurrentGroup",
     [](AddLayerTest& t) {
         // The same expanded group took a plain layer inside in the case above; a new group is
         // placed above it instead.
         auto group = MakeGroup("G");
         t.AddTo(*group, MakeLayer("A"));
         CLayer* g = t.Add(std::move(group));
         t.Select({g});
     },
     true, "G[A] N[]"},
    {"NoCurrentLayerAboveTheTopmost",
     [](AddLayerTest& t) {
         t.Add(MakeLayer("A"));
         t.Add(MakeLayer("B"));
         // Selection and current layer are both emptied, so the command has no layer to go by and
         // must use the top of the document.
         t.doc.GetSelectedLayers().Clear();
         t.doc.SetCurrentLayer(nullptr);
         t.doc.GetSelectedLayers().Clear();
     },
     false, "A B N"},
};

} // namespace

TEST_P(AddLayerPlacementTest, PlacesTheNewLayerAndMakesItTheOnlySelectedOne)
{
    GetParam().build(*this);
    // The explicit conversion gives both branches of the conditional the same pointer type.
    // Pointer and id are read next, because the move into AddNew leaves this variable null.
    std::unique_ptr<CLayer> layer = GetParam().newGroup ? std::unique_ptr<CLayer>(MakeGroup("N")) : MakeLayer("N");
    const CLayer* added = layer.get();
    const auto id = added->GetId();
    EXPECT_EQ(AddNew(std::move(layer)), CmdResult::Done);
    EXPECT_EQ(Names(doc), GetParam().expected);
    EXPECT_EQ(doc.GetCurrentLayer(), added);
    EXPECT_EQ(doc.GetSelectedLayers().GetCount(), 1);
    Undo(); // the undone step owns the layer now: only its id is looked for
    EXPECT_EQ(doc.FindLayerById(id), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Placements, AddLayerPlacementTest, ::testing::ValuesIn(kPlacements),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AddLayerTest, EachSelectedFrameGetsAnItemForTheNewLayer)
{
    Add(MakeLayer("A"));
    doc.SetAnimated(true);
    for (int i = 0; i < 4; ++i) doc.AddFrame(std::make_unique<CFrame>());
    // Frames 2 and 3 are selected and frame 1 is not, so frame 1 must report -1 for the new layer.
    // The other two must hold an item that carries the layer's opacity of 40.
    doc.GetFrameSelection().AddFrame(doc.GetFrame(2), false);
    doc.GetFrameSelection().AddFrame(doc.GetFrame(3), true);
    auto layer = MakeLayer("N", CRect(3, 4, 7, 8));
    layer->SetOpacity(40);
    CLayer* added = layer.get();
    AddNew(std::move(layer));
    EXPECT_EQ(doc.GetFrame(1)->FindItemIndex(*added), -1);
    for (int i : {2, 3}) {
        SCOPED_TRACE(i);
        const FrameItem* item = doc.GetFrame(i)->GetItem(*added);
        // A missing item has to end the test here, since the next line reads through the pointer.
        ASSERT_TRUE(item);
        EXPECT_EQ(item->m_opacity, 40);
        EXPECT_TRUE(doc.GetFrame(i)->IsLayerVisible(*added));
    }
}

TEST_F(AddLayerTest, LayerFromSelectionCopiesOrCutsTheSelectedPixelsAsOneStep)
{
    CLayer* source = Add(MakeLayer("Layer 1", CRect(0, 0, 8, 8), 0x0000FF));
    Select({source});
    auto selection = std::make_unique<CRegion>();
    // The region lies within the 8 by 8 source. Point (3, 3) is inside it and (1, 1) outside,
    // which is why the checks below read these two.
    ASSERT_TRUE(selection->Create(CRect(2, 2, 5, 6), 255, 8));
    doc.SetSelectionRegion(std::move(selection));

    EXPECT_EQ(Run(new CCreateLayerFromSelectionCmd(false)), CmdResult::Done);
    CLayer* copy = doc.GetTopLayer();
    EXPECT_EQ(copy->GetName(), "Layer 2");
    EXPECT_EQ(copy->GetBounds(), CRect(2, 2, 5, 6));
    // The top byte is the alpha, so the opaque pixel of colour 0x0000FF reads as 0xFF0000FF. The
    // source must show the same value, as this first run copies.
    EXPECT_EQ(copy->GetPixelAt(CPoint(3, 3)), 0xFF0000FFu);
    EXPECT_EQ(source->GetPixelAt(CPoint(3, 3)), 0xFF0000FFu);

    // The source is selected again because the new layer took over the selection. This run cuts:
    // alpha falls to 0 at (3, 3) and the pixel at (1, 1) stays.
    Select({source});
    EXPECT_EQ(Run(new CCreateLayerFromSelectionCmd(true)), CmdResult::Done);
    EXPECT_EQ(source->GetPixelAt(CPoint(3, 3)) >> 24, 0u);
    EXPECT_EQ(source->GetPixelAt(CPoint(1, 1)), 0xFF0000FFu);
    // Source, copy and cut layer make three. A single Undo must both remove the cut layer and give
    // the source its pixels back, which shows that the two changes form one step.
    EXPECT_EQ(doc.GetLayerCount(), 3);
    Undo();
    EXPECT_EQ(doc.GetLayerCount(), 2);
    EXPECT_EQ(source->GetPixelAt(CPoint(3, 3)), 0xFF0000FFu);

    doc.SetSelectionRegion(nullptr);
    EXPECT_EQ(Run(new CCreateLayerFromSelectionCmd(false)), CmdResult::NothingDone);
}

TEST_F(AddLayerTest, LinkedLayersGoIntoANewGroupButTheBackgroundStays)
{
    CLayer* background = Add(MakeOpaqueLayer("Background"));
    CLayer* a = Add(MakeLayer("A"));
    Add(MakeLayer("B"));
    CLayer* c = Add(MakeLayer("C"));
    // A, C and the background share one link group and B stays out of it, so the result shows both
    // who is taken in and who is left.
    const int link = a->NewLinkGroup();
    c->SetLinkGroup(link);
    background->SetLinkGroup(link);
    Select({c});
    LayerOptionsChoice shown;
    // The hook stands in for the options dialog: it keeps the proposed choice for the name check
    // and accepts it by returning true. It refers to a local variable and the hooks are shared, so
    // they are reset right after the run.
    GetLayerCommandHooks().layerOptionsDialog = [&](LayerOptionsChoice& choice) {
        shown = choice;
        return true;
    };
    EXPECT_EQ(Run(new CCreateLayerGroupFromLinkedLayersCmd), CmdResult::Done);
    GetLayerCommandHooks() = {};
    EXPECT_EQ(shown.name, "Group 1");
    // A joins C in the group, which stands above B where C was. The background is linked too but
    // keeps its place at the bottom.
    EXPECT_EQ(Names(doc), "Background B Group 1[A C]");
    Undo();
    EXPECT_EQ(Names(doc), "Background A B C");

    // A selected layer without links gives the command nothing to group.
    Add(MakeLayer("Unlinked"));
    Select({doc.GetTopLayer()});
    EXPECT_EQ(Run(new CCreateLayerGroupFromLinkedLayersCmd), CmdResult::NothingDone);
}
