// The ruler tool driven through a shown view: presses in its rulers and corner box, drags
// into the picture, releases.
#include "ViewToolFixture.h"

#include "platform/ui/view/MouseFlags.h"

#include "src/tools/ToolCommandIds.h"
#include "src/tools/view/PanMt.h"
#include "src/tools/view/RulerMt.h"
#include "src/view/grid/SnapGrid.h"
#include "src/view/rulers/RulerMan.h"

#include <QTest>
#include <QWidget>

namespace {

// The order of the members matters: AddView creates the document that the next member refers to,
// and the stack is then taken from that document. The cast holds because AddView installs a
// LumivexCmdStack.
struct RulerTool : ViewToolTest {
    CTavrinView& view = AddView({300, 200}, {500, 400});
    CTavrinDoc& document = *documents.back();
    CRulerMt& tool = *new CRulerMt(CToolManager::kRulerTool);
    LumivexCmdStack& stack = static_cast<LumivexCmdStack&>(*document.GetCommandStack());

    // The ruler tool is added but not selected. Pan is the current tool before each press, and so
    // the one that has to come back afterwards.
    RulerTool()
    {
        manager.AddTool(&tool);
        Use<CPanMt>(int(ID_TOOL_PAN));
        view.ShowRulers(true);
        view.SetZoom(1, 1);
    }
    CPoint At(CPoint doc) const { return view.DocToView(doc); }
    // Returns the live positions, so tests can also set or clear guides without leaving an undo
    // step.
    std::vector<double>& Guides(bool vertical) { return document.GetGuides(vertical).Positions(); }

    // A press in a ruler's (or the corner box's) own coordinates; the drag then reaches the
    // view, which holds the mouse.
    void Press(QWidget& part, CPoint at)
    {
        // The part gets its own coordinates and the matching global ones, and sendEvent returns
        // only when the press has been handled.
        const QPointF p(at.x, at.y);
        QMouseEvent event(QEvent::MouseButtonPress, p, part.mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(&part, &event);
    }
    void DragInto(CPoint to, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        Mouse(view, QEvent::MouseMove, to, keys);
        Mouse(view, QEvent::MouseButtonRelease, to, keys);
    }
};

} // namespace

TEST_F(RulerTool, AGuideDraggedOutOfTheTopRulerIsOneUndoStepAndThePanToolReturns)
{
    // Only x is converted from the document; 10 is a height within the ruler itself.
    Press(view.GetRulerMan().GetHorizontalRuler(), CPoint(At({100, 0}).x, 10));
    EXPECT_EQ(manager.GetCurrentToolId(), CToolManager::kRulerTool);
    EXPECT_TRUE(tool.IsTracking());
    Mouse(view, QEvent::MouseMove, At({100, 80}));
    std::string prompt;
    ASSERT_TRUE(tool.GetStatusText(prompt));
    EXPECT_EQ(prompt.rfind("Guide: ", 0), 0u) << prompt;
    Mouse(view, QEvent::MouseButtonRelease, At({100, 80}));

    ASSERT_EQ(Guides(false).size(), 1u);
    // A horizontal guide is placed by its y, so the 100 across plays no part.
    EXPECT_NEAR(Guides(false)[0], 80, 1e-9);
    EXPECT_TRUE(Guides(true).empty());
    EXPECT_EQ(manager.GetCurrentToolId(), int(ID_TOOL_PAN));
    EXPECT_FALSE(tool.IsTracking());
    ASSERT_EQ(stack.UndoSize(), 1);
    // One undo takes the guide away and one redo brings it back, so the whole drag is a single
    // step.
    stack.Undo();
    EXPECT_TRUE(Guides(false).empty());
    stack.Redo();
    EXPECT_EQ(Guides(false).size(), 1u);
}

// The canvas is 300 wide and its columns run from 0 to 299, so 0 makes a guide and 300 does not.
// The pan tool returns in both outcomes.
TEST_F(RulerTool, ANewGuideIsMadeOnlyOnTheCanvasWhoseRightEdgeIsOutside)
{
    struct Case {
        LONG x;
        bool made;
    };
    for (const Case& c : {Case{0, true}, Case{150, true}, Case{300, false}, Case{-20, false}}) {
        // A guide made by the previous case would otherwise still be in the set compared below.
        Guides(true).clear();
        Press(view.GetRulerMan().GetVerticalRuler(), CPoint(10, At({0, 100}).y));
        DragInto(At({c.x, 100}));
        EXPECT_EQ(Guides(true), c.made ? std::vector<double>{double(c.x)} : std::vector<double>{}) << c.x;
        EXPECT_EQ(manager.GetCurrentToolId(), int(ID_TOOL_PAN)) << c.x;
    }
}

TEST_F(RulerTool, AMovedGuideDroppedOnTheCanvasMovesAndOneDroppedAtTheWidthIsDeleted)
{
    Guides(true) = {100, 200};
    // As the move tool hands a press on a guide over.
    tool.BeginGuideMove(true, MK_LBUTTON, At({101, 50}));
    DragInto(At({151, 50}));
    EXPECT_EQ(Guides(true), (std::vector<double>{150, 200})) << "the exact position moves by the drag";
    EXPECT_EQ(manager.GetCurrentToolId(), int(ID_TOOL_PAN));

    tool.BeginGuideMove(true, MK_LBUTTON, At({200, 50}));
    // 300 equals the width and is already off the canvas, so the status text announces the
    // deletion before the button is let go.
    Mouse(view, QEvent::MouseMove, At({300, 50}));
    std::string prompt;
    ASSERT_TRUE(tool.GetStatusText(prompt));
    EXPECT_EQ(prompt, "Delete guide");
    Mouse(view, QEvent::MouseButtonRelease, At({300, 50}));
    EXPECT_EQ(Guides(true), std::vector<double>{150});
    EXPECT_EQ(manager.GetCurrentToolId(), int(ID_TOOL_PAN));
    // The move and the deletion are a step each; undoing one restores the guide at 200 and leaves
    // the move in place.
    ASSERT_EQ(stack.UndoSize(), 2);
    stack.Undo();
    EXPECT_EQ(Guides(true), (std::vector<double>{150, 200}));

    // The nearest guide is at 200, too far to be grabbed: no guide changes, yet the pan tool still
    // has to come back.
    tool.BeginGuideMove(true, MK_LBUTTON, At({250, 50})); // no guide there
    DragInto(At({260, 50}));
    EXPECT_EQ(Guides(true), (std::vector<double>{150, 200}));
    EXPECT_EQ(manager.GetCurrentToolId(), int(ID_TOOL_PAN));
}

TEST_F(RulerTool, TheOriginIsDraggedOutOfTheCornerAndShiftAtTheReleaseKeepsIt)
{
    CRulerMan& corner = view.GetRulerMan();
    Press(corner, CPoint(5, 5));
    // Shift is held through the move and the release, and the origin stays at (0, 0).
    DragInto(At({40, 30}), Qt::ShiftModifier);
    EXPECT_EQ(corner.GetOrigin(), CPoint(0, 0));
    EXPECT_EQ(manager.GetCurrentToolId(), int(ID_TOOL_PAN));

    Press(corner, CPoint(5, 5));
    Mouse(view, QEvent::MouseMove, At({40, 30}));
    std::string prompt;
    ASSERT_TRUE(tool.GetStatusText(prompt));
    EXPECT_EQ(prompt.rfind("Ruler Origin: ", 0), 0u) << prompt;
    Mouse(view, QEvent::MouseButtonRelease, At({40, 30}));
    EXPECT_EQ(corner.GetOrigin(), CPoint(40, 30));
    // The snap grid shares the rulers' origin, so it has to follow the drag.
    EXPECT_EQ(view.GetSnapGrid().GetOrigin(), CPoint(40, 30));
    EXPECT_EQ(manager.GetCurrentToolId(), int(ID_TOOL_PAN));
}

// Esc ends the drag at once, with the button still down. The release that follows must not make
// the guide after all, and no undo step may be left.
TEST_F(RulerTool, EscDuringAGuideDragMakesNothingAndThePanToolReturns)
{
    Press(view.GetRulerMan().GetVerticalRuler(), CPoint(10, At({0, 100}).y));
    Mouse(view, QEvent::MouseMove, At({120, 100}));
    Key(view, QEvent::KeyPress, Qt::Key_Escape);
    EXPECT_FALSE(tool.IsTracking());
    EXPECT_EQ(manager.GetCurrentToolId(), int(ID_TOOL_PAN));
    Mouse(view, QEvent::MouseButtonRelease, At({120, 100}));
    EXPECT_TRUE(Guides(true).empty());
    EXPECT_EQ(stack.UndoSize(), 0);
}

// The top ruler normally gives a horizontal guide, which would lie at y = 90. With Alt it becomes
// a vertical one, placed by the drag's x of 120.
TEST_F(RulerTool, AltSwapsTheOrientationOfANewGuide)
{
    // Sent as the window system sends it, so that the application sees Alt held.
    CRuler& top = view.GetRulerMan().GetHorizontalRuler();
    QTest::mousePress(&top, Qt::LeftButton, Qt::AltModifier, QPoint(At({100, 0}).x, 10));
    DragInto(At({120, 90}), Qt::AltModifier);
    // Ends the press as the window system knows it, with Alt no longer held.
    QTest::mouseRelease(&top, Qt::LeftButton, Qt::NoModifier, QPoint(At({100, 0}).x, 10));
    EXPECT_TRUE(Guides(false).empty());
    ASSERT_EQ(Guides(true).size(), 1u);
    EXPECT_NEAR(Guides(true)[0], 120, 1e-9);
}
