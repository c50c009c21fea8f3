// The Layers menu through the main frame's routing: its target runs the layer commands on the
// active document as undo steps and keeps the items' state.
#include "FrameFixture.h"

#include "src/app/shell/ProgramRegistration.h"
#include "src/commands/layers/LayerCommandIds.h"
#include "src/commands/layers/target/LayerCt.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/settings/PreferenceSettings.h"
#include "src/undo/core/Cmd.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/util/region/Region.h"

#include <functional>

namespace {

// The document here has no window: the commands reach it through the active document source, and
// the menu state and commands go through the frame's command targets.
struct LayerMenuTest : FrameTest {
    CTavrinDoc doc;

    void SetUp() override
    {
        FrameTest::SetUp();
        RegisterProgramParts();
        // The bare document gets its undo stack by hand, sized by the preference's default; the
        // tests fetch the same stack with GetCommandStack.
        InstallCommandStack(doc, kUndoSteps.defaultValue);
        CCmd::SetActiveDocumentSource([this] { return &doc; });
        Load();
        // The registry is local to SetUp: the layer targets are registered in it first, then the
        // frame creates its targets from it.
        CommandTargetRegistry targets;
        RegisterLayerTargets(targets);
        frame->CreateCommandTargets(targets);
    }
    void TearDown() override
    {
        // The source captures this fixture, so it is cleared before the fixture goes away.
        CCmd::SetActiveDocumentSource({});
        FrameTest::TearDown();
    }
    // Adds a 4 x 4 layer with transparency at the origin, filled with a COLORREF, so 0x0000FF is
    // red and 0x00FF00 is green. The document owns the layer; the returned pointer is good only
    // while the layer exists there.
    CLayer* AddLayer(const char* name, COLORREF colour)
    {
        auto layer = std::make_unique<CLayer>();
        layer->SetName(name);
        layer->CreateBitmap(CSize(4, 4), ColourMode::RGB, 8, true);
        layer->FillColour(colour, 100, nullptr, 7);
        // The raw pointer has to be taken before the move, which leaves the unique_ptr empty.
        CLayer* added = layer.get();
        doc.AddLayer(std::move(layer), true);
        return added;
    }
    // Asks for an item's state as a menu does before it opens, by sending a CCmdUI through the
    // frame. As in MFC, the true argument disables an id without a handler, so false can also mean
    // that no target took the command.
    bool Enabled(UINT id)
    {
        CCmdUI state(id);
        state.DoUpdate(frame, true);
        return state.IsEnabled();
    }
};

} // namespace

TEST_F(LayerMenuTest, MoveUpMovesTheLayerAsOneUndoStepAndIsDisabledOnceItIsTopmost)
{
    CLayer* lower = AddLayer("Lower", 0x0000FF);
    AddLayer("Upper", 0x00FF00);
    // Adding "Upper" last left it current, so "Lower" is made both the current layer and the only
    // selected one before the move.
    doc.SetCurrentLayer(lower);
    doc.GetSelectedLayers().Clear();
    doc.GetSelectedLayers().AddLayer(lower, true);
    ASSERT_TRUE(Enabled(ID_LAYERS_ARRANGE_MOVEUP));

    Command(ID_LAYERS_ARRANGE_MOVEUP);
    EXPECT_EQ(doc.GetTopLayer(), lower);
    // The red pixel shows that the layer's content moved along with its place in the stack.
    EXPECT_EQ(doc.GetTopLayer()->GetPixelAt(CPoint(1, 1)), 0xFF0000FFu);
    EXPECT_FALSE(Enabled(ID_LAYERS_ARRANGE_MOVEUP));
    EXPECT_TRUE(Enabled(ID_LAYERS_ARRANGE_MOVEDOWN));

    LumivexCmdStack* stack = GetCommandStack(&doc);
    ASSERT_EQ(stack->UndoSize(), 1);
    stack->Undo();
    // The item's state must follow the undo too: with "Lower" at the bottom again there is a layer
    // to move past.
    EXPECT_EQ(doc.GetBottomLayer(), lower);
    EXPECT_TRUE(Enabled(ID_LAYERS_ARRANGE_MOVEUP));
}

TEST_F(LayerMenuTest, WithoutAnActiveDocumentTheArrangeItemsAreDisabled)
{
    // Replaces the source from SetUp with an empty one, so the update handlers get no document and
    // have to disable the items.
    CCmd::SetActiveDocumentSource({});
    for (UINT id : {ID_LAYERS_ARRANGE_BRINGTOFRONT, ID_LAYERS_ARRANGE_MOVEUP, ID_LAYERS_ARRANGE_MOVEDOWN,
                    ID_LAYERS_ARRANGE_SENDTOBACK})
        EXPECT_FALSE(Enabled(id)) << id;
}

namespace {

// A Layers menu entry run through the frame: what it needs, what it does, and that one undo
// takes it back. The document starts with an opaque bottom layer "Bottom" (white) and a
// transparent red "Top" 4 x 4 at the origin, which is current and selected.
struct MenuEntry {
    // Also becomes the end of the test's name, so it has to be unique and made only of letters,
    // digits and underscores, as GoogleTest requires.
    const char* name;
    UINT id;
    // May be empty, and is then skipped. It changes the document directly rather than by commands,
    // so it adds no undo step and its result is the state that the undo must return to.
    std::function<void(CTavrinDoc&)> prepare;
    // Judges the document after the command and before the undo.
    std::function<bool(const CTavrinDoc&)> done;
};

// Compares names from the bottom layer up. The count is checked first, so GetLayer is not asked
// for an index past the end, and an extra layer fails the comparison as well.
bool LayerNamesAre(const CTavrinDoc& doc, std::initializer_list<const char*> names)
{
    if (doc.GetLayerCount() != int(names.size())) return false;
    int i = 0;
    for (const char* name : names)
        if (doc.GetLayer(i++)->GetName() != name) return false;
    return true;
}

// Selects 2 x 2 pixels of the 4 x 4 layer. The right and bottom edges of a CRect are exclusive, so
// pixel (1, 1) is inside and (3, 3) outside; the entries below probe these two points.
void SelectTopLeft(CTavrinDoc& doc)
{
    auto selection = std::make_unique<CRegion>();
    selection->Create(CRect(0, 0, 2, 2), 255, 8);
    doc.SetSelectionRegion(std::move(selection));
}

// Each row runs on a document of its own, so the order of the rows does not matter. The commands
// act on "Top", the current layer, unless the entry itself looks elsewhere, as DeleteHidden does.
const MenuEntry kMenuEntries[] = {
    {"Duplicate", ID_LAYER_DUPLICATE, {},
     [](const CTavrinDoc& doc) { return LayerNamesAre(doc, {"Bottom", "Top", "Top Copy"}); }},
    {"Delete", ID_LAYER_DELETE, {}, [](const CTavrinDoc& doc) { return LayerNamesAre(doc, {"Bottom"}); }},
    {"DeleteHidden", ID_DELETE_HIDDEN_LAYERS, [](CTavrinDoc& doc) { doc.GetTopLayer()->SetStateFlag(0, false); },
     [](const CTavrinDoc& doc) { return LayerNamesAre(doc, {"Bottom"}); }},
    {"LayerFromSelectionCopy", ID_NEW_LAYER_FROM_SELECTION_COPY, SelectTopLeft,
     [](const CTavrinDoc& doc) {
         // The copied layer lands on top and carries the red from inside the selection.
         return doc.GetLayerCount() == 3 && doc.GetTopLayer()->GetPixelAt(CPoint(1, 1)) == 0xFF0000FFu;
     }},
    {"LayerFromSelectionCut", ID_NEW_LAYER_FROM_SELECTION_CUT, SelectTopLeft,
     [](const CTavrinDoc& doc) { return doc.GetLayerCount() == 3 && doc.GetLayer(1)->GetPixelAt(CPoint(1, 1)) >> 24 == 0; }},
    {"HideAll", ID_LAYER_HIDE_ALL, {},
     [](const CTavrinDoc& doc) { return doc.GetTopLayer()->GetMask() && doc.GetTopLayer()->GetMask()->GetValueAt(CPoint(1, 1)) == 0; }},
    {"RevealSelection", ID_LAYER_REVEAL_SELECTION, SelectTopLeft,
     [](const CTavrinDoc& doc) { return doc.GetTopLayer()->GetMask() && doc.GetTopLayer()->GetMask()->GetValueAt(CPoint(3, 3)) == 0; }},
    {"AddMaskButton", ID_ADD_LAYER_MASK_BUTTON, SelectTopLeft,
     [](const CTavrinDoc& doc) { return doc.GetTopLayer()->GetMask() && doc.GetTopLayer()->GetMask()->GetValueAt(CPoint(1, 1)) == 255; }},
    {"AddDepthMap", ID_ADD_LAYER_DEPTH_MAP, {},
     [](const CTavrinDoc& doc) {
         // Adding the map also makes it the edit target, which is why the test checks after the
         // undo that the target is the layer's pixels again.
         return doc.GetTopLayer()->GetHeightMap() && doc.GetEditTarget() == EditTarget::HeightMap;
     }},
    {"LayerToBackground", ID_LAYER_TO_BACKGROUND,
     [](CTavrinDoc& doc) { doc.GetBottomLayer()->SetState(doc.GetBottomLayer()->GetState() | LayerState::Transparent); },
     [](const CTavrinDoc& doc) {
         // The bottom layer was made transparent beforehand, so the document has no background.
         // "Top" then becomes "Background" at index 0 with its red pixels, and "Bottom" ends up
         // above it.
         return LayerNamesAre(doc, {"Background", "Bottom"}) && doc.GetBottomLayer()->GetPixelAt(CPoint(1, 1)) == 0xFF0000FFu;
     }},
    {"ConvertToFilterLayer", ID_CONVERT_TO_FILTER_LAYER, {},
     [](const CTavrinDoc& doc) {
         // The conversion changes the kind of layer but keeps its place, its name and the pixels
         // it shows.
         return LayerNamesAre(doc, {"Bottom", "Top"}) && doc.GetTopLayer()->IsFilterLayer() &&
                doc.GetTopLayer()->GetPixelAt(CPoint(1, 1)) == 0xFF0000FFu;
     }},
    {"SendToBottom", ID_LAYERS_ARRANGE_SENDTOBACK,
     [](CTavrinDoc& doc) { doc.GetBottomLayer()->SetState(doc.GetBottomLayer()->GetState() | LayerState::Transparent); },
     [](const CTavrinDoc& doc) { return LayerNamesAre(doc, {"Top", "Bottom"}); }},
};

class LayerMenuEntryTest : public LayerMenuTest, public ::testing::WithParamInterface<MenuEntry> {};

} // namespace

TEST_P(LayerMenuEntryTest, RunsThroughTheFrameAsOneUndoStep)
{
    // Built by hand instead of with AddLayer, because this layer must be opaque and must not
    // become the current one.
    auto bottom = std::make_unique<CLayer>();
    bottom->SetName("Bottom");
    bottom->CreateBitmap(CSize(4, 4), ColourMode::RGB, 8, false);
    bottom->FillColour(0xFFFFFF, 100, nullptr, 7);
    doc.AddLayer(std::move(bottom), false);
    AddLayer("Top", 0x0000FF);
    if (GetParam().prepare) GetParam().prepare(doc);
    // Taken after prepare, so it describes the prepared document: "Bottom Top" for every entry, as
    // the preparations rename nothing.
    const std::string before = doc.GetLayer(0)->GetName() + " " + doc.GetTopLayer()->GetName();
    ASSERT_TRUE(Enabled(GetParam().id));

    // A dialog the entry opens (Duplicate's) is accepted as shown.
    CDialog::SetRunHook([](CDialog& dialog) { dialog.SendMessage(WM_COMMAND, IDOK, 0); });
    Command(GetParam().id);
    CDialog::SetRunHook({});
    EXPECT_TRUE(GetParam().done(doc));
    LumivexCmdStack* stack = GetCommandStack(&doc);
    // Exactly one step: neither the layers added above nor prepare went through a command.
    ASSERT_EQ(stack->UndoSize(), 1);
    stack->Undo();
    EXPECT_EQ(doc.GetLayerCount(), 2);
    EXPECT_EQ(doc.GetLayer(0)->GetName() + " " + doc.GetTopLayer()->GetName(), before);
    // Layers are looked up by index again, not through kept pointers, so the check also holds when
    // a command or its undo puts another object in the layer's place.
    EXPECT_EQ(doc.GetLayer(1)->GetPixelAt(CPoint(1, 1)), 0xFF0000FFu);
    // The last three checks run for every entry, though only some of them add a mask, a depth map
    // or a new edit target.
    EXPECT_EQ(doc.GetLayer(1)->GetMask(), nullptr);
    EXPECT_EQ(doc.GetLayer(1)->GetHeightMap(), nullptr);
    EXPECT_EQ(doc.GetEditTarget(), EditTarget::LayerPixels);
}

INSTANTIATE_TEST_SUITE_P(Entries, LayerMenuEntryTest, ::testing::ValuesIn(kMenuEntries),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayerMenuTest, LinkLayersLinksTheTwoSelectedLayersAndUndoUnlinksThem)
{
    CLayer* lower = AddLayer("Lower", 0x0000FF);
    CLayer* upper = AddLayer("Upper", 0x00FF00);
    // Adding layers has already changed the selection, so it is emptied first; with nothing
    // selected there is nothing to link.
    doc.GetSelectedLayers().Clear();
    EXPECT_FALSE(Enabled(ID_LINK_LAYERS));
    doc.GetSelectedLayers().AddLayer(lower, true);
    doc.GetSelectedLayers().AddLayer(upper, true);
    ASSERT_TRUE(Enabled(ID_LINK_LAYERS));
    EXPECT_FALSE(Enabled(ID_UNLINK_LAYERS));

    Command(ID_LINK_LAYERS);
    // Two unlinked layers also have equal groups, so the comparison on the next line proves a link
    // only together with this check.
    EXPECT_NE(lower->GetLinkGroup(), CLayer::kNoLinkGroup);
    EXPECT_EQ(lower->GetLinkGroup(), upper->GetLinkGroup());
    // Both items follow the link groups: once the selected layers are linked together, only Unlink
    // is left to run.
    EXPECT_FALSE(Enabled(ID_LINK_LAYERS));
    EXPECT_TRUE(Enabled(ID_UNLINK_LAYERS));

    LumivexCmdStack* stack = GetCommandStack(&doc);
    ASSERT_EQ(stack->UndoSize(), 1);
    stack->Undo();
    EXPECT_EQ(lower->GetLinkGroup(), CLayer::kNoLinkGroup);
    EXPECT_EQ(upper->GetLinkGroup(), CLayer::kNoLinkGroup);
}

TEST_F(LayerMenuTest, HideLayersReadsShowLayersWhenEverySelectedLayerIsHiddenAndShowsThem)
{
    CLayer* lower = AddLayer("Lower", 0x0000FF);
    CLayer* upper = AddLayer("Upper", 0x00FF00);
    doc.GetSelectedLayers().Clear();
    doc.GetSelectedLayers().AddLayer(lower, true);
    doc.GetSelectedLayers().AddLayer(upper, true);
    // Reads the item's text as the update handler sets it. A handler that sets none gives "",
    // which fails the comparisons.
    auto text = [this] {
        CCmdUI state(ID_HIDE_LAYERS);
        state.DoUpdate(frame, true);
        return state.GetText().value_or("");
    };
    EXPECT_EQ(text(), "Hide Layers");
    // Flag 0 is the visibility, the same one the DeleteHidden entry clears. It is set directly,
    // without a command.
    lower->SetStateFlag(0, false);
    EXPECT_EQ(text(), "Hide Layers") << "one of them is visible";
    // In the mixed state the command hides: "Upper" goes, "Lower" was hidden already. With both
    // hidden the text turns, and the next run shows both.
    Command(ID_HIDE_LAYERS);
    EXPECT_FALSE(upper->IsVisible());
    EXPECT_EQ(text(), "Show Layers");
    Command(ID_HIDE_LAYERS);
    EXPECT_TRUE(lower->IsVisible());
    EXPECT_TRUE(upper->IsVisible());
}

TEST_F(LayerMenuTest, ClipToLayerBelowClipsTheActiveLayerAsOneStepAndNeedsALayerBelow)
{
    CLayer* lower = AddLayer("Lower", 0x0000FF);
    CLayer* upper = AddLayer("Upper", 0x00FF00);
    // The item depends on the current layer's place in the stack, so moving from "Lower" to
    // "Upper" is enough to enable it.
    doc.SetCurrentLayer(lower);
    EXPECT_FALSE(Enabled(ID_CLIP_TO_LAYER_BELOW)) << "nothing below the bottom layer";
    doc.SetCurrentLayer(upper);
    ASSERT_TRUE(Enabled(ID_CLIP_TO_LAYER_BELOW));
    Command(ID_CLIP_TO_LAYER_BELOW);
    EXPECT_TRUE(upper->GetClipToLayerBelow());
    // The command is a toggle and each run is a step of its own. The single undo below takes back
    // only the second one, so the layer is clipped again.
    Command(ID_CLIP_TO_LAYER_BELOW);
    EXPECT_FALSE(upper->GetClipToLayerBelow());
    LumivexCmdStack* stack = GetCommandStack(&doc);
    ASSERT_EQ(stack->UndoSize(), 2);
    stack->Undo();
    EXPECT_TRUE(upper->GetClipToLayerBelow());
}
