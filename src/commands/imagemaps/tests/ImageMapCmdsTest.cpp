/*
 * Drives the hotspot commands against a real document and command stack, then checks the list, the
 * selection and the hotspots' own data after each undo and redo. The fixture runs commands through
 * a session that records them, and wraps undo and redo in the edit bracket the hotspot records
 * need. Two further tests use undo records directly: one shows that a hotspot record refuses to
 * work outside a bracket, the other that a slice record restores the whole slice grid.
 */
#include "src/commands/imagemaps/ImageMapChangeCmds.h"

#include "src/document/doc/TavrinDoc.h"
#include "src/document/imagemaps/DocumentWebMaps.h"
#include "src/document/imagemaps/ImageMapList.h"
#include "src/document/imagemaps/ImageSlices.h"
#include "src/undo/core/CmdSession.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoFactory.h"
#include "src/undo/records/UndoImageMaps.h"
#include "src/undo/records/UndoImageSlice.h"

#include <gtest/gtest.h>

namespace {

struct ImageMapCommands : ::testing::Test {
    CTavrinDoc document;
    CImageMapList& maps = GetImageMaps(document);

    // Stack() dereferences the document's stack, so one has to be installed before a test undoes
    // anything.
    void SetUp() override { InstallCommandStack(document, 20); }
    int Run(CCmd* command)
    {
        // Do works on the command's document, so it is set before the session executes the
        // command. The pointer passes to a counted reference here; callers that want a second
        // command clone theirs before calling Run.
        command->SetDocument(&document);
        CmdSession session(&document);
        return session.Execute(Kernel::CPtr<CCmd>(command));
    }
    LumivexCmdStack& Stack() { return *GetCommandStack(&document); }
    // Undo and redo as the Edit menu runs them, inside an edit bracket.
    void Undo()
    {
        document.BeginEdit();
        Stack().Undo();
        document.EndEdit();
    }
    void Redo()
    {
        document.BeginEdit();
        Stack().Redo();
        document.EndEdit();
    }
    // Relies on a create appending its hotspot, so the last entry is the new one. AddRect(20)
    // gives the rectangle 20, 0, 30, 10.
    CImageMap* AddRect(int left)
    {
        Run(new CCreateImageMapCmd(CImageMap::Rectangle, CRect(left, 0, left + 10, 10), nullptr));
        return maps.GetImageMap(maps.GetImageMapCount() - 1);
    }
    std::vector<CImageMap*> Order() const
    {
        std::vector<CImageMap*> order;
        for (int i = 0; i < maps.GetImageMapCount(); ++i) order.push_back(maps.GetImageMap(i));
        return order;
    }
};

} // namespace

TEST_F(ImageMapCommands, UndoOfACreateRemovesTheHotspotAndRedoPutsItBackAtTheEnd)
{
    AddRect(0);
    AddRect(20);
    ASSERT_EQ(maps.GetImageMapCount(), 2);
    Undo();
    EXPECT_EQ(maps.GetImageMapCount(), 1);
    Redo();
    ASSERT_EQ(maps.GetImageMapCount(), 2);
    EXPECT_EQ(maps.GetImageMap(1)->GetRect(), CRect(20, 0, 30, 10));
}

TEST_F(ImageMapCommands, AnUndoneDeletionRestoresTheSameObjectAtItsIndex)
{
    AddRect(0);
    CImageMap* middle = AddRect(20);
    AddRect(40);
    maps.SelectImageMap(middle);
    EXPECT_EQ(Run(new CDeleteSelectedImageMapCmd), CmdResult::Done);
    EXPECT_EQ(maps.GetImageMapCount(), 2);
    EXPECT_EQ(maps.GetSelectedImageMap(), nullptr);
    Undo();
    ASSERT_EQ(maps.GetImageMapCount(), 3);
    // Comparing pointers shows that the record kept the removed object itself, not a copy, so
    // other steps that hold this pointer still find their hotspot after the undo.
    EXPECT_EQ(maps.GetImageMap(1), middle);
    Redo();
    EXPECT_EQ(maps.GetImageMapCount(), 2);
    EXPECT_EQ(maps.GetImageMapIndex(middle), -1);
}

TEST_F(ImageMapCommands, OrderStepsMoveTheSelectedHotspotAndStopAtTheEnds)
{
    CImageMap* a = AddRect(0);
    CImageMap* b = AddRect(20);
    CImageMap* c = AddRect(40);
    // Taken after the three creates, so the later check counts just the order steps.
    const int steps = Stack().UndoSize();

    maps.SelectImageMap(b);
    EXPECT_EQ(Run(new CImageMapOrderCmd(CImageMapOrderCmd::ForwardOne)), CmdResult::Done);
    // Forward means towards the end of the list: b goes from index 1 to index 2 and changes places
    // with c.
    EXPECT_EQ(Order(), (std::vector<CImageMap*>{a, c, b}));
    EXPECT_EQ(maps.GetSelectedImageMap(), b);

    EXPECT_EQ(Run(new CImageMapOrderCmd(CImageMapOrderCmd::BringToFront)), CmdResult::NothingNeeded);
    EXPECT_EQ(Stack().UndoSize(), steps + 1) << "bringing the last to the front adds no step";
    // A recorded Forward One replayed on the last hotspot would leave the list.
    EXPECT_EQ(Run(new CImageMapOrderCmd(CImageMapOrderCmd::ForwardOne)), CmdResult::NothingNeeded);
    // The hotspot a is at index 0, so one step back would give index -1; the command must refuse
    // and leave the order as it is.
    maps.SelectImageMap(a);
    EXPECT_EQ(Run(new CImageMapOrderCmd(CImageMapOrderCmd::BackOne)), CmdResult::NothingNeeded);
    EXPECT_EQ(Order(), (std::vector<CImageMap*>{a, c, b}));

    // One undo is enough to reach the first Forward One, because the three refused commands after
    // it left no step on the stack.
    Undo();
    EXPECT_EQ(Order(), (std::vector<CImageMap*>{a, b, c}));
    Redo();
    EXPECT_EQ(Order(), (std::vector<CImageMap*>{a, c, b}));
}

TEST_F(ImageMapCommands, MovingAPolygonMovesEveryPointAndResizingChangesOnlyItsBox)
{
    auto points = std::make_unique<CArrayPoint>();
    // The outline is closed by repeating its first point. The rectangle passed to the command is
    // empty, so the expected box comes from the points: x runs from 10 to 30 and y from 10 to 40.
    for (const CPoint p : {CPoint(10, 10), CPoint(30, 12), CPoint(20, 40), CPoint(10, 10)}) points->Add(p);
    Run(new CCreateImageMapCmd(CImageMap::Polygon, CRect(), std::move(points)));
    CImageMap* polygon = maps.GetImageMap(0);
    EXPECT_EQ(polygon->GetRect(), CRect(10, 10, 30, 40));
    maps.SelectImageMap(polygon);

    // The offset is added to each point and to the box: (20, 40) becomes (25, 37), and the box 10,
    // 10, 30, 40 becomes 15, 7, 35, 37.
    Run(new MoveImageMapCmd(CSize(5, -3)));
    const CArrayPoint& moved = *polygon->GetPoints();
    EXPECT_EQ(moved[0], CPoint(15, 7));
    EXPECT_EQ(moved[2], CPoint(25, 37));
    EXPECT_EQ(polygon->GetRect(), CRect(15, 7, 35, 37));

    Run(new ResizeImageMapCmd(CRect(0, 0, 100, 100)));
    EXPECT_EQ(polygon->GetRect(), CRect(0, 0, 100, 100));
    // This point was (30, 12) and became (35, 9) through the move; the resize has left it there
    // although the box is now 100 by 100.
    EXPECT_EQ((*polygon->GetPoints())[1], CPoint(35, 9));

    // The first undo takes back the resize and the second the move, so both the box and the points
    // must return to their created values.
    Undo();
    Undo();
    EXPECT_EQ(polygon->GetRect(), CRect(10, 10, 30, 40));
    EXPECT_EQ((*polygon->GetPoints())[0], CPoint(10, 10));
}

TEST_F(ImageMapCommands, PropertiesFromAMacroStepApplyWithoutADialogAndUndoAlternates)
{
    CImageMap* map = AddRect(0);
    maps.SelectImageMap(map);
    int asked = 0;
    GetImageMapPropertiesDialog() = [&asked](std::string&, std::string&) { return ++asked, false; };
    auto* step = new SetImageMapPropertiesCmd("https://example.org", "Example");
    step->SetInteractive(false);
    EXPECT_EQ(Run(step), CmdResult::Done);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(map->GetUrl(), "https://example.org");
    // Made without values and left interactive, this command does ask, and the refusal ends it as
    // cancelled.
    EXPECT_EQ(Run(new SetImageMapPropertiesCmd), CmdResult::Cancelled);
    // The hook outlives this test and the lambda refers to a local variable, so it has to be
    // cleared before the test returns.
    GetImageMapPropertiesDialog() = nullptr;

    // The cancelled command left no step, so this undo reaches the macro step. Going on to redo
    // and undo again checks that the swapped values survive more than one exchange.
    Undo();
    EXPECT_EQ(map->GetUrl(), "");
    Redo();
    EXPECT_EQ(map->GetAltText(), "Example");
    Undo();
    EXPECT_EQ(map->GetAltText(), "");
}

TEST_F(ImageMapCommands, AnEditSwapsStatesAndItsCopyOwnsItsOwnState)
{
    CImageMap* map = AddRect(0);
    auto state = std::make_unique<CImageMap>(CImageMap::Ellipse, CRect(1, 2, 3, 4), nullptr);
    auto* edit = new EditImageMapCmd(map, std::move(state), true);
    // Cloned before the run, because running the edit exchanges its state with the hotspot's. The
    // copy must still hold the ellipse afterwards.
    const Kernel::CPtr<CCmd> copy = edit->Clone();
    Run(edit);
    EXPECT_EQ(map->GetShape(), CImageMap::Ellipse);
    Undo();
    EXPECT_EQ(map->GetRect(), CRect(0, 0, 10, 10));
    ASSERT_TRUE(copy);
    // The copy is run directly instead of through Run, so it needs its document set by hand. The
    // undo has just put the old rectangle back, so the ellipse's box can only come from the copy's
    // own state.
    copy->SetDocument(&document);
    EXPECT_EQ(copy->Do(), CmdResult::Done);
    EXPECT_EQ(map->GetRect(), CRect(1, 2, 3, 4));
}

TEST_F(ImageMapCommands, AnImageMapRecordOutsideAnEditBracketDoesNothing)
{
    CImageMap* map = AddRect(0);
    const auto record = CreateUndoRecord<CUndoAddImageMap>(&document, UndoType::AddImageMap);
    ASSERT_TRUE(record);
    record->AddImageMap(map);
    // No bracket is open at this point, unlike in the fixture's Undo. The record must then return
    // no inverse and leave the hotspot in the list.
    EXPECT_EQ(record->Undo(), nullptr);
    EXPECT_EQ(maps.GetImageMapCount(), 1);
}

TEST(ImageSliceRecord, UndoGivesBackBothLineListsTheMatrixAndEveryText)
{
    CTavrinDoc document;
    CSliceGrid& grid = GetSliceGrid(document);
    // One line in each direction divides the image into two rows and two columns, so (0, 0) and
    // (1, 1) are opposite corners.
    grid.AddImageSliceLine(false, 30);
    grid.AddImageSliceLine(true, 50);
    grid.GetImageSlice(1, 1)->url = "https://example.org/b";
    grid.GetImageSlice(0, 0)->altText = "Top left";
    const CSliceGrid before = grid;

    // The record takes its picture of the grid on construction, so it has to be made before the
    // changes below.
    CUndoImageSlice record(&document);
    grid.AddImageSliceLine(true, 80);
    grid.GetImageSlice(1, 1)->url.clear();
    grid.GetImageSlice(0, 0)->altText = "Changed";
    record.Undo();

    EXPECT_TRUE(grid.GetSlices(false) == before.GetSlices(false));
    EXPECT_TRUE(grid.GetSlices(true) == before.GetSlices(true));
    EXPECT_EQ(grid.GetMatrix().GetRowCount(), 2);
    EXPECT_EQ(grid.GetMatrix().GetColumnCount(0), 2);
    EXPECT_TRUE(grid.GetMatrix() == before.GetMatrix());
}
