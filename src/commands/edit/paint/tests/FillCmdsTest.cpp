/*
 * Runs the outline and fill commands on a small in-memory document and reads single pixels back to
 * check which ones were painted. Each test selects an area or leaves the document unselected, runs
 * a command through the fixture, then checks its result code, the layer's alpha and bounds, or the
 * number of undo steps. The dialog test puts a lambda in the shared paint hooks in place of a real
 * dialog.
 */
#include "src/commands/edit/paint/FillCmds.h"

#include "src/commands/edit/paint/tests/PaintTestDoc.h"

namespace {

struct FillCmdsTest : PaintDocTest {
    // The hooks outlive a single test, so they are emptied here; otherwise the outline dialog's
    // lambda would still answer in later tests.
    ~FillCmdsTest() override { GetPaintCommandHooks() = {}; }
};

TEST_F(FillCmdsTest, ACentredOutlineOfWidthFivePaintsTwoPixelsOutsideAndThreeInside)
{
    Select(CRect(10, 10, 20, 20));
    auto* stroke = new CStrokeCmd;
    stroke->SetWidth(5);
    stroke->SetPosition(CStrokeCmd::Centred);
    EXPECT_EQ(Run(stroke), CmdResult::Done);
    EXPECT_EQ(Alpha(7, 15), 0);
    // The selection's left edge is at 10, so the outline covers columns 8 to 12. Its right edge
    // lies after column 19, so there it covers 17 to 21 and leaves 22 clear.
    EXPECT_EQ(Alpha(8, 15), 255);
    EXPECT_EQ(Alpha(9, 15), 255);
    EXPECT_EQ(Alpha(12, 15), 255);
    EXPECT_EQ(Alpha(13, 15), 0);
    EXPECT_EQ(Alpha(22, 15), 0);
    EXPECT_EQ(Alpha(21, 15), 255);
    EXPECT_EQ(stroke->GetDescription(0), "Fill");
}

TEST_F(FillCmdsTest, TheOutlineDialogsChoiceIsPaintedAndItsCancelLeavesNoStep)
{
    Select(CRect(10, 10, 20, 20));
    GetPaintCommandHooks().strokeDialog = [](StrokeChoice& choice) {
        choice.width = 3;
        choice.position = CStrokeCmd::Inside;
        return true;
    };
    EXPECT_EQ(Run(new CStrokeCmd, true), CmdResult::Done);
    EXPECT_EQ(Alpha(9, 15), 0);
    EXPECT_EQ(Alpha(12, 15), 255);
    EXPECT_EQ(Alpha(13, 15), 0);
    GetPaintCommandHooks().strokeDialog = [](StrokeChoice&) { return false; };
    EXPECT_EQ(Run(new CStrokeCmd, true), CmdResult::Cancelled);
    // The one step is the first outline's; the cancelled run added none.
    EXPECT_EQ(Steps(), 1);
}

TEST_F(FillCmdsTest, PatternFillsAreNotRecordable)
{
    EXPECT_TRUE(CFillCmd(CFillCmd::Colour, 0, 100, false, 0).IsRecordable());
    EXPECT_FALSE(CFillCmd(CFillCmd::Pattern, 0, 100, false, 0).IsRecordable());
}

struct SmallLayerFillTest : PaintDocTest {
    SmallLayerFillTest() : PaintDocTest(CSize(20, 20), CRect(2, 2, 6, 6)) {}
};

TEST_F(SmallLayerFillTest, FillWithoutASelectionFillsTheWholeTargetAndUndoRestoresIt)
{
    EXPECT_EQ(Run(new CFillCmd(CFillCmd::Colour, 0, 100, false, 0x0000FF)), CmdResult::Done);
    EXPECT_EQ(layer->GetBounds(), CRect(0, 0, 20, 20));
    EXPECT_EQ(layer->GetPixelAt(CPoint(19, 19)), 0xFF0000FFu);
    GetCommandStack(&doc)->Undo();
    EXPECT_EQ(layer->GetBounds(), CRect(2, 2, 6, 6));
}

TEST_F(SmallLayerFillTest, PreserveTransparencyLeavesTransparentPixelsTransparent)
{
    Select(CRect(0, 0, 20, 20));
    EXPECT_EQ(Run(new CFillCmd(CFillCmd::Colour, 0, 100, true, 0x0000FF)), CmdResult::Done);
    // Point (3, 3) lies inside the layer's 2 to 5 range, so this 0 is a real pixel's alpha and not
    // the helper's answer for points outside.
    EXPECT_EQ(Alpha(3, 3), 0);
}

} // namespace
