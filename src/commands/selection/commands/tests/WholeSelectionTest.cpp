// Select All, Deselect, Reselect and Paint to Select: what each leaves selected, the
// remembered selection, and their undo.
#include "src/commands/selection/commands/tests/SelectionTestDoc.h"

#include "src/commands/base/CmdRunner.h"
#include "src/commands/base/SetPaintToSelectCmd.h"
#include "src/commands/selection/commands/ShapeSelectionCmds.h"
#include "src/commands/selection/commands/WholeSelectionCmds.h"
#include "src/document/layer/Layer.h"
#include "platform/geom2d/O2DTransform.h"
#include "src/settings/tests/ScopedPreference.h"
#include "src/undo/core/MacroRecording.h"
#include "src/view/toolbase/MoveSelectionCmd.h"

// Deselect remembers the pixels, and Reselect uses them up: a second Reselect finds nothing to
// bring back.
TEST_F(SelectionTest, DeselectThenReselectGivesBackTheSamePixelsOnce)
{
    Select(CRect(10, 10, 30, 40));
    EXPECT_EQ(Execute(new CDeselectSelectionCmd), CmdResult::Done);
    EXPECT_TRUE(doc.GetSelectionRegion()->IsEmpty());
    EXPECT_EQ(Execute(new CReselectSelectionCmd), CmdResult::Done);
    EXPECT_EQ(Bounds(), CRect(10, 10, 30, 40));
    // Bounds cover just the selected pixels, while the extent is the area the region holds. That
    // has to be the whole canvas again after the reselect.
    EXPECT_EQ(doc.GetSelectionRegion()->GetExtent(), CRect(0, 0, 100, 100));
    // Run without the stack, so the two undos below meet only the Reselect and then the Deselect.
    CReselectSelectionCmd again;
    again.SetDocument(&doc);
    EXPECT_EQ(again.Do(), CmdResult::NothingDone);

    stack->Undo();
    EXPECT_TRUE(doc.GetSelectionRegion()->IsEmpty());
    stack->Undo();
    EXPECT_EQ(Bounds(), CRect(10, 10, 30, 40));
}

// Deselecting an empty selection leaves no undo event, no remembered region and no macro entry.
// The second, real deselect is the one the recorder counts.
TEST_F(SelectionTest, DeselectingNothingChangesNothingAndIsNotRecorded)
{
    struct Recorder : IMacroRecorder {
        int appended = 0;
        void AppendCommand(CCmd&) override { ++appended; }
    } recorder;
    // The recorder is a local object, so the pointer is cleared again before the test ends.
    SetMacroRecorder(&recorder);
    StartMacroRecording();
    // Held by a pointer so that the command can still be asked for its undo events after it has
    // run.
    const Kernel::CPtr<CDeselectSelectionCmd> deselect(new CDeselectSelectionCmd);
    EXPECT_EQ(Execute(deselect.get()), CmdResult::NothingNeeded);
    EXPECT_EQ(deselect->GetUndoEventCount(), 0);
    EXPECT_EQ(doc.GetReselectRegion(), nullptr);
    Select(CRect(10, 10, 30, 40));
    EXPECT_EQ(Execute(new CDeselectSelectionCmd), CmdResult::Done);
    StopMacroRecording();
    SetMacroRecorder(nullptr);
    EXPECT_EQ(recorder.appended, 1);
}

// Select All forgets what Deselect remembered. Its undo returns to the state just before it, which
// is the empty selection and not the first rectangle.
TEST_F(SelectionTest, SelectAllSelectsTheCanvasAndDropsTheRememberedSelection)
{
    Select(CRect(10, 10, 30, 40));
    EXPECT_EQ(Execute(new CDeselectSelectionCmd), CmdResult::Done);
    EXPECT_EQ(Execute(new CSelectAllCmd), CmdResult::Done);
    EXPECT_EQ(Bounds(), CRect(0, 0, 100, 100));
    // The right and bottom edges of a rectangle are exclusive, so (99, 99) is the last pixel of
    // the 100 by 100 canvas.
    EXPECT_EQ(At(99, 99), 255);
    EXPECT_EQ(doc.GetReselectRegion(), nullptr);
    stack->Undo();
    EXPECT_TRUE(doc.GetSelectionRegion()->IsEmpty());
}

TEST_F(SelectionTest, PaintToSelectMakesTheSelectionTheOverlaysMaskAndUndoTurnsItOff)
{
    Select(CRect(10, 10, 30, 40));
    // Turning the mode off while it is already off does nothing, so the undo below meets only the
    // step that turned it on.
    EXPECT_EQ(Execute(new CSetPaintToSelectCmd(false)), CmdResult::NothingDone);
    EXPECT_EQ(Execute(new CSetPaintToSelectCmd(true)), CmdResult::Done);
    ASSERT_TRUE(doc.IsQuickMask());
    const CRegion* mask = doc.GetQuickMaskLayer()->GetMask();
    ASSERT_TRUE(mask);
    // The selected pixels become the mask: (20, 20) lay inside the rectangle and (50, 50) outside.
    // The selection itself is then empty, and editing moves to the mask.
    EXPECT_EQ(mask->GetValueAt(CPoint(20, 20)), 255);
    EXPECT_EQ(mask->GetValueAt(CPoint(50, 50)), 0);
    EXPECT_EQ(doc.GetEditTarget(), EditTarget::LayerMask);
    EXPECT_TRUE(doc.GetSelectionRegion()->IsEmpty());

    stack->Undo();
    EXPECT_FALSE(doc.IsQuickMask());
    EXPECT_EQ(Bounds(), CRect(10, 10, 30, 40));
    EXPECT_EQ(doc.GetEditTarget(), EditTarget::LayerPixels);
    // A second round checks that redo leaves the step able to be undone again.
    stack->Redo();
    EXPECT_TRUE(doc.IsQuickMask());
    stack->Undo();
    EXPECT_FALSE(doc.IsQuickMask());
}

TEST_F(SelectionTest, ACommandThatLeavesPaintToSelectModeDoesSoWithinItsOwnStep)
{
    struct LayerChangeCmd : CCmd {
        int Do() override
        {
            // Called inside Do, so that leaving the mode is recorded with this command. That gives
            // two steps in all, and one undo restores the mode.
            LeavePaintToSelectMode(*GetDocument());
            return CmdResult::Done;
        }
    };
    Select(CRect(10, 10, 30, 40));
    EXPECT_EQ(Execute(new CSetPaintToSelectCmd(true)), CmdResult::Done);
    EXPECT_EQ(Execute(new LayerChangeCmd), CmdResult::Done);
    EXPECT_FALSE(doc.IsQuickMask());
    EXPECT_EQ(Bounds(), CRect(10, 10, 30, 40));
    ASSERT_EQ(Steps(), 2);
    stack->Undo();
    EXPECT_TRUE(doc.IsQuickMask());
}

// On the 100 by 100 canvas the point (30, 40) is stored as 30 and 40 percent, which on the 200 by
// 200 canvas is (60, 80). The selection's corner lands on that point; it is not shifted by it, as
// that would give (70, 90).
TEST(MoveSelection, AMoveRecordedInPercentReplaysRelativeToTheCanvasAndUndoAlternates)
{
    ScopedPreference percent(&CPreferences::GetPrintLayoutPageUnits, &CPreferences::SetPrintLayoutPageUnits,
                             CCmd::kPercentUnit);
    SelectionDoc small(CSize(100, 100));
    Kernel::CPtr<CCmd> recorded;
    {
        // The percentages depend on the active document's size, so the small document is active
        // only while the step is stored and read.
        ActiveDocument active(small.doc);
        recorded = ReadBack(Store(*Kernel::CPtr<CCmd>(new CMoveSelectionCmd(CPoint(30, 40), false))));
    }
    SelectionDoc large(CSize(200, 200));
    ActiveDocument active(large.doc);
    large.Select(CRect(10, 10, 20, 20));
    EXPECT_EQ(large.Execute(recorded->Clone().get()), CmdResult::Done);
    EXPECT_EQ(large.Bounds(), CRect(60, 80, 70, 90));
    ASSERT_EQ(large.Steps(), 1);
    large.stack->Undo();
    EXPECT_EQ(large.Bounds(), CRect(10, 10, 20, 20));
    large.stack->Redo();
    EXPECT_EQ(large.Bounds(), CRect(60, 80, 70, 90));
    large.stack->Undo();
    EXPECT_EQ(large.Bounds(), CRect(10, 10, 20, 20));
}

TEST_F(SelectionTest, TheOverlayTintsTheSelectedPixelsOrTheUnselectedOnes)
{
    Select(CRect(10, 10, 30, 40));
    ASSERT_TRUE(doc.SetQuickMask(true, {0x0000FF, 50, false}));
    // Renders the overlay over a fresh white layer at each call, so the second look is not blended
    // onto the first. It returns one pixel inside the selection and one outside.
    auto tile = [&] {
        CLayer white;
        EXPECT_TRUE(white.CreateBitmap(CSize(100, 100), ColourMode::RGB, 8, false));
        white.FillColour(0xFFFFFF, 100, nullptr, 7);
        doc.GetQuickMaskLayer()->RenderInto(white, O2DLtGeneral(), true);
        return std::pair(white.GetPixelAt(CPoint(20, 20)), white.GetPixelAt(CPoint(60, 60)));
    };
    const auto [inside, outside] = tile();
    EXPECT_NE(inside, 0xFFFFFFFFu);
    EXPECT_EQ(inside & 0xFF, 0xFFu); // red stays, green and blue halve
    EXPECT_EQ(outside, 0xFFFFFFFFu);

    // Only the last flag changes, and the tint moves from the selected pixels to the unselected
    // ones.
    doc.SetQuickMaskLook({0x0000FF, 50, true});
    const auto [insideNow, outsideNow] = tile();
    EXPECT_EQ(insideNow, 0xFFFFFFFFu);
    EXPECT_NE(outsideNow, 0xFFFFFFFFu);
}
