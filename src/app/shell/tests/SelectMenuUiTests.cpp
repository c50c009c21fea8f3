// The Select menu through the main frame's routing: its target runs the selection commands on
// the active document as undo steps, asks for their dialogs and keeps the items' state.
#include "FrameFixture.h"

#include "src/app/shell/ProgramRegistration.h"
#include "src/commands/selection/SelectionCommandIds.h"
#include "src/commands/selection/commands/SelectionCommandHooks.h"
#include "src/commands/selection/target/SelectionCt.h"
#include "src/document/channels/SelectionChannel.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/settings/PreferenceSettings.h"
#include "src/settings/tests/ScopedPreference.h"
#include "src/undo/core/Cmd.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/util/region/Region.h"

namespace {

// The no-document test walks this list, so an item left out of it is simply not covered by that
// check.
constexpr UINT kSelectMenu[] = {
    ID_SELECT_SELECTALL, ID_SELECT_DESELECT, ID_RESELECT_SELECTION, ID_SELECT_INVERT, ID_SELECTION_MODIFY,
    ID_SELECTION_FEATHER, ID_SELECT_GROW, ID_SELECT_SIMILAR, ID_SELECTION_CONTRACT, ID_SELECTION_EXPAND,
    ID_SELECTION_BORDER, ID_SELECTION_THRESHOLD, ID_SELECTION_SMOOTH, ID_CREATE_SELECTION_FROM_MASK,
    ID_CREATE_SELECTION_FROM_LAYER_ALPHA, ID_SELECT_COLOUR_RANGE, ID_SELECT_LOADSELECTION, ID_SELECT_SAVESELECTION,
    ID_PAINT_ON_SELECTION, ID_PAINT_TO_SELECT_OPTIONS, ID_SELECT_HIDEMARQUEE,
};

// The fixture owns the document and hands it to the commands through the active-document source,
// which returns whatever active points at. The dialog hooks and that source live outside the
// fixture, so SetUp saves or installs them and TearDown puts them back or empties them. Tests can
// therefore change a hook freely in their body.
struct SelectMenuTest : FrameTest {
    CTavrinDoc doc;
    // The source lambda reads this at each call, so a test that sets it to null needs no new
    // source.
    CTavrinDoc* active = &doc;
    CLayer* background = nullptr;
    // The program's dialogs, put back after each test.
    SelectionCommandHooks installedDialogs;

    void SetUp() override
    {
        FrameTest::SetUp();
        RegisterProgramParts();
        doc.SetSize(CSize(40, 40));
        background = AddLayer(false);
        doc.SetSelectionRegion(std::make_unique<CRegion>(8));
        // Stack() dereferences what GetCommandStack returns for this document, so the stack has to
        // be installed before a test asks for it.
        InstallCommandStack(doc, kUndoSteps.defaultValue);
        CCmd::SetActiveDocumentSource([this] { return active; });
        Load();
        CommandTargetRegistry targets;
        RegisterSelectionTargets(targets);
        frame->CreateCommandTargets(targets);
        // Every dialog answers as it was opened, unless a test says otherwise.
        SelectionCommandHooks& hooks = GetSelectionCommandHooks();
        // The copy has to be taken before the assignments below, otherwise TearDown would put the
        // test's own answers back.
        installedDialogs = hooks;
        // Recording the opening value and accepting it unchanged makes the step run with the
        // amount the dialog was opened with.
        hooks.numPixelsDialog = [this](NumPixelsRequest& request) {
            opened.push_back(request.value);
            return true;
        };
        hooks.saveSelectionDialog = [](SaveSelectionChoice&) { return true; };
        // The choice points at the first channel of the active document. Operation 0 replaces the
        // selection: in the store and load test (0, 0, 5, 5) becomes (10, 10, 20, 20), not a
        // union.
        hooks.loadSelectionDialog = [](LoadSelectionChoice& choice) {
            choice.document = choice.active;
            choice.channelIndex = 0;
            choice.operation = 0;
            return true;
        };
        hooks.paintToSelectOptionsDialog = [](PaintToSelectOptions&) { return true; };
        hooks.modifySelectionDialog = [](ModifySelectionRequest& request) {
            request.expand = 2;
            return true;
        };
    }
    void TearDown() override
    {
        // The number dialog's lambda holds a pointer to this fixture, and so does the document
        // source below. Both must go before the fixture is destroyed.
        GetSelectionCommandHooks() = installedDialogs;
        CCmd::SetActiveDocumentSource({});
        FrameTest::TearDown();
    }
    // Adds a white 40 x 40 layer and makes it current. The document takes ownership, so the raw
    // pointer is read before the move and stays valid while the layer is in the document.
    CLayer* AddLayer(bool transparent)
    {
        auto layer = std::make_unique<CLayer>();
        layer->CreateBitmap(CSize(40, 40), ColourMode::RGB, 8, transparent);
        layer->FillColour(0xFFFFFF, 100, nullptr, 7);
        CLayer* added = layer.get();
        doc.AddLayer(std::move(layer), true);
        doc.SetCurrentLayer(added);
        return added;
    }
    // Sets the region directly on the document and not through a command, so it adds no undo step
    // and the step counts in the tests leave it out.
    void Select(const CRect& rect)
    {
        auto selection = std::make_unique<CRegion>(8);
        ASSERT_TRUE(selection->Create(rect, 255, 8));
        doc.SetSelectionRegion(std::move(selection));
    }
    // A missing region and an empty one both give the empty rectangle, so tests need not tell them
    // apart.
    CRect Bounds() const
    {
        const CRegion* selection = doc.GetSelectionRegion();
        return selection && !selection->IsEmpty() ? selection->GetBounds() : CRect();
    }
    // Asks through the frame, so the answer comes from the same routing a command takes.
    bool Enabled(UINT id)
    {
        CCmdUI state(id);
        state.DoUpdate(frame, true);
        return state.IsEnabled();
    }
    int Checked(UINT id)
    {
        CCmdUI state(id);
        state.DoUpdate(frame, true);
        return state.GetCheck();
    }
    LumivexCmdStack& Stack() { return *GetCommandStack(&doc); }

    std::vector<int> opened;
};

} // namespace

TEST_F(SelectMenuTest, WithoutADocumentEveryItemIsDisabled)
{
    // Only the pointer is cleared. The document, its layer and its stack stay alive until the
    // fixture goes.
    active = nullptr;
    for (UINT id : kSelectMenu) EXPECT_FALSE(Enabled(id)) << id;
}

TEST_F(SelectMenuTest, InvertAndTheAmountItemsModifyTheSelectionAsStepsFromTheirDialogs)
{
    // Nothing is selected yet, so there is nothing to invert or contract.
    EXPECT_FALSE(Enabled(ID_SELECT_INVERT));
    EXPECT_FALSE(Enabled(ID_SELECTION_CONTRACT));
    Select(CRect(10, 10, 30, 30));
    ASSERT_TRUE(Enabled(ID_SELECTION_CONTRACT));
    // Grow and Similar take the magic wand tool's tolerance.
    EXPECT_TRUE(Enabled(ID_SELECT_GROW));

    Command(ID_SELECTION_CONTRACT);
    EXPECT_EQ(opened, std::vector<int>{5});
    // Five pixels come off each side: 10 + 5 = 15 and 30 - 5 = 25.
    EXPECT_EQ(Bounds(), CRect(15, 15, 25, 25));
    Command(ID_SELECTION_THRESHOLD);
    EXPECT_EQ(opened.back(), 128);
    // The hook asks to expand by 2, which gives 15 - 2 = 13 and 25 + 2 = 27. This also shows that
    // the threshold step left the bounds alone.
    Command(ID_SELECTION_MODIFY);
    EXPECT_EQ(Bounds(), CRect(13, 13, 27, 27));
    Command(ID_SELECT_INVERT);
    EXPECT_EQ(doc.GetSelectionRegion()->GetValueAt(CPoint(20, 20)), 0);
    EXPECT_EQ(doc.GetSelectionRegion()->GetValueAt(CPoint(1, 1)), 255);
    // Contract, threshold, modify and invert make one step apiece. Select() made none, so four
    // undos end at the rectangle it set.
    ASSERT_EQ(Stack().UndoSize(), 4);
    for (int i = 0; i < 4; ++i) Stack().Undo();
    EXPECT_EQ(Bounds(), CRect(10, 10, 30, 30));

    // A cancelled dialog leaves no step.
    GetSelectionCommandHooks().numPixelsDialog = [](NumPixelsRequest&) { return false; };
    Command(ID_SELECTION_BORDER);
    EXPECT_EQ(Stack().UndoSize(), 0);
    // An item whose dialog hook is empty is disabled, even though a selection is there.
    GetSelectionCommandHooks().numPixelsDialog = nullptr;
    EXPECT_FALSE(Enabled(ID_SELECTION_BORDER));
}

TEST_F(SelectMenuTest, StoreAndLoadKeepTheSelectionInAChannelOfTheDocument)
{
    Select(CRect(10, 10, 20, 20));
    // The document has no channel yet, so there is nothing to load.
    EXPECT_FALSE(Enabled(ID_SELECT_LOADSELECTION));
    Command(ID_SELECT_SAVESELECTION);
    ASSERT_EQ(doc.GetChannelCount(), 1);
    // The save hook leaves the choice as it came, so this name is the one the program gives by
    // itself.
    EXPECT_EQ(doc.GetChannel(0)->GetName(), "Alpha 1");
    ASSERT_TRUE(Enabled(ID_SELECT_LOADSELECTION));

    Select(CRect(0, 0, 5, 5));
    Command(ID_SELECT_LOADSELECTION);
    EXPECT_EQ(Bounds(), CRect(10, 10, 20, 20));
    // The store and the load are the two steps; the second Select() is not one. The first undo
    // therefore returns to (0, 0, 5, 5) and the second removes the channel.
    ASSERT_EQ(Stack().UndoSize(), 2);
    Stack().Undo();
    EXPECT_EQ(Bounds(), CRect(0, 0, 5, 5));
    Stack().Undo();
    EXPECT_EQ(doc.GetChannelCount(), 0);
}

TEST_F(SelectMenuTest, LayerAlphaAndMaskBecomeTheSelectionButNotOnTheBackground)
{
    // The background is the current layer here, and it has no mask either.
    EXPECT_FALSE(Enabled(ID_CREATE_SELECTION_FROM_LAYER_ALPHA));
    EXPECT_FALSE(Enabled(ID_CREATE_SELECTION_FROM_MASK));
    CLayer* top = AddLayer(true);
    CRegion erase(8);
    ASSERT_TRUE(erase.Create(CRect(0, 0, 40, 20), 255, 8));
    // On the transparent layer this fill clears the region's pixels. The upper 20 rows go and rows
    // 20 to 39 keep their alpha, which gives the bounds below.
    top->FillColour(0, 100, &erase, 7);
    ASSERT_TRUE(Enabled(ID_CREATE_SELECTION_FROM_LAYER_ALPHA));
    Command(ID_CREATE_SELECTION_FROM_LAYER_ALPHA);
    EXPECT_EQ(Bounds(), CRect(0, 20, 40, 40));

    auto mask = std::make_unique<CRegion>(8);
    ASSERT_TRUE(mask->Create(CRect(5, 5, 8, 8), 255, 8));
    top->SetMask(std::move(mask));
    ASSERT_TRUE(Enabled(ID_CREATE_SELECTION_FROM_MASK));
    Command(ID_CREATE_SELECTION_FROM_MASK);
    // The mask replaces the selection made from the alpha; a union would have reached down to 40.
    EXPECT_EQ(Bounds(), CRect(5, 5, 8, 8));
    Stack().Undo();
    EXPECT_EQ(Bounds(), CRect(0, 20, 40, 40));
}

TEST_F(SelectMenuTest, PaintToSelectIsCheckedWhileOnAndItsOptionsRecolourTheOverlay)
{
    ScopedPreference opacity(&CPreferences::GetPaintToSelectOpacity, &CPreferences::SetPaintToSelectOpacity, 50);
    Select(CRect(10, 10, 20, 20));
    Command(ID_PAINT_ON_SELECTION);
    ASSERT_TRUE(doc.IsQuickMask());
    EXPECT_EQ(Checked(ID_PAINT_ON_SELECTION), 1);
    // The selection is carried into the overlay's mask, where a selected pixel has the value 255.
    EXPECT_EQ(doc.GetQuickMaskLayer()->GetMask()->GetValueAt(CPoint(15, 15)), 255);

    GetSelectionCommandHooks().paintToSelectOptionsDialog = [](PaintToSelectOptions& options) {
        options.opacity = 80;
        return true;
    };
    Command(ID_PAINT_TO_SELECT_OPTIONS);
    EXPECT_EQ(GetPreferences().GetPaintToSelectOpacity(), 80);
    // The open overlay follows the new preference at once. The change is no undo step: the stack
    // below counts just switching on and switching off.
    EXPECT_EQ(doc.GetQuickMaskLayer()->GetOpacity(), 80);

    Command(ID_PAINT_ON_SELECTION);
    EXPECT_FALSE(doc.IsQuickMask());
    // Nothing was painted in between, so leaving the mode turns the mask back into the same
    // rectangle.
    EXPECT_EQ(Bounds(), CRect(10, 10, 20, 20));
    ASSERT_EQ(Stack().UndoSize(), 2);
    Stack().Undo();
    EXPECT_TRUE(doc.IsQuickMask());
    Stack().Undo();
    EXPECT_FALSE(doc.IsQuickMask());
    EXPECT_EQ(Checked(ID_PAINT_ON_SELECTION), 0);
}

// Colours are ranged only on 8-bit pixels of a layer that is not a group and outside
// paint-to-select.
TEST_F(SelectMenuTest, ColourRangeNeedsEightBitsAndNoPaintToSelect)
{
    // SetUp gives no answer for this dialog, so the test sets one. It is never run, because the
    // test asks for the item's state and does not send its command.
    GetSelectionCommandHooks().colourRangeDialog = [](CTavrinDoc&, CReplaceColourParams&) { return false; };
    EXPECT_TRUE(Enabled(ID_SELECT_COLOUR_RANGE));
    Command(ID_PAINT_ON_SELECTION);
    EXPECT_FALSE(Enabled(ID_SELECT_COLOUR_RANGE));
    // Switches paint-to-select off again, so that the next check fails on the bit depth alone.
    Command(ID_PAINT_ON_SELECTION);
    doc.SetBitsPerChannel(16);
    EXPECT_FALSE(Enabled(ID_SELECT_COLOUR_RANGE));
}
