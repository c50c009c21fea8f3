// The Paths tab's commands on a document with a command stack.
#include "src/commands/layers/stack/tests/LayerTestDoc.h"

#include "src/commands/paths/PathCmds.h"
#include "src/document/vector/Path.h"
#include "src/document/vector/PathObject.h"
#include "src/document/vector/tests/PathItems.h"
#include "src/settings/tests/ScopedPreference.h"
#include "src/tools/vector/PathCmds.h"
#include "src/util/region/Region.h"

namespace {

// Every test starts on a 20 by 20 canvas; the rectangles below are chosen to lie within it.
struct PathCmdsTest : LayerDocTest {
    PathCmdsTest() { doc.SetSize(CSize(20, 20)); }
    // The region is filled with 255 at depth 8, so selected pixels are fully selected.
    void SelectRect(const CRect& rect)
    {
        auto selection = std::make_unique<CRegion>();
        ASSERT_TRUE(selection->Create(rect, 255, 8));
        doc.SetSelectionRegion(std::move(selection));
    }
    // The tests rely on AddPath making the new path the active one. The fixed name "Path 9" lets
    // them recognise the path and the name of its copy.
    void ActivePath(const CRect& pixels)
    {
        auto path = std::make_unique<CPath>();
        path->AddItem(PathItems::Square(pixels));
        path->SetName("Path 9");
        doc.AddPath(std::make_unique<CPathObject>(std::move(path)));
    }
    // Turning interaction off keeps Do() from calling EditParams(). Callers pass .get() of the
    // returned temporary, which lives until the end of the full expression and so throughout the
    // run.
    Kernel::CPtr<CCmd> Quiet(CCmd* command)
    {
        command->SetInteractive(false);
        return Kernel::CPtr<CCmd>(command);
    }
};

} // namespace

// Names count on from the paths already there, and a single Undo() must both remove the traced
// path and bring the selection back.
TEST_F(PathCmdsTest, NewPathTwiceCountsOnAndSelectionToPathEmptiesTheSelectionInOneStep)
{
    EXPECT_EQ(Run(new CCreatePathCmd), CmdResult::Done);
    EXPECT_EQ(Run(new CCreatePathCmd), CmdResult::Done);
    EXPECT_EQ(doc.GetPathObject(0)->GetPath()->GetName(), "Path 1");
    EXPECT_EQ(doc.GetPathObject(1)->GetPath()->GetName(), "Path 2");

    SelectRect(CRect(2, 3, 8, 9));
    EXPECT_EQ(Run(Quiet(new CCreatePathFromSelectionCmd).get()), CmdResult::Done);
    ASSERT_EQ(doc.GetPathCount(), 3);
    // Index 2 is the third path, the one just traced after the two empty starts.
    EXPECT_EQ(doc.GetActivePathObject(), doc.GetPathObject(2));
    EXPECT_TRUE(doc.GetSelectionRegion()->IsEmpty());
    // The traced path covers what a rectangle path over the selected pixels covers.
    const std::unique_ptr<CRegion> traced = doc.GetActivePath()->CreateRegion(false, 0, 8, 0);
    auto rectangle = std::make_unique<CPath>();
    rectangle->AddItem(PathItems::Outline(CRect(2, 3, 8, 9)));
    const CPathObject placed(std::move(rectangle));
    // Only the bounds are compared, with antialiasing and feather off on both sides so that soft
    // edges cannot widen either one.
    EXPECT_EQ(traced->GetBounds(), placed.GetPath()->CreateRegion(false, 0, 8, 0)->GetBounds());
    Undo();
    EXPECT_EQ(doc.GetPathCount(), 2);
    ASSERT_FALSE(doc.GetSelectionRegion()->IsEmpty());
    EXPECT_EQ(doc.GetSelectionRegion()->GetBounds(), CRect(2, 3, 8, 9));
    // Undo has brought the selection back, so it is emptied by hand to reach the NothingDone
    // check.
    doc.GetSelectionRegion()->Empty();
    EXPECT_EQ(Run(Quiet(new CCreatePathFromSelectionCmd).get()), CmdResult::NothingDone);
}

TEST_F(PathCmdsTest, DeletePathRefusesAVectorMaskAndUndoPutsAPathBack)
{
    CLayer* layer = Add(MakeLayer("A", CRect(0, 0, 20, 20)));
    layer->SetPath(std::make_unique<CPath>());
    // With a layer as owner there is an active path but no active path object, which is the case
    // the delete command refuses.
    doc.SetActivePathOwner(layer);
    EXPECT_EQ(Run(new CDeletePathCmd), CmdResult::NothingDone);
    ActivePath(CRect(1, 1, 4, 4));
    EXPECT_EQ(Run(new CDeletePathCmd), CmdResult::Done);
    EXPECT_EQ(doc.GetPathCount(), 0);
    Undo();
    ASSERT_EQ(doc.GetPathCount(), 1);
    EXPECT_EQ(doc.GetPathObject(0)->GetPath()->GetName(), "Path 9");
}

// The selection covers columns 0 to 9 and the path 5 to 9. Subtracting clears (7, 2) and leaves
// (2, 2) at 255; one undo sets (7, 2) to 255 again.
TEST_F(PathCmdsTest, PathToSelectionSubtractsInModeTwoAndLeavesNoActivePath)
{
    SelectRect(CRect(0, 0, 10, 10));
    ActivePath(CRect(5, 0, 10, 10));
    EXPECT_EQ(Run(Quiet(new CPathToSelectionCmd(0, CPathToSelectionCmd::Subtract, false)).get()), CmdResult::Done);
    EXPECT_EQ(doc.GetSelectionRegion()->GetValueAt(CPoint(2, 2)), 255);
    EXPECT_EQ(doc.GetSelectionRegion()->GetValueAt(CPoint(7, 2)), 0);
    EXPECT_EQ(doc.GetActivePathOwner(), nullptr);
    Undo();
    EXPECT_EQ(doc.GetSelectionRegion()->GetValueAt(CPoint(7, 2)), 255);
}

TEST_F(PathCmdsTest, FillingAPathOnAMaskUsesTheMaskForegroundAndTrimsAGrownLayer)
{
    CLayer* layer = Add(MakeLayer("A", CRect(0, 0, 4, 4)));
    Select({layer});
    ActivePath(CRect(10, 10, 14, 14));
    // Uses the fill command's own defaults, antialiased without feather, so the expected bounds
    // include the same edge pixels as the fill.
    const CRect filled = doc.GetActivePath()->CreateRegion(true, 0, 8, 0)->GetBounds();
    EXPECT_EQ(Run(new CFillPathCmd), CmdResult::Done);
    // The layer starts as 4 by 4 at the origin and the fill lies beyond it, so the result runs
    // from (0, 0) to the fill's lower right corner.
    EXPECT_EQ(layer->GetBounds(), CRect(CPoint(0, 0), filled.BottomRight())) << "grown, then trimmed to the content";
    EXPECT_EQ(layer->GetPixelAt(CPoint(12, 12)) >> 24, 255u);

    // The mask starts at 0 throughout, so a nonzero value can come only from the second fill. (12,
    // 12) lies inside the path and takes 0x80; (5, 5) lies outside and stays 0.
    auto mask = std::make_unique<CRegion>();
    ASSERT_TRUE(mask->Create(CRect(0, 0, 20, 20), 0, 8));
    layer->SetMask(std::move(mask));
    doc.SetEditTarget(EditTarget::LayerMask);
    ScopedPreference grey(&CPreferences::GetMaskForegroundColour, &CPreferences::SetMaskForegroundColour,
                          COLORREF(0x808080));
    EXPECT_EQ(Run(new CFillPathCmd), CmdResult::Done);
    EXPECT_EQ(layer->GetMask()->GetValueAt(CPoint(12, 12)), 0x80);
    EXPECT_EQ(layer->GetMask()->GetValueAt(CPoint(5, 5)), 0);
}

TEST_F(PathCmdsTest, DuplicateAndRenameNameTheirPathsAndUndo)
{
    ActivePath(CRect(1, 1, 4, 4));
    EXPECT_EQ(Run(new CDuplicatePathCmd), CmdResult::Done);
    EXPECT_EQ(doc.GetPathObject(1)->GetPath()->GetName(), "Path 9 Copy");
    // The copy is the active path after duplicating, so the rename acts on index 1 and not on the
    // source.
    GetPathCommandHooks().pathPropertiesDialog = [](std::string& name) {
        name = "Outline";
        return true;
    };
    EXPECT_EQ(Run(new CSetPathNameCmd), CmdResult::Done);
    // The hooks are shared by the whole process, so they are cleared at once to keep this dialog
    // out of later tests.
    GetPathCommandHooks() = {};
    EXPECT_EQ(doc.GetPathObject(1)->GetPath()->GetName(), "Outline");
    Undo();
    EXPECT_EQ(doc.GetPathObject(1)->GetPath()->GetName(), "Path 9 Copy");
}

TEST_F(PathCmdsTest, StrokingWithAToolThatIsNoBrushDoesNothing)
{
    ActivePath(CRect(1, 1, 4, 4));
    EXPECT_EQ(Run(new CStrokePathCmd), CmdResult::NothingDone);
    // A command that reports NothingDone must not leave a step on the stack.
    EXPECT_EQ(Steps(), 0);
}
