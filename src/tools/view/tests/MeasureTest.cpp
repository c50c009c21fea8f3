// The measure tool driven through a shown view.
#include "ViewToolFixture.h"

#include "src/tools/ToolCommandIds.h"
#include "src/tools/view/MeasureMt.h"

namespace {

// At a zoom of 1:1 a document pixel is a view pixel, so distances in the tests read the same in
// both. The view is declared before the tool because the tool is selected with a view already
// active.
struct Measure : ViewToolTest {
    CTavrinView& view = AddView({400, 300});
    CMeasureMt& tool = Use<CMeasureMt>(ID_TOOL_MEASURE);
    Measure() { view.SetZoom(1, 1); }
    CPoint At(CPoint doc) const { return view.DocToView(doc); }
};

} // namespace

TEST_F(Measure, ANewLineIsTheViewsAndShiftKeepsItToFortyFiveDegrees)
{
    Drag(view, At({10, 10}), At({110, 10}));
    EXPECT_EQ(view.m_measureStart, CPoint(10, 10));
    EXPECT_EQ(view.m_measureEnd, CPoint(110, 10));
    std::string prompt;
    ASSERT_TRUE(tool.GetStatusText(prompt));
    // A search from the end limited to position 0 succeeds only if the text starts with the
    // prompt.
    EXPECT_EQ(prompt.rfind("|Click and drag| to measure distance between points. Origin(", 0), 0u) << prompt;
    EXPECT_NE(prompt.find("Angle 0"), std::string::npos) << "a line drawn to the right reads 0, not 360: " << prompt;

    // 100 right and 10 up is nearly flat, so the end snaps to the start's height; the length of
    // about 100.5 still gives x = 300.
    Drag(view, At({200, 200}), At({300, 190}), Qt::ShiftModifier);
    EXPECT_EQ(view.m_measureEnd, CPoint(300, 200)) << "snapped to the horizontal at the same length";
    // 70 right and 68 up is about 44 degrees, which snaps to 45, or 4500 in hundredths of a
    // degree.
    Drag(view, At({50, 250}), At({120, 182}), Qt::ShiftModifier);
    EXPECT_EQ(CMeasureMt::ShownAngle(view.m_measureStart, view.m_measureEnd), 4500);
}

// Document y grows downwards, so an end above the start reads 90 degrees and one below it 270. The
// last case is a line of no length, which reads 0.
TEST_F(Measure, TheShownAngleRunsCounterClockwiseFromZero)
{
    struct Case {
        CPoint end;
        int angle;
    };
    for (const Case& c : {Case{{20, 10}, 0}, Case{{10, 0}, 9000}, Case{{0, 10}, 18000}, Case{{10, 20}, 27000},
                          Case{{10, 10}, 0}})
        EXPECT_EQ(CMeasureMt::ShownAngle({10, 10}, c.end), c.angle) << c.end;
}

TEST_F(Measure, GrabbedEndsMoveAloneAndEscClearsOnlyAnIdleLine)
{
    Drag(view, At({100, 100}), At({200, 100}));
    // Three pixels off the end is still near enough to grab it.
    Mouse(view, QEvent::MouseMove, At({103, 101}));
    EXPECT_EQ(tool.GetMode(), CMeasureMt::kModeOverStart);
    Drag(view, At({103, 101}), At({103, 131}));
    // The end moves by the drag, 30 down, and does not jump to the pointer at (103, 131).
    EXPECT_EQ(view.m_measureStart, CPoint(100, 130));
    EXPECT_EQ(view.m_measureEnd, CPoint(200, 100));

    // The middle of the line from (100, 130) to (200, 100).
    Mouse(view, QEvent::MouseMove, At({150, 115}));
    EXPECT_EQ(tool.GetMode(), CMeasureMt::kModeOverLine);
    Mouse(view, QEvent::MouseButtonPress, At({150, 115}));
    Mouse(view, QEvent::MouseMove, At({160, 125}));
    Key(view, QEvent::KeyPress, Qt::Key_Escape); // during a drag: the previous line stays
    EXPECT_EQ(view.m_measureStart, CPoint(100, 130));
    // The drag has to be over before Esc counts as pressed on an idle line.
    Mouse(view, QEvent::MouseButtonRelease, At({160, 125}));
    Key(view, QEvent::KeyPress, Qt::Key_Escape); // idle: the line goes
    EXPECT_EQ(view.m_measureStart, view.m_measureEnd);
}

TEST_F(Measure, TheLineIsDrawnOverTheImageInExclusiveOr)
{
    Drag(view, At({20, 40}), At({220, 40}));
    const CPoint middle = At({120, 40});
    const QImage shown = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // 0xFFFFFF exclusive-or 0x808080 is 0x7F7F7F; the mask drops the unused top byte of the pixel.
    EXPECT_EQ(shown.pixel(middle.x, middle.y) & 0xFFFFFF, 0x7F7F7Fu) << "white exclusive-or grey";
    EXPECT_EQ(shown.pixel(middle.x, middle.y + 10) & 0xFFFFFF, 0xFFFFFFu);

    manager.HideFeedback(0);
    const QImage hidden = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(hidden.pixel(middle.x, middle.y) & 0xFFFFFF, 0xFFFFFFu) << "hidden feedback is not drawn";
    // Balances the hide, as the manager is one instance shared by the tests.
    manager.ShowFeedback(0);
}
