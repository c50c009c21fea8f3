// The curve editor: adding a knot on the curve, dragging it away from or just past the box,
// the ends that stay inside, undo by swapping and moving a knot onto a taken column.
#include "platform/ui/core/VirtualKeys.h"
#include "src/dialogs/controls/CurveEditor.h"
#include "src/dialogs/controls/SplineWnd.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// A 101 x 101 editor: a unit step is 100 pixels, the diagonal passes (50, 50).
CCurveEditor Diagonal()
{
    // Layout gives pixels on a scale whose y runs down, while the curve's own y runs up. Pixel
    // (50, 52) is therefore (50 / 100, (100 - 52) / 100) = (0.5, 0.48) on the curve.
    CCurveEditor editor;
    editor.Layout(CRect(0, 0, 101, 101));
    return editor;
}

const CSplineCurve& First(const CCurveEditor& editor) { return editor.Curves().front(); }

} // namespace

TEST(CurveEditorTest, AClickHalfwayOnTheDiagonalAddsAKnotAndDragsIt)
{
    CCurveEditor editor = Diagonal();
    // The diagonal passes pixel (50, 50), two pixels above this press. The new knot takes the
    // pointer's place rather than the curve's, so its y is 0.48 and not 0.5.
    ASSERT_TRUE(editor.Press(CPoint(50, 52), false, false)) << "within reach of the curve";
    ASSERT_EQ(First(editor).nodes.size(), 3u);
    EXPECT_NEAR(First(editor).nodes[1].x, 0.5, 0.01);
    EXPECT_NEAR(First(editor).nodes[1].y, 0.48, 0.01);
    EXPECT_TRUE(First(editor).nodes[1].selected);
    editor.Drag(CPoint(50, 40));
    EXPECT_NEAR(First(editor).nodes[1].y, 0.6, 0.01);
    editor.Release();
    // Pixel (10, 20) is (0.1, 0.8), while the curve is still low this close to its left end.
    EXPECT_FALSE(editor.Press(CPoint(10, 20), false, false)) << "far from any curve";
}

TEST(CurveEditorTest, AnInnerKnotFarAboveTheBoxGoesAndOneJustAboveStaysOnTheEdge)
{
    for (auto [above, kept] : {std::pair{30, false}, {5, true}}) {
        CCurveEditor editor = Diagonal();
        // The first press adds the knot and the second takes hold of it, so the drag moves a knot
        // that was already there.
        editor.Press(CPoint(50, 50), false, false);
        editor.Release();
        editor.Press(CPoint(50, 50), false, false);
        // Pixel rows -30 and -5 stand for y 1.3 and 1.05. The first removes the knot, the second
        // is cut back to 1.
        editor.Drag(CPoint(50, -above));
        ASSERT_EQ(First(editor).nodes.size(), kept ? 3u : 2u) << above;
        if (kept) { EXPECT_EQ(First(editor).nodes[1].y, 1); }
    }
}

TEST(CurveEditorTest, TheEndsStayInTheBoxAndNeverCross)
{
    CCurveEditor editor = Diagonal();
    editor.Press(CPoint(0, 100), false, false);
    // The left end is pulled beyond the right one and below the box. Its x stops at 0.99, one
    // pixel short of the right end at 1, and its y is held at 0.
    editor.Drag(CPoint(300, 150));
    const auto& nodes = First(editor).nodes;
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_NEAR(nodes[0].x, 0.99, 1e-9);
    EXPECT_EQ(nodes[0].y, 0);
    EXPECT_EQ(nodes[1].x, 1);
}

TEST(CurveEditorTest, CtrlZSwapsWithTheStateBeforeTheLastEdit)
{
    CCurveEditor editor = Diagonal();
    editor.Press(CPoint(50, 50), false, false);
    editor.Release();
    EXPECT_EQ(First(editor).nodes.size(), 3u);
    EXPECT_TRUE(editor.KeyDown('Z', true));
    EXPECT_EQ(First(editor).nodes.size(), 2u);
    EXPECT_TRUE(editor.KeyDown('Z', true));
    EXPECT_EQ(First(editor).nodes.size(), 3u) << "a second Ctrl+Z restores the edit";

    EXPECT_TRUE(editor.Press(CPoint(100, 0), false, true)) << "Ctrl on an end knot";
    editor.Release();
    EXPECT_EQ(First(editor).nodes.size(), 3u) << "is not deleted";
    EXPECT_TRUE(editor.KeyDown(VK_DELETE, false));
    EXPECT_EQ(First(editor).nodes.size(), 3u) << "Delete leaves the ends";
}

TEST(CurveEditorTest, MovingAKnotOntoATakenColumnLandsBesideItOnItsOwnSide)
{
    CCurveEditor editor = Diagonal();
    editor.MoveNode(0, 0, 0, 0);
    editor.Curves()[0].AddNode(0.5, 0.5, false);
    // Added second but found at index 1, because the knots are kept in order of x.
    editor.Curves()[0].AddNode(0.2, 0.3, false);
    // Column 0.5 is taken, so x becomes 0.5 - 0.01 = 0.49, while y is stored as asked.
    editor.MoveNode(1, 0.5, 0.9, 0); // the knot at 0.2, from the left onto 0.5
    const auto& nodes = First(editor).nodes;
    ASSERT_EQ(nodes.size(), 4u);
    EXPECT_NEAR(nodes[1].x, 0.49, 1e-9);
    EXPECT_EQ(nodes[1].y, 0.9);
    EXPECT_THROW(editor.MoveNode(9, 0, 0, 0), std::invalid_argument);
}

TEST(SplineWndTest, TheCurvesAndTheGridAreDrawn)
{
    CSplineWnd editor;
    editor.Create(CRect(0, 0, 101, 101), nullptr, 7);
    ASSERT_EQ(editor.Editor().Curves()[0].nodes.size(), 2u);
    editor.SetCurveColour(RGB(255, 0, 0), 0);
    const QImage picture = editor.Render();
    // The mask drops the alpha byte. QImage keeps red in the high byte, so RGB(255, 0, 0) reads
    // back as 0xFF0000. The next point is off the diagonal, which crosses column 25 at row 75.
    EXPECT_EQ(picture.pixel(50, 50) & 0xFFFFFF, 0xFF0000u) << "the diagonal in red";
    EXPECT_EQ(picture.pixel(25, 10) & 0xFFFFFF, 0xC0C0C0u) << "a grid line";
}
