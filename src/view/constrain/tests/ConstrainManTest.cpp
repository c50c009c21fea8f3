/*
 * Checks the constraints through a subclass whose switches and targets are plain fields, so a test
 * can change one condition between two calls. The grid has a line every 100 units and the guide
 * sets start empty, which lets the expected offsets be worked out by hand. Results are checked
 * twice where it matters: the returned view distance, and whether the coordinate really moved.
 */
#include "src/view/constrain/ConstrainMan.h"

#include "src/document/guides/Guides.h"
#include "src/view/grid/SnapGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The switches and targets as plain fields.
class TestConstrainMan : public CConstrainMan {
public:
    // Edges start switched off, so that 0 and the canvas size do not compete with the grid and
    // guides in tests that are not about them.
    bool guidesVisible = true, snap = true, toGrid = true, toGuides = true, toEdges = false;
    CSize canvas{1000, 1000};
    CGuides vertical{true}, horizontal{false};
    CSnapGrid grid;
    O2DLtGeneral transform;

    TestConstrainMan()
    {
        grid.SetSpacing(100, 100);
        vertical.SetRect(CRect(0, 0, 1000, 1000));
        horizontal.SetRect(CRect(0, 0, 1000, 1000));
    }
    bool AreGuidesVisible() const override { return guidesVisible; }
    bool IsSnapEnabled() const override { return snap; }
    bool SnapToGrid() const override { return toGrid; }
    bool SnapToGuides() const override { return toGuides; }
    bool SnapToEdges() const override { return toEdges; }
    CSize GetCanvasSize() const override { return canvas; }
    const CGuides* GetGuides(bool v) const override { return v ? &vertical : &horizontal; }
    const CSnapGrid* GetSnapGrid() const override { return &grid; }
    O2DLtGeneral GetViewTransform() const override { return transform; }
};

} // namespace

TEST(ConstrainMan, AspectKeepsTheLargestRectangleOfTheRatioInside)
{
    TestConstrainMan man;
    struct Case {
        int w, h;
        CPoint in;
        UINT flags;
        CPoint out;
    };
    const UINT none = 0;
    // With the origin at (0, 0) the point is also the size of the drag. Drags to the upper left
    // keep their signs, and a ratio of -1:-1 acts as 1:1 because the signs cancel.
    for (const Case& c : {Case{4, 3, {100, 100}, none, {100, 75}}, Case{4, 3, {100, 60}, none, {80, 60}},
                          Case{4, 3, {-100, -100}, none, {-100, -75}}, Case{4, 3, {100, 60}, CConstrainMan::kCtrl, {60, 60}},
                          Case{4, 3, {100, 60}, CConstrainMan::kShift, {100, 60}}, Case{-1, -1, {100, 60}, none, {60, 60}},
                          Case{0, 3, {100, 60}, none, {100, 60}}, Case{4, 0, {100, 60}, none, {100, 60}}}) {
        man.SetAspectConstraint(CPoint(0, 0), c.w, c.h);
        CPoint point = c.in;
        man.ConstrainAspect(point, c.flags);
        EXPECT_EQ(point, c.out) << c.w << ":" << c.h << " " << c.in.x << "," << c.in.y;
    }
}

TEST(ConstrainMan, ShiftTurnsTheAngleToTheNearestStep)
{
    TestConstrainMan man;
    man.SetAngleConstraint(CPoint(1000, 0), CPoint(0, 0), 0, 1500);
    struct Case {
        double degrees;
        int expected;
    };
    // 7.4 and 7.5 degrees lie on either side of half a step: 740 + 750 stays below 1500, while 750
    // + 750 reaches it. 353 degrees rounds up to a full turn, which must come back as 0.
    for (const Case& c : {Case{7.4, 0}, Case{7.5, 1500}, Case{353, 0}, Case{44, 4500}}) {
        const double radians = c.degrees * 3.14159265358979 / 180;
        // The large radius keeps rounding to whole coordinates from shifting the angle, which
        // matters for 7.5 degrees, exactly on the boundary.
        CPoint point(LONG(std::lround(100000 * std::cos(radians))), LONG(-std::lround(100000 * std::sin(radians))));
        EXPECT_EQ(man.ConstrainAngle(point, CConstrainMan::kShift), c.expected) << c.degrees;
    }
    CPoint point(0, -200); // straight up: 90 degrees
    EXPECT_EQ(man.ConstrainAngle(point, 0), 9000);
    // This point lies at about 43.5 degrees and 275 units from the centre. Turned to 45 degrees,
    // both coordinates measure about 194, within the tolerance of 1 below.
    CPoint near(200, -190);
    EXPECT_EQ(man.ConstrainAngle(near, CConstrainMan::kShift), 4500);
    EXPECT_NEAR(near.x, 195, 1);
    EXPECT_NEAR(near.y, -195, 1);
}

TEST(ConstrainMan, SnappingKeepsToTheDistanceOnScreen)
{
    TestConstrainMan man;
    // The nearest line is 100, so 111 is one pixel too far away and 110 is just within the limit
    // of 10.
    int far = 111;
    EXPECT_EQ(man.SnapCoordinate(false, far, false), -11);
    EXPECT_EQ(far, 111);
    int near = 110;
    EXPECT_EQ(man.SnapCoordinate(false, near, false), -10);
    EXPECT_EQ(near, 100);

    man.transform = O2DLtScale(2); // 200 %
    int five = 205, six = 206;
    EXPECT_EQ(man.SnapCoordinate(true, five, false), -10);
    EXPECT_EQ(five, 200);
    EXPECT_EQ(man.SnapCoordinate(true, six, false), -12);
    EXPECT_EQ(six, 206);
    // The floating-point overload keeps the fraction: -4.5 units become -9 pixels.
    double exact = 204.5;
    EXPECT_DOUBLE_EQ(man.SnapCoordinate(false, exact, false), -9);
    EXPECT_DOUBLE_EQ(exact, 200);
}

TEST(ConstrainMan, TargetsAndTheirPrecedence)
{
    TestConstrainMan man;
    man.vertical.Positions() = {104};
    int tie = 102; // grid 2 back, guide 2 on: the grid wins
    man.SnapCoordinate(false, tie, false);
    EXPECT_EQ(tie, 100);
    // The grid line is 3 back but the guide only 1 on, so here the guide wins.
    int nearer = 103;
    man.SnapCoordinate(false, nearer, false);
    EXPECT_EQ(nearer, 104);
    man.guidesVisible = false; // hidden guides are no targets
    nearer = 103;
    man.SnapCoordinate(false, nearer, false);
    EXPECT_EQ(nearer, 100);
    // With the guides already hidden, only the canvas edges are left as targets.
    man.grid.SetShown(false);
    man.toEdges = true;
    int edge = 995;
    EXPECT_EQ(man.SnapCoordinate(false, edge, false), 5);
    EXPECT_EQ(edge, 1000);
    // The general switch overrules the single ones, though the edge is still 5 away.
    man.snap = false;
    int off = 995;
    EXPECT_EQ(man.SnapCoordinate(false, off, false), CConstrainMan::kNothing);
    EXPECT_EQ(off, 995);
}

TEST(ConstrainMan, AGridWithoutUsableSpacingIsNoTarget)
{
    TestConstrainMan man;
    // One axis gets a zero spacing and the other NaN, and the calls below try one axis with each
    // overload.
    man.grid.SetSpacing(0, std::numeric_limits<float>::quiet_NaN());
    int x = 3;
    EXPECT_EQ(man.SnapCoordinate(false, x, false), CConstrainMan::kNothing);
    double y = 3;
    EXPECT_EQ(man.SnapCoordinate(true, y, false), double(CConstrainMan::kNothing));
}

TEST(ConstrainMan, AMovedRectangleSnapsAsAWholeAndShiftKeepsOneAxis)
{
    TestConstrainMan man;
    CRect rect(0, 0, 50, 30);
    man.SnapMovedRect(rect, CSize(95, 3), false); // left 95 snaps to 100; top 3 to 0
    EXPECT_EQ(rect, CRect(100, 0, 150, 30));
    CRect right(0, 0, 50, 30);
    man.SnapMovedRect(right, CSize(48, 0), false); // right edge 98 is nearer its line than left 48
    EXPECT_EQ(right, CRect(50, 0, 100, 30));
    CRect level(0, 0, 50, 30);
    man.SnapMovedRect(level, CSize(95, 40), true); // mostly across: the top stays
    EXPECT_EQ(level, CRect(100, 0, 150, 30));
    CRect upright(0, 0, 50, 30);
    // The top moves to 95 and snaps to 100, while the sideways move of 40 is dropped.
    man.SnapMovedRect(upright, CSize(40, 95), true); // mostly down: the sides stay
    EXPECT_EQ(upright, CRect(0, 100, 50, 130));
}
