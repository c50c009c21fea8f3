// The dialog preview view with a test tool: the counted feedback and the mouse it hands on.
#include "platform/ui/view/MouseFlags.h"
#include "src/view/dlgview/DlgView.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Nothing is asserted in here; the counters and the strings are read by the tests afterwards.
class RecordingTool : public IDlgViewTool {
public:
    int draws = 0;
    int modeAtDraw = -1;
    std::vector<std::string> mouse;

    void DrawFeedback(CDlgView& view) override
    {
        ++draws;
        // Taken during the draw, because the tests expect the view's mode to be back at 0 once the
        // call has returned.
        modeAtDraw = view.GetFeedbackMode();
    }
    void OnLButtonDown(UINT, CPoint p) override { mouse.push_back("down " + std::to_string(p.x)); }
    void OnLButtonUp(UINT, CPoint p) override { mouse.push_back("up " + std::to_string(p.x)); }
    void OnRButtonUp(UINT, CPoint) override { mouse.push_back("right up"); }
    void OnMouseMove(UINT flags, CPoint p) override
    {
        // The suffix shows whether the button state came along: a move to x 15 with the left
        // button held gives "move 15 left".
        mouse.push_back("move " + std::to_string(p.x) + ((flags & MK_LBUTTON) ? " left" : ""));
    }
};

class PreviewView : public CDlgView {
public:
    RecordingTool tool;
    // GetTool is const but must hand out a tool that can record. The tests create their views
    // non-const, so casting the constness away is defined.
    IDlgViewTool* GetTool() const override { return const_cast<RecordingTool*>(&tool); }
    void OnDraw(CDC*) override {}
};

} // namespace

TEST(DlgViewTest, TheFeedbackNeedsOneShowFirstAndNestedHidesAreCounted)
{
    PreviewView view;
    view.ShowToolFeedback(0);
    EXPECT_EQ(view.tool.draws, 1) << "one show draws a new view's feedback";
    view.HideToolFeedback(1);
    view.HideToolFeedback(1);
    EXPECT_EQ(view.GetHideCount(), 1) << "a second hide in mode 1 does nothing";
    EXPECT_EQ(view.tool.draws, 2);
    view.ShowToolFeedback(1);
    EXPECT_EQ(view.GetHideCount(), 0);
    EXPECT_EQ(view.tool.draws, 3) << "shown again";
    EXPECT_EQ(view.tool.modeAtDraw, 1);
    EXPECT_EQ(view.GetFeedbackMode(), 0) << "the mode is set only while the tool draws";

    // Two hides in mode 0 take the count from 0 to 2, and only the first draws, to erase (draw 4).
    // The two shows in mode 0 below bring it back to 0, and only the last draws (draw 5).
    view.HideToolFeedback(0);
    view.HideToolFeedback(0);
    view.ShowToolFeedback(1);
    EXPECT_EQ(view.GetHideCount(), 2) << "mode 1 shows only from a count of one";
    view.ShowToolFeedback(0);
    view.ShowToolFeedback(0);
    EXPECT_EQ(view.tool.draws, 5);
}

TEST(DlgViewTest, TheMouseGoesToTheCurrentTool)
{
    PreviewView view;
    view.resize(100, 100);
    view.show();
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(&view, QPoint(15, 10));
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(20, 10));
    // A click is a press and a release, but the recorder overrides only the right button's
    // release, so one entry is expected.
    QTest::mouseClick(&view, Qt::RightButton, {}, QPoint(30, 10));
    EXPECT_EQ(view.tool.mouse, (std::vector<std::string>{"down 10", "move 15 left", "up 20", "right up"}));
}
