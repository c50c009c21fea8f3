// Layers > New Adjustment Layer in the running program, offscreen: Negative Image, Colourize
// and Vibrance add an adjustment layer above the active one without a dialog, the picture
// shows it, and one undo takes the layer away. While frames play, the entries that wait for
// playback are off. A new adjustment layer brings the hidden Adjustments tab forward with its
// parameters; the same layer made current again by Redo does not.
#include "src/app/shell/tests/RunningProgram.h"
#include "src/app/shell/DockTabManager.h"
#include "src/app/shell/MainFrame.h"
#include "src/app/shell/StudioTabCommands.h"
#include "src/app/shell/tests/DrawnControls.h"
#include "src/commands/edit/EditCommandIds.h"
#include "src/panels/adjustments/FiltersTabDlg.h"
#include "src/commands/layers/LayerCommandIds.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/flattener/DocumentFlattener.h"
#include "platform/raster/filters/FilterTypes.h"
#include "src/document/layer/AdjustmentLayer.h"
#include "src/document/layer/Layer.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/util/bitmap/LockedBitmap.h"

#include <array>

using NewAdjustmentLayerEndToEnd = RunningProgram;

// Checks the drawn result as well as the layer count, so a layer that is added but has no effect
// on the picture would fail.
TEST_F(NewAdjustmentLayerEndToEnd, NegativeImageAddsAnAdjustmentLayerAsOneStep)
{
    Start(QSize(60, 40), qRgb(255, 255, 255));
    CTavrinDoc& doc = *Active();
    // Flattens the document anew at each call and returns the first byte of the pixel at column
    // 10, row 10, at four bytes a pixel. It gives -1 when there is no bitmap, which matches
    // neither 0 nor 255.
    const auto shown = [&] {
        const Kernel::CPtr<LockedBitmap> flat = CDocumentFlattener(&doc).FlattenOnWhite(false, true);
        return flat ? flat->GetRow(10)[4 * 10] : -1;
    };
    const int layers = doc.GetLayerCount();
    LumivexCmdStack& stack = *GetCommandStack(&doc);
    // Counts are compared with this starting value and not with zero, so steps already on the
    // stack do not matter.
    const int steps = stack.UndoSize();
    ASSERT_TRUE(Enabled(ID_LAYER_INVERT));
    ASSERT_TRUE(Enabled(ID_LAYER_CHANNEL_MIXER));

    Command(ID_LAYER_INVERT);
    ASSERT_EQ(doc.GetLayerCount(), layers + 1);
    EXPECT_TRUE(doc.GetActiveLayer()->IsAdjustmentLayer());
    // The negative of 255 is 255 - 255 = 0. The picture is plain white, so one pixel speaks for
    // all of it.
    EXPECT_EQ(shown(), 0) << "white shows black through the negative";
    // Asserted before the undo, which takes back the layer only if the command added exactly one
    // step.
    ASSERT_EQ(stack.UndoSize(), steps + 1);
    stack.Undo();
    EXPECT_EQ(doc.GetLayerCount(), layers);
    EXPECT_EQ(shown(), 255);
}

TEST_F(NewAdjustmentLayerEndToEnd, ColourizeAndVibranceAddTheirLayersAndNothingThatWaitsForPlaybackRunsWhileFramesPlay)
{
    Start(QSize(30, 20), qRgb(40, 120, 200));
    CTavrinDoc& doc = *Active();
    const auto shown = [&] {
        const Kernel::CPtr<LockedBitmap> flat = CDocumentFlattener(&doc).FlattenOnWhite(false, true);
        const BYTE* pixel = flat->GetRow(5) + 4 * 5;
        // The bitmap stores blue first, so the bytes are read in reverse to give red, green, blue.
        return std::array<int, 3>{pixel[2], pixel[1], pixel[0]};
    };
    const std::array<int, 3> before = shown();
    LumivexCmdStack& stack = *GetCommandStack(&doc);
    struct Case {
        UINT command;
        // The filter type that the new layer's parameters must report, which tells the two
        // commands' layers apart.
        int type;
    } const cases[] = {{ID_LAYER_COLOURIZE, FilterType::Colourize}, {ID_LAYER_VIBRANCE, FilterType::Vibrance}};
    for (const Case& c : cases) {
        // Read again on each pass, so a case is measured against the state just before its own
        // command.
        const int layers = doc.GetLayerCount(), steps = stack.UndoSize();
        ASSERT_TRUE(Enabled(c.command)) << c.command;
        Command(c.command);
        ASSERT_EQ(doc.GetLayerCount(), layers + 1) << c.command;
        // The cast gives null if the active layer is of another kind, so this also proves that the
        // new layer became the active one.
        const auto* added = dynamic_cast<const CAdjustmentLayer*>(doc.GetActiveLayer());
        ASSERT_NE(added, nullptr);
        ASSERT_NE(added->GetParams(), nullptr);
        EXPECT_EQ(added->GetParams()->GetType(), c.type);
        if (c.command == ID_LAYER_COLOURIZE) {
            const std::array<int, 3> tinted = shown();
            // The picture starts at red 40 and blue 200. Red above blue therefore means that the
            // hue was replaced and not merely shifted a little.
            EXPECT_GT(tinted[0], tinted[2]) << "the blue picture shows in the colourize hue, red";
        } else {
            // All three channels must match exactly, so a new vibrance layer may not alter the
            // picture even by rounding.
            EXPECT_EQ(shown(), before) << "vibrance starts at no change";
        }
        EXPECT_EQ(stack.UndoSize(), steps + 1);
        // Takes the layer away again, so the second case starts from the plain picture and not
        // from the tinted one.
        stack.Undo();
        EXPECT_EQ(doc.GetLayerCount(), layers);
    }
    EXPECT_EQ(shown(), before);

    // Sets the document's playing state directly, with no frames needed. The entry is tested again
    // after the state is cleared, to show that playback alone turned it off.
    doc.SetAnimationPlaying(true);
    EXPECT_FALSE(Enabled(ID_LAYER_NEW)) << "no new layer while frames play";
    doc.SetAnimationPlaying(false);
    EXPECT_TRUE(Enabled(ID_LAYER_NEW));
}

TEST_F(NewAdjustmentLayerEndToEnd, ANewAdjustmentLayerBringsTheHiddenAdjustmentsTabForwardWithItsParameters)
{
    Start(QSize(30, 20), qRgb(255, 255, 255));
    CTavrinDoc& doc = *Active();
    DockTabManager& dock = static_cast<CMainFrame*>(app.m_pMainWnd)->GetStudioTabs()->GetDockTabManager();
    // The cast gives null if the pane's dialog is missing or of another class, which the assertion
    // catches before the tab is used.
    auto* tab = dynamic_cast<CFiltersTabDlg*>(dock.GetDialog(kPaneAdjustments));
    ASSERT_NE(tab, nullptr);
    LXDockPane* pane = dock.GetPaneById(kPaneAdjustments);
    // Hidden first, so that finding the pane visible after the command can only be the command's
    // doing.
    dock.ShowPane(kPaneAdjustments, false);
    ASSERT_FALSE(dock.IsPaneVisible(kPaneAdjustments));
    const int steps = GetCommandStack(&doc)->UndoSize();

    Command(ID_LAYER_INVERT);
    ASSERT_TRUE(doc.GetActiveLayer()->IsAdjustmentLayer());
    EXPECT_EQ(GetCommandStack(&doc)->UndoSize(), steps + 1);
    EXPECT_TRUE(dock.IsPaneVisible(kPaneAdjustments));
    // Being visible is not enough for a pane that shares a group with others; it must also be the
    // group's current tab.
    EXPECT_EQ(dock.GetActivePane(pane), pane) << "the tab is the current one of its group";
    EXPECT_EQ(tab->GetLayout().GetCurrentPage(), CFiltersTabLayout::kParameterPage);
    // The reveal request has been used up by now. The second half of the test relies on that, as
    // it expects no further reveal.
    EXPECT_FALSE(tab->GetLayout().GetReveal()) << "one request brings the tab forward once";
    ASSERT_TRUE(tab->isVisible());
    // An empty page with a plain background and one other colour would give two at most, so more
    // than two means that controls were painted.
    EXPECT_GT(ColoursDrawn(*tab), 2) << "the parameter page is drawn";

    // The layer becomes current again without a request: the tab stays where it is.
    dock.ShowPane(kPaneAdjustments, false);
    // The pane is hidden again before this, so both undo and redo run with it out of sight and a
    // reveal by either would show at the end.
    Command(ID_EDIT_UNDO);
    EXPECT_FALSE(doc.GetActiveLayer()->IsAdjustmentLayer());
    // Redo makes the adjustment layer active once more, the same outcome as the command but
    // without a new layer being asked for, so the pane must stay hidden.
    Command(ID_EDIT_REDO);
    ASSERT_TRUE(doc.GetActiveLayer()->IsAdjustmentLayer());
    EXPECT_FALSE(dock.IsPaneVisible(kPaneAdjustments));
}
