/*
 * Checks the navigator against a real view: the fit of the thumbnail, the frame, clicks, drags and
 * the number of renders. The fixture's sizes give a scale of exactly 0.2, so expected positions
 * follow from a factor of 5. Mouse input goes through Qt's event delivery and painting is forced
 * with grab.
 */
#include "src/view/navigator/Navigator.h"

#include "src/document/hints/HintCodes.h"
#include "src/view/docview/tests/ViewTestSupport.h"
#include "src/view/navigator/NavigatorGeometry.h"

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

// Delivers the event synchronously, so its effect can be checked on the next line. The left button
// is named as the cause for each type; the last argument holds the buttons still down after the
// event.
void SendMouse(QWidget& widget, QEvent::Type type, CPoint at, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(at.x, at.y), widget.mapToGlobal(QPointF(at.x, at.y)), Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

// Members are destroyed in reverse order, so the navigator, which holds plain pointers to the view
// and the document, goes first and the document last.
struct NavigatorTest : ::testing::Test {
    std::unique_ptr<CTavrinDoc> document = MakeViewDocument({1000, 800});
    std::unique_ptr<CTavrinView> view = ShowView(*document, {300, 200});
    CNavigator navigator;
    NavigatorTest()
    {
        navigator.resize(200, 160); // 0.2 thumbnail pixels per document pixel
        navigator.show();
        view->SetZoom(1, 1);
        navigator.Update(document.get(), view.get(), 0);
    }
};

} // namespace

TEST(NavigatorGeometry, AVeryWideDocumentStillGetsAThumbnailOnePixelHigh)
{
    // The scale is 0.01, which makes the height 0.1 and truncates it to 0 before the minimum
    // applies.
    const CRect rect = NavigatorGeometry::ThumbnailRect(CRect(0, 0, 100, 100), CSize(10000, 10));
    EXPECT_EQ(rect.Width(), 100);
    EXPECT_EQ(rect.Height(), 1);
    // Height limits the scale to 0.125, giving 50 by 50 with 25 pixels left free on either side.
    EXPECT_EQ(NavigatorGeometry::ThumbnailRect(CRect(0, 0, 100, 50), CSize(400, 400)), CRect(25, 0, 75, 50));
}

TEST_F(NavigatorTest, TheFrameMarksWhatTheViewShows)
{
    EXPECT_EQ(navigator.GetThumbnailRect(), CRect(0, 0, 200, 160));
    const CRect visible = view->GetVisibleDocumentRect();
    // The frame rounds outwards: a left edge of 301 gives 60, a right edge of 301 gives 61.
    EXPECT_EQ(navigator.GetViewFrame(), CRect(visible.left / 5, visible.top / 5, (visible.right + 4) / 5,
                                              (visible.bottom + 4) / 5));
}

TEST_F(NavigatorTest, AClickInsideTheFrameKeepsTheViewAndOneOutsideCentresIt)
{
    const CPoint placed = view->GetDocumentPlacement().TopLeft();
    const CPoint inside = navigator.GetViewFrame().CenterPoint();
    SendMouse(navigator, QEvent::MouseButtonPress, inside, Qt::LeftButton);
    EXPECT_EQ(navigator.GetDragState(), CNavigator::kDragging);
    SendMouse(navigator, QEvent::MouseButtonRelease, inside, Qt::NoButton);
    EXPECT_EQ(view->GetDocumentPlacement().TopLeft(), placed);

    // The point must lie outside the frame, or the press would only start a drag.
    ASSERT_FALSE(navigator.GetViewFrame().PtInRect(CPoint(30, 20)));
    SendMouse(navigator, QEvent::MouseButtonPress, CPoint(30, 20), Qt::LeftButton); // document (150, 100)
    SendMouse(navigator, QEvent::MouseButtonRelease, CPoint(30, 20), Qt::NoButton);
    const CPoint centred = view->GetDocumentPlacement().TopLeft();
    EXPECT_NE(centred, placed);
    EXPECT_TRUE(view->GetVisibleDocumentRect().PtInRect(CPoint(150, 100)));
    // Scrolling away and centring directly on document point (150, 100) must end at the same
    // placement, which shows that the click was mapped to exactly that point.
    view->ScrollBy(CSize(37, 21), true);
    view->CenterOnDocPoint(CPoint(150, 100));
    EXPECT_EQ(view->GetDocumentPlacement().TopLeft(), centred);
}

TEST_F(NavigatorTest, DraggingRightMovesTheContentLeftByTheScaledDistance)
{
    view->SetZoom(2, 1);
    view->CenterOnDocPoint(CPoint(500, 400));
    // The frame has to follow the new zoom and position first, so that the press at its centre
    // falls inside and doesn't recentre the view.
    navigator.Update(document.get(), view.get(), Hint::ViewZoomOrScrollChanged);
    const CPoint start = navigator.GetViewFrame().CenterPoint();
    const CPoint before = view->DocToView(CPoint(500, 400));
    SendMouse(navigator, QEvent::MouseButtonPress, start, Qt::LeftButton);
    SendMouse(navigator, QEvent::MouseMove, start + CSize(10, 0), Qt::LeftButton);
    SendMouse(navigator, QEvent::MouseButtonRelease, start + CSize(10, 0), Qt::NoButton);
    // 10 thumbnail pixels × 5 document pixels each × a zoom of 2.
    EXPECT_EQ(view->DocToView(CPoint(500, 400)), before - CSize(100, 0));
}

TEST_F(NavigatorTest, SelectionHintsOnlyRebindAndScrollHintsKeepTheThumbnail)
{
    // grab paints the widget at once, which renders the thumbnail that the later counts are
    // compared with.
    navigator.grab();
    const int rendered = navigator.GetRenderCount();
    ASSERT_GT(rendered, 0);
    const CRect frame = navigator.GetViewFrame();
    // Moves the view so that the stored frame is out of date; the selection hint must leave it so,
    // and the scroll hint must correct it.
    view->ScrollBy(CSize(-100, -100), true);
    navigator.Update(document.get(), view.get(), Hint::LayerSelectionChanged);
    EXPECT_EQ(navigator.GetViewFrame(), frame);
    navigator.Update(document.get(), view.get(), Hint::ViewZoomOrScrollChanged);
    EXPECT_NE(navigator.GetViewFrame(), frame);
    navigator.grab();
    EXPECT_EQ(navigator.GetRenderCount(), rendered);
    navigator.Update(document.get(), view.get(), Hint::PixelsChanged);
    // The hint only drops the thumbnail; the count goes up when this paint renders it again.
    navigator.grab();
    EXPECT_EQ(navigator.GetRenderCount(), rendered + 1);
    const QImage shown = navigator.grab().toImage();
    EXPECT_EQ(shown.pixel(frame.left + 50, 150) & 0xFFFFFF, 0xFFFFFFu) << "the white document";
}
