// The shape commands: how a new shape meets the selection, the shapes' masks, their stored
// forms and geometry recorded in percent.
#include "src/commands/selection/commands/tests/SelectionTestDoc.h"

#include "src/commands/selection/commands/ShapeSelectionCmds.h"
#include "src/commands/selection/commands/WholeSelectionCmds.h"
#include "src/settings/tests/ScopedPreference.h"
#include "src/util/units/UnitTable.h"

#include "platform/afx/Archive.h"
#include "platform/afx/File.h"
#include "platform/schema/OCFF.h"

#include <climits>
#include <functional>

namespace {

// A combine mode with points that must be fully selected afterwards and points that must be clear.
struct CombineCase {
    DWORD mode;
    std::vector<CPoint> selected;
    std::vector<CPoint> unselected;
};

// Every mask value of the selection is 0 or 255 (false), or some lie between (true).
bool HasPartialValues(const CRegion& region)
{
    // The bounds exclude their right and bottom edges, so both loops stop before them.
    const CRect bounds = region.GetBounds();
    for (int y = bounds.top; y < bounds.bottom; ++y)
        for (int x = bounds.left; x < bounds.right; ++x) {
            const int value = region.GetValueAt(CPoint(x, y));
            if (value != 0 && value != 255) return true;
        }
    return false;
}

} // namespace

TEST_F(SelectionTest, EachCombineModeMeetsTheSelectionAndOneUndoRestoresIt)
{
    // The old square covers 10 to 50 and the new one 40 to 80, so they share 40 to 50. Thus (45,
    // 45) lies in both, (15, 15) and (45, 15) in the old one alone, (75, 75) in the new one alone
    // and (15, 75) in neither. Subtract, for example, keeps (45, 15) but clears (45, 45).
    const std::vector<CombineCase> cases = {
        {CombineMode::Replace, {{45, 45}, {75, 75}}, {{15, 15}}},
        {CombineMode::Add, {{15, 15}, {45, 45}, {75, 75}}, {{15, 75}}},
        {CombineMode::Subtract, {{15, 15}, {45, 15}}, {{45, 45}, {75, 75}}},
        {CombineMode::Intersect, {{45, 45}}, {{15, 15}, {75, 75}}},
    };
    for (const CombineCase& c : cases) {
        SCOPED_TRACE(c.mode);
        Select(CRect(10, 10, 50, 50));
        // A remembered region is put in place so that the check below can see the shape command
        // drop it.
        doc.SetReselectRegion(std::make_unique<CRegion>(8));
        const int steps = Steps();
        EXPECT_EQ(Execute(new CRectangleSelectionCmd(CRect(40, 40, 80, 80), c.mode, 0)), CmdResult::Done);
        for (CPoint p : c.selected) EXPECT_EQ(At(p.x, p.y), 255) << p.x << "," << p.y;
        for (CPoint p : c.unselected) EXPECT_EQ(At(p.x, p.y), 0) << p.x << "," << p.y;
        EXPECT_EQ(doc.GetReselectRegion(), nullptr);
        EXPECT_EQ(Steps(), steps + 1);
        stack->Undo();
        EXPECT_EQ(Bounds(), CRect(10, 10, 50, 50));
    }
    // The last Undo left the old square selected, so intersecting gives exactly the shared part,
    // 40 to 50.
    EXPECT_EQ(Execute(new CRectangleSelectionCmd(CRect(40, 40, 80, 80), CombineMode::Intersect, 0)), CmdResult::Done);
    EXPECT_EQ(Bounds(), CRect(40, 40, 50, 50));
}

TEST_F(SelectionTest, SubtractingAShapeThatMissesLeavesTheSelectionAndCombineKeepsTheReselectRegion)
{
    Select(CRect(10, 10, 50, 50));
    // Nothing is taken away, since the rectangles do not meet, but the command still reports Done.
    EXPECT_EQ(Execute(new CRectangleSelectionCmd(CRect(60, 60, 90, 90), CombineMode::Subtract, 0)), CmdResult::Done);
    EXPECT_EQ(Bounds(), CRect(10, 10, 50, 50));

    doc.SetReselectRegion(std::make_unique<CRegion>(8));
    CRegion extra(8);
    ASSERT_TRUE(extra.Create(CRect(60, 60, 70, 70), 255, 8));
    // Unlike the shape commands above, combining with a ready-made region leaves the remembered
    // selection in place.
    EXPECT_EQ(Execute(new CCombineSelectionCmd(extra, CombineMode::Add)), CmdResult::Done);
    EXPECT_EQ(At(65, 65), 255);
    EXPECT_NE(doc.GetReselectRegion(), nullptr);
}

TEST(MultiRowSelection, ABandOfRowsIsAnUnfeatheredEightBitMaskAcrossTheWholeWidth)
{
    // The document and its first, empty region are 16 bits deep, so a depth of 8 afterwards must
    // come from the command.
    SelectionDoc wide(CSize(100, 100), 16);
    ActiveDocument active(wide.doc);
    // Three rows from row 10 are rows 10 to 12, giving a bottom edge of 13. The feather of 5 must
    // have no effect: row 12 is fully selected and row 13 is already 0.
    EXPECT_EQ(wide.Execute(new CCreateMultiRowSelectionCmd(3, 10, true, CombineMode::Replace, 5)), CmdResult::Done);
    const CRegion* selection = wide.doc.GetSelectionRegion();
    EXPECT_EQ(selection->GetBitDepth(), 8);
    EXPECT_EQ(selection->GetBounds(), CRect(0, 10, 100, 13));
    EXPECT_EQ(wide.At(0, 12), 255);
    EXPECT_EQ(wide.At(99, 10), 255);
    EXPECT_EQ(wide.At(50, 13), 0);

    // With false the band runs down the canvas: two columns from 40 give 40 to 42 over the full
    // height.
    EXPECT_EQ(wide.Execute(new CCreateMultiRowSelectionCmd(2, 40, false, CombineMode::Replace, 0)), CmdResult::Done);
    EXPECT_EQ(selection->GetBounds(), CRect(40, 0, 42, 100));
}

TEST_F(SelectionTest, AnAntiAliasedEllipseHasPartialRimValuesAndAnAliasedOneNone)
{
    EXPECT_EQ(Execute(new CEllipseSelectionCmd(CRect(10, 10, 70, 50), CombineMode::Replace, true, 0)), CmdResult::Done);
    EXPECT_TRUE(HasPartialValues(*doc.GetSelectionRegion()));
    // The ellipse is centred on (40, 30), so that point is fully inside. The point (11, 11) is
    // within the bounding rectangle but outside the curve.
    EXPECT_EQ(At(40, 30), 255);
    EXPECT_EQ(At(11, 11), 0);
    EXPECT_EQ(Execute(new CEllipseSelectionCmd(CRect(10, 10, 70, 50), CombineMode::Replace, false, 0)), CmdResult::Done);
    EXPECT_FALSE(HasPartialValues(*doc.GetSelectionRegion()));
    EXPECT_EQ(At(40, 30), 255);
}

TEST_F(SelectionTest, APolygonStepReadsBackWithTheSamePointsAndShape)
{
    // A right triangle whose long side runs from (60, 10) to (10, 60), along x + y = 70. The point
    // (15, 15) sums to 30 and is inside; (55, 55) sums to 110 and is outside.
    CPolygonSelectionCmd polygon({{10, 10}, {60, 10}, {10, 60}}, CombineMode::Intersect, false, 0);
    const Kernel::CPtr<CCmd> read = ReadBack(Store(polygon));
    const auto* copy = dynamic_cast<const CPolygonSelectionCmd*>(read.get());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetPoints(), polygon.GetPoints());
    EXPECT_EQ(copy->GetCombineMode(), CombineMode::Intersect);

    EXPECT_EQ(Execute(new CPolygonSelectionCmd({{10, 10}, {60, 10}, {10, 60}}, CombineMode::Replace, false, 0)),
              CmdResult::Done);
    EXPECT_EQ(At(15, 15), 255);
    EXPECT_EQ(At(55, 55), 0);
}

TEST_F(SelectionTest, AMagicWandStepOfSchemaTenIsNotAntiAliasedAndAClickOutsideEmptiesTheSelection)
{
    // Built anti-aliased on purpose: the flag must survive Clone(), and must later be turned off
    // by reading the older form into this same object.
    CMagicWandSelectionCmd wand(CPoint(5, 5), 10, true, true, false, CombineMode::Add);
    const Kernel::CPtr<CCmd> clone = wand.Clone();
    EXPECT_TRUE(dynamic_cast<const CMagicWandSelectionCmd&>(*clone).IsAntialiased());

    // The older form: the same fields without the anti-aliased flag.
    CMemFile file;
    {
        // The inner scope destroys the archive, which flushes its buffer into the file before the
        // bytes are detached.
        CArchive ar(&file, CArchive::store);
        int schema = 10;
        OCFF::SerializeSchema(ar, schema);
        CSetSelectionCmd base(CombineMode::Add);
        // Writes the base class's part alone, which comes between the schema number and the wand's
        // own fields. The order of the calls below is the stored order, so it must match what the
        // wand reads for schema 10.
        base.CSetSelectionCmd::Serialize(ar);
        DWORD unit = CCmd::kPixelUnit;
        double x = 5, y = 5;
        int tolerance = 10;
        bool contiguous = true, merged = false;
        OCFF::SerializeAsDWord(ar, unit);
        OCFF::Serialize(ar, x);
        OCFF::Serialize(ar, y);
        OCFF::Serialize(ar, tolerance);
        OCFF::Serialize(ar, contiguous);
        OCFF::Serialize(ar, merged);
    }
    // Detach() hands the written bytes to a second file, which is read from the start.
    CMemFile older(file.Detach());
    CArchive in(&older, CArchive::load);
    wand.Serialize(in);
    // The flag was true before the read, so false shows that loading schema 10 sets it and does
    // not just leave it alone.
    EXPECT_FALSE(wand.IsAntialiased());

    Select(CRect(10, 10, 50, 50));
    // (500, 500) is off the 100 by 100 canvas. In Replace mode such a click is a Done step that
    // empties the selection, and one Undo restores it.
    EXPECT_EQ(Execute(new CMagicWandSelectionCmd(CPoint(500, 500), 10, false, true, false, CombineMode::Replace)),
              CmdResult::Done);
    EXPECT_TRUE(doc.GetSelectionRegion()->IsEmpty());
    stack->Undo();
    EXPECT_EQ(Bounds(), CRect(10, 10, 50, 50));

    // The layer is one flat white, so a click on the canvas reaches all of it.
    EXPECT_EQ(Execute(new CMagicWandSelectionCmd(CPoint(5, 5), 10, false, true, false, CombineMode::Replace)),
              CmdResult::Done);
    EXPECT_EQ(Bounds(), CRect(0, 0, 100, 100));
}

TEST(RecordedGeometry, ARectangleRecordedInPercentReplaysRelativeToTheCanvas)
{
    ScopedPreference percent(&CPreferences::GetPrintLayoutPageUnits, &CPreferences::SetPrintLayoutPageUnits,
                             CCmd::kPercentUnit);
    SelectionDoc small(CSize(100, 100));
    Kernel::CPtr<CCmd> recorded;
    {
        // The rectangle is made and stored while the small document is active. The scope must end
        // before the large document becomes active, because the end of an ActiveDocument clears
        // the source.
        ActiveDocument active(small.doc);
        recorded = ReadBack(Store(*Kernel::CPtr<CCmd>(
            new CRectangleSelectionCmd(CRect(10, 10, 60, 60), CombineMode::Replace, 0))));
    }
    SelectionDoc large(CSize(200, 200));
    ActiveDocument active(large.doc);
    // The temporary clone lives until the end of the full expression, so the raw pointer stays
    // valid throughout Execute().
    EXPECT_EQ(large.Execute(recorded->Clone().get()), CmdResult::Done);
    // On the small canvas 10 to 60 of 100 is 10 to 60 percent; on 200 pixels that is 20 to 120.
    EXPECT_EQ(large.Bounds(), CRect(20, 20, 120, 120));
}

TEST(RecordedGeometry, InchesFollowTheResolutionTheViewSets)
{
    ScopedPreference inches(&CPreferences::GetPrintLayoutPageUnits, &CPreferences::SetPrintLayoutPageUnits, 1);
    // The resolution is a global setting that outlives the test, so it is put back at the end. The
    // checks in between are EXPECTs, which carry on after a failure, so the restoring line is
    // still reached.
    const double before = GetUnitsPerInch();
    SetUnitsPerInch(50);
    SelectionDoc document(CSize(100, 100));
    ActiveDocument active(document.doc);
    EXPECT_EQ(document.Execute(new CRectangleSelectionCmd(CRect(10, 20, 60, 70), CombineMode::Replace, 0)),
              CmdResult::Done);
    // With the resolution changed to 50, a rectangle given in pixels must still select the same
    // pixels.
    EXPECT_EQ(document.Bounds(), CRect(10, 20, 60, 70));
    SetUnitsPerInch(before);
}

// A shape as far out as a script or macro may ask is either refused, leaving the selection,
// or covers the whole canvas: never another shape made by overflowing arithmetic.
TEST_F(SelectionTest, ShapesReachingFarPastTheCanvasAreRefusedOrCoverIt)
{
    // The negative, -INT_MAX, still fits in a LONG, but the width from -far to far is twice
    // INT_MAX and does not.
    const LONG far = INT_MAX;
    // Makers and not commands, so each command is constructed when its turn comes.
    const std::vector<std::function<CCmd*()>> shapes = {
        [far] { return new CEllipseSelectionCmd(CRect(-far, -far, far, far), CombineMode::Replace, true, 0); },
        [far] {
            return new CPolygonSelectionCmd({{-far, -far}, {far, -far}, {far, far}, {-far, far}}, CombineMode::Replace, false, 0);
        },
        [far] { return new CRectangleSelectionCmd(CRect(-far, -far, far, far), CombineMode::Replace, 0); },
    };
    for (const auto& shape : shapes) {
        // Starts each round from a known small selection; ASSERT stops the test if that fails,
        // since the probes would then mean nothing.
        ASSERT_EQ(Execute(new CRectangleSelectionCmd(CRect(10, 10, 20, 20), CombineMode::Replace, 0)), CmdResult::Done);
        // The four corners of the canvas and one point inside the small selection.
        const std::vector<CPoint> probes = {CPoint(0, 0), CPoint(15, 15), CPoint(99, 0), CPoint(0, 99), CPoint(99, 99)};
        if (Execute(shape()) == CmdResult::Done) {
            for (CPoint p : probes) EXPECT_EQ(At(p.x, p.y), 255) << p.x << "," << p.y;
        } else {
            // After a refusal the small selection must be untouched: (15, 15) still 255 and the
            // corners 0.
            for (CPoint p : probes) EXPECT_EQ(At(p.x, p.y), p == CPoint(15, 15) ? 255 : 0) << p.x << "," << p.y;
        }
    }
}
