// The slice commands: each line keeps its cells when lines are added, moved or deleted; each
// step undoes and redoes the whole grid; recorded steps carry no line; the hit test and the
// cell under a point follow the image's geometry.
#include "src/tools/slices/SliceCmds.h"
#include "src/tools/slices/SliceMt.h"

#include "src/document/doc/TavrinDoc.h"
#include "src/document/imagemaps/DocumentWebMaps.h"
#include "src/document/imagemaps/ImageSlices.h"
#include "src/undo/core/CmdSession.h"
#include "src/undo/core/LumivexCmdStack.h"

#include <gtest/gtest.h>

namespace {
// Fixture with a 200 by 100 document and a command stack, which the undo test needs. Commands go
// through Run, just as the tool sends them through a session.
struct SliceCmdsTest : ::testing::Test {
    CTavrinDoc doc;
    // Bound to the document's own grid, so it shows each change at once. It must be declared after
    // doc, which has to exist first.
    CSliceGrid& grid = GetSliceGrid(doc);

    SliceCmdsTest()
    {
        doc.SetSize(CSize(200, 100));
        InstallCommandStack(doc, 10);
    }
    // Takes ownership of the command, so a test passes a fresh one and does not use it again
    // afterwards.
    int Run(CCmd* command)
    {
        const Kernel::CPtr<CCmd> owned(command);
        owned->SetDocument(&doc);
        return CmdSession(&doc).Execute(owned);
    }
    // Interactive mode is off so that Do writes the link set here; otherwise it would start from
    // the cell's own link. A failed ASSERT leaves only this helper, not the calling test.
    void Link(int row, int column, const char* url)
    {
        auto* command = new SetImageSlicePropertiesCmd(row, column);
        command->SetLink(url, {});
        command->SetInteractive(false);
        ASSERT_EQ(Run(command), CmdResult::Done);
    }
    std::string Url(int row, int column) const
    {
        const CImageSlice* cell = GetSliceGrid(doc).GetImageSlice(row, column);
        // The marker tells a missing cell from one with an empty link.
        return cell ? cell->url : "<none>";
    }
};
} // namespace

TEST_F(SliceCmdsTest, ALineAddedBetweenOthersKeepsEveryCellsLinkWithItsCell)
{
    Run(new CreateImageSliceCmd(20, true));
    Run(new CreateImageSliceCmd(80, true));
    Link(0, 0, "a");
    Link(0, 1, "b");
    Link(0, 2, "c");
    ASSERT_EQ(Run(new CreateImageSliceCmd(50, true)), CmdResult::Done);
    EXPECT_EQ(grid.GetSlices(true).Positions(), (std::vector<std::int32_t>{20, 50, 80}));
    EXPECT_EQ(Url(0, 0), "a");
    EXPECT_EQ(Url(0, 1), "b");
    EXPECT_EQ(Url(0, 2), "") << "the new cell right of 50";
    EXPECT_EQ(Url(0, 3), "c");

    // Moved past its neighbour, a line takes the cells right of it along.
    ASSERT_EQ(Run(new MoveImageSliceCmd(0, true, 60)), CmdResult::Done);
    EXPECT_EQ(grid.GetSlices(true).Positions(), (std::vector<std::int32_t>{50, 60, 80}));
    EXPECT_EQ(Url(0, 0), "a");
    EXPECT_EQ(Url(0, 1), "");
    EXPECT_EQ(Url(0, 2), "b");
    EXPECT_EQ(Url(0, 3), "c");

    // Deleted, its cells merge into those before it.
    ASSERT_EQ(Run(new DeleteImageSliceCmd(1, true)), CmdResult::Done);
    // Index 1 is the line at 60, so its "b" goes with it and the empty cell now spans 50-80.
    EXPECT_EQ(grid.GetSlices(true).Positions(), (std::vector<std::int32_t>{50, 80}));
    EXPECT_EQ(Url(0, 1), "");
    EXPECT_EQ(Url(0, 2), "c");
}

TEST_F(SliceCmdsTest, EachStepUndoesAndRedoesTheWholeGrid)
{
    Run(new CreateImageSliceCmd(40, false));
    Link(1, 0, "below");
    // The indexes depend on the order, as each step ends redone: from {40}, create gives {10, 40},
    // move takes index 1 to give {10, 90}, and delete takes index 0 to leave {90}.
    const std::vector<std::pair<const char*, CCmd*>> steps = {
        {"create", new CreateImageSliceCmd(10, false)}, {"move", new MoveImageSliceCmd(1, false, 90)},
        {"delete", new DeleteImageSliceCmd(0, false)}, {"link", new SetImageSlicePropertiesCmd(0, 0)}};
    for (const auto& [name, step] : steps) {
        // A copy, not a reference, since the step changes the grid in place.
        const CSliceGrid before = grid;
        if (auto* link = dynamic_cast<SetImageSlicePropertiesCmd*>(step)) {
            link->SetLink("top", "Top");
            link->SetInteractive(false);
        }
        ASSERT_EQ(Run(step), CmdResult::Done) << name;
        const CSliceGrid after = grid;
        GetCommandStack(&doc)->Undo();
        // Comparing the horizontal lines and the cells is enough, as no step here touches a
        // vertical line.
        EXPECT_TRUE(grid.GetSlices(false) == before.GetSlices(false) && grid.GetMatrix() == before.GetMatrix()) << name;
        GetCommandStack(&doc)->Redo();
        EXPECT_TRUE(grid.GetSlices(false) == after.GetSlices(false) && grid.GetMatrix() == after.GetMatrix()) << name;
    }
}

TEST_F(SliceCmdsTest, LinesOutsideTheImageAndRecordedStepsWithoutALineDoNothing)
{
    EXPECT_EQ(Run(new CreateImageSliceCmd(101, false)), CmdResult::NothingDone);
    EXPECT_EQ(Run(new CreateImageSliceCmd(-1, true)), CmdResult::NothingDone);
    EXPECT_EQ(Run(new CreateImageSliceCmd(100, false)), CmdResult::Done) << "the bottom edge itself";
    EXPECT_EQ(Run(new CreateImageSliceCmd), CmdResult::NothingDone);
    EXPECT_EQ(Run(new MoveImageSliceCmd), CmdResult::NothingDone);
    EXPECT_EQ(Run(new DeleteImageSliceCmd), CmdResult::NothingDone);
    EXPECT_EQ(Run(new SetImageSlicePropertiesCmd), CmdResult::NothingDone);
    // The one line at 100 makes rows 0 and 1, so row 5 does not exist.
    EXPECT_EQ(Run(new SetImageSlicePropertiesCmd(5, 0)), CmdResult::NothingDone);
}

TEST_F(SliceCmdsTest, ARightClickFindsTheCellUnderThePointAndTheLastCellOutsideTheImage)
{
    Run(new CreateImageSliceCmd(30, false));
    Run(new CreateImageSliceCmd(60, false));
    const struct {
        CPoint point;
        // Lines at 30 and 60 make rows 0-30, 30-60 and 60-100. A point at 30 belongs to the row
        // below the line and 29 to the one above. The point (300, -5) lies in no cell and gets the
        // last one.
        CPoint cell; // column, row
    } cases[] = {{{10, 45}, {0, 1}}, {{10, 30}, {0, 1}}, {{10, 29}, {0, 0}}, {{199, 99}, {0, 2}}, {{300, -5}, {0, 2}}};
    for (const auto& c : cases) EXPECT_EQ(CSliceMt::CellAt(doc, c.point), c.cell) << c.point.x << "," << c.point.y;
}

TEST(SlicesHitTest, ALineMatchesFromTheToleranceBeforeToJustUnderItAfter)
{
    CSlices vertical(true);
    vertical.Positions() = {100};
    // Doubles coordinates, so the line at 100 appears at 200 in the view. Pointers from 197 to 204
    // hit it: three pixels before and four after.
    const O2DLtBase doubled(2, 0, 0, 2, 0, 0);
    EXPECT_EQ(vertical.HitTest({196, 0}, 4, doubled), -1);
    EXPECT_EQ(vertical.HitTest({197, 0}, 4, doubled), 0);
    EXPECT_EQ(vertical.HitTest({204, 0}, 4, doubled), 0);
    EXPECT_EQ(vertical.HitTest({205, 0}, 4, doubled), -1);
    // The pointer at 200 lies outside 150 although the line's document position, 100, does not, so
    // the rectangle is compared in view pixels.
    vertical.SetRect(CRect(0, 0, 150, 150));
    EXPECT_EQ(vertical.HitTest({200, 0}, 4, doubled), -1) << "outside the hit-test rectangle";
}

TEST(SliceGrid, AHorizontalLineAcrossTwoVerticalLinesAddsARowOfThreeCells)
{
    CSliceGrid grid;
    grid.AddImageSliceLine(true, 10);
    grid.AddImageSliceLine(true, 20);
    ASSERT_EQ(grid.GetMatrix().GetRowCount(), 1);
    ASSERT_EQ(grid.GetMatrix().GetColumnCount(0), 3);
    grid.AddImageSliceLine(false, 15);
    ASSERT_EQ(grid.GetMatrix().GetRowCount(), 2);
    EXPECT_EQ(grid.GetMatrix().GetColumnCount(1), 3);
    // Removing a vertical line must take one cell from each row, not just from the first.
    grid.RemoveImageSliceLine(true, 1);
    EXPECT_EQ(grid.GetMatrix().GetColumnCount(0), 2);
    EXPECT_EQ(grid.GetMatrix().GetColumnCount(1), 2);
}
