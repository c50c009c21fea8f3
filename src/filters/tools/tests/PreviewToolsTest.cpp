// The preview window's pan and zoom tools over a window that records what they ask of it.
#include "src/filters/tools/PreviewTools.h"

#include "platform/ui/Wnd.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Document pixels are window pixels halved.
class FakePreview : public QWidget, public CWnd, public IPreviewToolView {
public:
    // QWidget stands first in the base list and is therefore constructed before CWnd receives the
    // pointer to it.
    FakePreview() : CWnd(this) {}
    CWnd& GetToolWindow() override { return *this; }
    void HideToolFeedback(int) override { ++hidden; }
    void ShowToolFeedback(int) override { --hidden; }
    // A depth, not a flag: each hide adds one and each show takes one away, so nested hides
    // balance.
    int GetToolFeedbackHideCount() const override { return hidden; }
    int ScaleByZoom(int scale) const override { return zoom * scale / 100; }
    void SetZoom(int numerator, int denominator) override { zoom = numerator * 100 / denominator; }
    void CenterOnDocPoint(CPoint point) override { centre = point; }
    // Acts as a window 200 pixels wide and ignores the height: a rectangle 20 document pixels wide
    // at scale 100 gives 1000. The lower bound of 1 avoids a division by zero for an empty
    // rectangle.
    int ScaleForFit(const CRect& rect, int scale) const override { return 200 * scale / std::max<LONG>(rect.Width(), 1); }
    // Only records the rectangle and leaves the zoom alone, so a test can tell this call from
    // SetZoom.
    void ZoomToRect(const CRect& rect) override { zoomedTo = rect; }
    bool ScrollBy(CSize offset) override
    {
        scrolls.push_back(offset);
        return true;
    }
    CPoint ViewToDoc(CPoint p) const override { return CPoint(p.x / 2, p.y / 2); }
    void RedrawNow() override { ++redraws; }
    void NotifyParent(UINT message) override { messages.push_back(message); }

    int hidden = 0, zoom = 100, redraws = 0;
    CPoint centre;
    CRect zoomedTo;
    std::vector<CSize> scrolls;
    std::vector<UINT> messages;
};

// Presses at the first point, moves through the others and releases at the last, which thus gets
// both a move and the release. The list must hold at least one point.
void Drag(CDlgTool& tool, std::initializer_list<CPoint> points)
{
    const CPoint* p = points.begin();
    tool.OnLButtonDown(0, *p);
    for (++p; p != points.end(); ++p) tool.OnMouseMove(0, *p);
    tool.OnLButtonUp(0, *(points.end() - 1));
}

} // namespace

TEST(PreviewZoomTool, ClicksStepThroughTheZoomTable)
{
    struct Case {
        int from;
        bool in;
        int to;
    };
    // Zooms between table entries go to the next entry in the direction asked, as 66 to 75. At the
    // ends 800 and 12 stay, and zooming out from 5, below the table, still gives 12.
    const Case cases[] = {{100, true, 200}, {100, false, 75}, {800, true, 800}, {13, false, 12},
                          {12, false, 12},  {5, false, 12},   {66, true, 75}};
    for (const auto& c : cases) {
        FakePreview view;
        CIPWZoomTool tool(&view);
        view.zoom = c.from;
        if (c.in) Drag(tool, {{40, 20}, {41, 21}}); // moved less than 3 pixels: a click
        else tool.OnRButtonUp(0, {40, 20});
        EXPECT_EQ(view.zoom, c.to) << c.from << (c.in ? " in" : " out");
        // The press (40, 20) and the release (41, 21) both halve to (20, 10) in whole numbers, so
        // the check does not depend on which of them is used.
        EXPECT_EQ(view.centre, CPoint(20, 10));
    }
}

TEST(PreviewZoomTool, ADraggedRectangleZoomsToItUpToSixteenHundredPercent)
{
    FakePreview view;
    CIPWZoomTool tool(&view);
    tool.OnLButtonDown(0, {10, 10});
    tool.OnMouseMove(0, {50, 30});
    EXPECT_EQ(tool.FeedbackRect(), CRect(10, 10, 50, 30));
    tool.OnLButtonUp(0, {50, 30});
    EXPECT_FALSE(tool.FeedbackRect());
    EXPECT_EQ(view.zoomedTo, CRect(5, 5, 25, 15));
    // The rectangle is 20 document pixels wide and fits at 1000 %, below the limit, so the tool
    // passes it to ZoomToRect and does not set a zoom itself.
    EXPECT_EQ(view.zoom, 100);

    // Six document pixels wide would need more than 1600 %: exactly 1600 %.
    Drag(tool, {{10, 10}, {22, 30}});
    // From x 10 to 22 is 6 document pixels, for which the window answers 200 * 100 / 6 = 3333 %.
    EXPECT_EQ(view.zoom, 1600);
}

TEST(PreviewPanTool, ScrollsAtEveryStepAndNotifiesOnceAtTheRelease)
{
    FakePreview view;
    CIPWPanTool tool(&view);
    Drag(tool, {{10, 10}, {15, 12}, {20, 20}});
    ASSERT_GE(view.scrolls.size(), 2u);
    // The move to (15, 12) is the second entry, as one entry precedes it. The sum below must equal
    // release minus press however many steps are recorded.
    EXPECT_EQ(view.scrolls[1], CSize(5, 2));
    CSize total(0, 0);
    for (const CSize s : view.scrolls) total.cx += s.cx, total.cy += s.cy;
    EXPECT_EQ(total, CSize(10, 10));
    EXPECT_EQ(view.messages, std::vector<UINT>{IPreviewToolView::kVisibleAreaChanged});
    EXPECT_GE(view.redraws, int(view.scrolls.size()));
}
