// The preview-window tool base with a window that counts its feedback as a preview does.
#include "src/view/toolbase/DlgTool.h"

#include "platform/ui/Wnd.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

class PreviewWindow : public QWidget, public CWnd, public IDlgToolWindow {
public:
    PreviewWindow() : CWnd(this) {}
    CWnd& GetToolWindow() override { return *this; }
    void HideToolFeedback(int) override
    {
        // Only the step from 0 to 1 redraws; a nested hide just raises the count. Hide, hide,
        // show, show therefore gives two redraws, one at each outer end.
        if (hidden++ == 0) ++redraws;
    }
    void ShowToolFeedback(int) override
    {
        if (--hidden == 0) ++redraws;
    }
    int GetToolFeedbackHideCount() const override { return hidden; }
    int hidden = 0;
    int redraws = 0;
};

// Drags a rectangle in mode 7 and logs its steps.
class RectTool : public CDlgTool {
public:
    explicit RectTool(IDlgToolWindow* window) : m_window(window) {}
    IDlgToolWindow* GetWnd() const override { return m_window; }
    void BeginTracking(UINT flags, CPoint point) override { BeginDragInMode(7, flags, point); }
    void Track(UINT) override { steps.push_back("track " + std::to_string(GetMode())); }
    void EndTrack(UINT) override { steps.push_back("end"); }
    std::vector<std::string> steps;

private:
    IDlgToolWindow* m_window;
};

} // namespace

TEST(CDlgTool, ADragTracksInItsModeAndRedrawsOncePerHidePair)
{
    PreviewWindow window;
    RectTool tool(&window);
    tool.OnLButtonUp(0, {1, 1}); // no drag: nothing
    EXPECT_TRUE(tool.steps.empty());

    tool.OnLButtonDown(0, {50, 40});
    EXPECT_TRUE(tool.IsTracking());
    EXPECT_EQ(CWnd::GetCapture(), &window);
    // Both redraws come from the press alone: one as the count leaves 0 and one as it returns to
    // 0.
    EXPECT_EQ(window.redraws, 2) << "the nested hide and show inside the start redraw once each";
    tool.OnMouseMove(0, {20, 30});
    EXPECT_TRUE(tool.IsFeedbackHidden() == false);
    CRect drag;
    tool.GetDragRect(drag, false);
    // The start stays in left and top and the current point in right and bottom, so left 50
    // exceeds right 20 here. Passing true swaps the sides into order.
    EXPECT_EQ(drag, CRect(50, 40, 20, 30)) << "a right-to-left drag keeps its direction";
    tool.GetDragRect(drag, true);
    EXPECT_EQ(drag, CRect(20, 30, 50, 40));
    tool.OnLButtonUp(0, {10, 10});
    // One press, one move and one release give three tracks, all still in mode 7, and then the
    // end. The mode is back at 0 only once the drag is over.
    EXPECT_EQ(tool.steps, (std::vector<std::string>{"track 7", "track 7", "track 7", "end"}));
    EXPECT_FALSE(tool.IsTracking());
    EXPECT_EQ(tool.GetMode(), 0);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST(CDlgTool, AToolWithoutAWindowNeverTracks)
{
    // With no window there is nothing to capture or to count hidden feedback, so the press must
    // start no drag and the feedback counts as shown.
    RectTool tool(nullptr);
    tool.OnLButtonDown(0, {5, 5});
    EXPECT_FALSE(tool.IsTracking());
    EXPECT_FALSE(tool.IsFeedbackHidden());
    EXPECT_TRUE(tool.steps.empty());
}
