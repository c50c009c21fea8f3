// The image view on a fake session: zoom and display modes, the mouse, panels' requests, spot
// editing and what the back buffer shows.
#include "platform/ui/view/MouseFlags.h"
#include "src/corvane/workspace/CorvaneScrollView.h"
#include "src/corvane/workspace/tests/FakeViewSession.h"

#include <gtest/gtest.h>

#include <cmath>

namespace OndixCorvane {
namespace {

constexpr COLORREF kBlack = 0x000000;

// A view of the session's picture in a window of the size, laid out and painted once.
struct ViewFixture {
    ViewFixture(int pictureWidth, int pictureHeight, int clientWidth, int clientHeight)
        : session(pictureWidth, pictureHeight)
    {
        view.resize(clientWidth, clientHeight);
        view.show();
        view.SetCvn(&session);
        view.SetBitmap(session.GetCurrentBitmap(true), true);
        Paint();
    }
    void Paint() { view.PaintBackBuffer(CRect(0, 0, view.width(), view.height())); }
    // The back buffer's colour at a client pixel, 0x00BBGGRR.
    COLORREF At(int x, int y) const
    {
        const QRgb rgb = view.GetBackBuffer().GetImage().pixel(x, y);
        return COLORREF(qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16));
    }
    void Click(CPoint p)
    {
        view.OnLButtonDown(MK_LBUTTON, p);
        view.OnLButtonUp(0, p);
    }
    void Drag(CPoint from, CPoint to)
    {
        view.OnLButtonDown(MK_LBUTTON, from);
        view.OnMouseMove(MK_LBUTTON, to);
        view.OnLButtonUp(0, to);
    }

    FakeViewSession session;
    CCorvaneScrollView view;
};

TEST(ImageViewZoom, NewZoomStepsAndStopsAtTheRange)
{
    ViewFixture f(200, 150, 400, 300);
    const struct {
        int zoom;
        float direction;
        int expected;
    } cases[] = {{100, 1, 125}, {100, -1, 80}, {5000, 1, 5000}, {5, -1, 5}, {33, -1, 27}};
    for (const auto& c : cases) {
        f.view.SetZoomPercent(c.zoom);
        EXPECT_EQ(f.view.CalculateNewZoom(c.direction), c.expected) << c.zoom;
    }
}

TEST(ImageViewZoom, TypedZoomIsClampedToTheRange)
{
    ViewFixture f(200, 150, 400, 300);
    for (const auto& [typed, expected] : {std::pair{9000.0, 5000}, {250.0, 250}, {12.5, 13}, {1.0, 5}}) {
        f.view.SetZoomFromText(typed);
        EXPECT_EQ(f.view.GetZoomPercent(), expected) << typed;
    }
}

TEST(ImageViewZoom, ResizeRefitsOnlyWhileABitmapIsShown)
{
    ViewFixture f(200, 150, 400, 300);
    f.view.SetZoomPercent(300);
    f.view.resize(500, 400);
    EXPECT_EQ(f.view.GetZoomPercent(), f.view.GetFitZoom());
    EXPECT_NE(f.view.GetZoomPercent(), 300);

    f.view.SetBitmap(nullptr, false);
    f.view.SetZoomPercent(300);
    f.view.resize(600, 300);
    EXPECT_EQ(f.view.GetZoomPercent(), 300);
}

TEST(ImageViewZoom, WheelAndMiddleButtonDoNothingInCropMode)
{
    ViewFixture f(200, 150, 400, 300);
    f.view.SetDisplayMode(CCorvaneScrollView::Crop, 2);
    const int zoom = f.view.GetZoomPercent();
    f.view.OnMouseWheelDelta(MK_CONTROL, CPoint(100, 100), 1.0f);
    EXPECT_EQ(f.view.GetZoomPercent(), zoom);
    f.view.OnMButtonDown(MK_MBUTTON, CPoint(100, 100));
    EXPECT_EQ(f.view.GetOperation(), CCorvaneScrollView::None);

    f.view.SetDisplayMode(CCorvaneScrollView::Loupe, 2);
    f.view.OnMouseWheelDelta(MK_CONTROL, CPoint(100, 100), 1.0f);
    EXPECT_EQ(f.view.GetZoomPercent(), (f.view.GetFitZoom() * 5 + 3) / 4);
}

TEST(ImageViewModes, SameModeAsksNothingAndToolModesAreNeverRemembered)
{
    ViewFixture f(200, 150, 400, 300);
    f.view.SetDisplayMode(CCorvaneScrollView::Loupe, 2);
    EXPECT_TRUE(f.session.modes.empty());

    f.view.SetDisplayMode(CCorvaneScrollView::SplitH, 2);
    f.view.SetDisplayMode(CCorvaneScrollView::Crop, 2);
    f.view.SetDisplayMode(CCorvaneScrollView::Spot, 2);
    f.view.RestoreLastDisplayMode();
    EXPECT_EQ(f.view.GetDisplayMode(), CCorvaneScrollView::SplitH);
    EXPECT_EQ(f.session.modes, (std::vector<int>{0, 1, 2, 0}));

    f.session.maskAllowed = false;
    f.view.SetDisplayMode(CCorvaneScrollView::Mask, 2);
    EXPECT_EQ(f.view.GetDisplayMode(), CCorvaneScrollView::SplitH);
    EXPECT_EQ(f.session.modes.back(), 0);
}

TEST(ImageViewMouse, DividerIsTakenWithinThreePixels)
{
    ViewFixture f(200, 150, 400, 300);
    f.view.SetDisplayMode(CCorvaneScrollView::SplitH, 2);
    for (const auto& [offset, expected] : {std::pair{3, CCorvaneScrollView::SplitHDivider}, {-3, CCorvaneScrollView::SplitHDivider},
                                           {4, CCorvaneScrollView::Pan}, {-4, CCorvaneScrollView::Pan}}) {
        f.view.SetSplit(0.5, 0.5);
        EXPECT_EQ(f.view.CursorFor(CPoint(200 + offset, 100)) == Qt::SplitHCursor, expected == CCorvaneScrollView::SplitHDivider);
        f.view.OnLButtonDown(MK_LBUTTON, CPoint(200 + offset, 100));
        EXPECT_EQ(f.view.GetOperation(), expected) << offset;
        f.view.OnLButtonUp(0, CPoint(200 + offset, 100));
    }
    f.view.SetSplit(0.5, 0.5);
    f.Drag(CPoint(200, 100), CPoint(-50, 100));
    EXPECT_EQ(f.view.GetSplitX(), 0.0);
}

TEST(ImageViewMouse, StraightenLineTurnsToTheNearerAxis)
{
    const struct {
        CSize line;
        double correction;
    } cases[] = {{{10, 1}, std::atan2(1.0, 10.0)}, {{1, 10}, -std::atan2(1.0, 10.0)}, {{10, -1}, -std::atan2(1.0, 10.0)}, {{10, 0}, 0.0}};
    for (const auto& c : cases) {
        ViewFixture f(200, 150, 400, 300);
        f.view.SetDisplayMode(CCorvaneScrollView::Crop, 2);
        f.Paint();
        f.session.crop.SetRotation(0.1);
        f.view.StartStraighten();
        f.Drag(CPoint(100, 100), CPoint(100, 100) + c.line);
        EXPECT_NEAR(f.session.crop.GetRotation(), 0.1 + c.correction, 1e-9);
        EXPECT_EQ(f.session.calls.back(), "EndStraighten");
    }
}

TEST(ImageViewMouse, AspectDragKeepsTheRatioAndASmallOneIsGivenUp)
{
    const struct {
        CPoint to;
        CPoint end;
    } cases[] = {{{30, 5}, {30, 20}}, {{5, 30}, {45, 30}}};
    for (const auto& c : cases) {
        // A picture shown at under 50 %, so that the dragged rectangle spans many pixels.
        ViewFixture f(1000, 750, 400, 300);
        f.view.SetDisplayMode(CCorvaneScrollView::Crop, 2);
        f.Paint();
        f.view.StartAspect(1.5);
        const CPoint start(100, 100);
        f.view.OnLButtonDown(MK_LBUTTON, start);
        f.view.OnMouseMove(MK_LBUTTON, start + CSize(c.to.x, c.to.y));
        f.Paint();
        f.view.OnLButtonUp(0, start + CSize(c.to.x, c.to.y));
        EXPECT_EQ(f.session.calls.back(), "EndAspect");
        // The clip is the dragged rectangle in image pixels.
        const CRect clip = f.session.crop.GetClip();
        EXPECT_NEAR(double(clip.Width()) / clip.Height(), 1.5, 0.05);
    }
    ViewFixture f(200, 150, 400, 300);
    f.view.SetDisplayMode(CCorvaneScrollView::Crop, 2);
    f.view.StartAspect(1.5);
    f.Drag(CPoint(100, 100), CPoint(105, 102));
    EXPECT_EQ(f.view.GetOperation(), CCorvaneScrollView::None);
    EXPECT_EQ(f.session.calls.back(), "CancelAspect");
}

TEST(ImageViewRequests, PointsAreClampedAndAClickSendsOne)
{
    ViewFixture f(200, 150, 400, 300);
    const CPoint corner = f.view.GetPointFromPixel(CPoint(0, 0));
    const CPoint far = f.view.GetPointFromPixel(CPoint(200, 150));
    f.view.StartPointRequest();
    f.Click(CPoint(corner.x - 30, corner.y + 20));
    ASSERT_EQ(f.session.points.size(), 1u);
    EXPECT_EQ(f.session.points[0].x, 0);
    EXPECT_EQ(f.session.calls.back(), "CallbackCancel");

    f.view.StartPointRequest();
    f.Click(CPoint(far.x - 10, far.y + 40));
    ASSERT_EQ(f.session.points.size(), 2u);
    EXPECT_EQ(f.session.points[1].y, 150);
    // The request ended: a further click pans.
    f.view.OnLButtonDown(MK_LBUTTON, CPoint(200, 150));
    EXPECT_EQ(f.view.GetOperation(), CCorvaneScrollView::Pan);
}

TEST(ImageViewRequests, AngleDistanceIsCappedAtAHundred)
{
    ViewFixture f(400, 300, 400, 300);
    f.view.SetZoomPercent(100);
    f.view.StartAngleDistanceRequest(0, 50);
    f.Paint();
    const CRect end = f.view.GetEndHandleRect();
    const CPoint handle((end.left + end.right) / 2, (end.top + end.bottom) / 2);
    const CPoint centre = f.view.GetPointFromPixel(CPoint(200, 150));
    f.Drag(handle, CPoint(centre.x, centre.y + 300));
    ASSERT_FALSE(f.session.angles.empty());
    EXPECT_DOUBLE_EQ(f.session.angles.back().second, 100.0);
    EXPECT_EQ(f.session.angles.back().first, -9000);
}

TEST(ImageViewRequests, ColourLeftOfTheCentreComesFromBefore)
{
    ViewFixture f(200, 150, 400, 300);
    f.view.SetDisplayMode(CCorvaneScrollView::SplitH, 2);
    f.view.SetSplit(0.9, 0.5);
    for (const auto& [x, expected] : {std::pair{150, COLORREF(0x0000FF)}, {250, COLORREF(0xFF0000)}}) {
        f.view.StartColourRequest();
        f.Click(CPoint(x, 150));
        ASSERT_FALSE(f.session.colours.empty());
        EXPECT_EQ(f.session.colours.back(), expected) << x;
    }
}

TEST(ImageViewRequests, RectangleHandlesSitOnItsCorners)
{
    ViewFixture f(400, 300, 400, 300);
    f.view.SetZoomPercent(100);
    f.view.RequestRect(O2DDblRect(200, 150, 100, 50));
    f.Paint();
    const CPoint a = f.view.GetPointFromPixel(CPoint(100, 50));
    const CPoint b = f.view.GetPointFromPixel(CPoint(200, 150));
    const CRect start = f.view.GetStartHandleRect(), end = f.view.GetEndHandleRect();
    EXPECT_EQ(CRect(start), CRect(a.x - 4, a.y - 4, a.x + 4, a.y + 4));
    EXPECT_EQ(CRect(end), CRect(b.x - 4, b.y - 4, b.x + 4, b.y + 4));
    // Dragging the far corner past the picture clamps it.
    f.Drag(b, CPoint(b.x + 500, b.y));
    ASSERT_FALSE(f.session.rects.empty());
    EXPECT_EQ(f.session.rects.back(), O2DDblRect(100, 50, 400, 150));
}

// A spot of radius 10 with its source far from its target, shown 1:1.
struct SpotFixture : ViewFixture {
    SpotFixture() : ViewFixture(400, 300, 440, 340)
    {
        view.SetDisplayMode(CCorvaneScrollView::Spot, 2);
        view.SetZoomPercent(100);
        session.spot.AddSpot(SpotElement{CPoint(100, 100), CPoint(250, 150), 10});
        // Selected by a press on its target.
        const CPoint target = view.GetPointFromPixel(CPoint(100, 100));
        view.OnMouseMove(0, target);
        Click(target);
        session.spotUndo.clear();
        session.searches.clear();
    }
};

TEST(ImageViewSpots, PressByDistanceMovesResizesOrCreates)
{
    const struct {
        int distance;
        CCorvaneScrollView::ViewOperation operation;
    } cases[] = {{3, CCorvaneScrollView::SpotSourceMove}, {15, CCorvaneScrollView::SpotSourceResize}, {25, CCorvaneScrollView::SpotNew}};
    for (const auto& c : cases) {
        SpotFixture f;
        ASSERT_TRUE(f.view.GetSelectedSpot().has_value());
        const CPoint source = f.view.GetPointFromPixel(CPoint(250, 150));
        f.view.OnLButtonDown(MK_LBUTTON, CPoint(source.x + c.distance, source.y));
        EXPECT_EQ(f.view.GetOperation(), c.operation) << c.distance;
        f.view.OnLButtonUp(0, CPoint(source.x + c.distance, source.y));
        EXPECT_EQ(f.session.spotUndo.size(), 1u);
    }
}

TEST(ImageViewSpots, NewSpotClickedInPlaceAsksForASource)
{
    SpotFixture f;
    const CPoint at = f.view.GetPointFromPixel(CPoint(300, 250));
    f.Click(at);
    ASSERT_EQ(f.session.searches, std::vector<bool>{true});
    const SpotElement& added = f.session.spot.GetSpots().back();
    EXPECT_EQ(added.target, added.source);
    EXPECT_EQ(added.target, CPoint(300, 250));
}

TEST(ImageViewSpots, DeletingASpotIsOneUndoStep)
{
    SpotFixture f;
    ASSERT_TRUE(f.view.CanDeleteCurSpot());
    f.view.OnKeyUp(46);
    EXPECT_TRUE(f.session.spot.GetSpots().empty());
    ASSERT_EQ(f.session.spotUndo.size(), 1u);
    f.session.Undo();
    EXPECT_EQ(f.session.spot.GetSpots().size(), 1u);
}

TEST(ImageViewDrawing, SplitDividerAndTiles)
{
    ViewFixture f(200, 150, 101, 200);
    f.view.SetDisplayMode(CCorvaneScrollView::SplitH, 2);
    f.view.SetSplit(0.5, 0.5);
    f.Paint();
    const int y = 100;
    EXPECT_EQ(f.At(49, y), 0x0000FFu); // Before: the original, red
    EXPECT_EQ(f.At(50, y), kBlack);
    EXPECT_EQ(f.At(51, y), 0x00FF00u); // the session's colour
    EXPECT_EQ(f.At(52, y), 0xFF0000u); // After: the render, blue

    ViewFixture t(200, 150, 301, 200);
    t.view.SetDisplayMode(CCorvaneScrollView::TileH, 2);
    t.Paint();
    EXPECT_EQ(t.At(147, 100), kBlack);
    EXPECT_EQ(t.At(153, 100), kBlack);
    EXPECT_EQ(t.At(150, 100), 0x00FF00u);
    EXPECT_EQ(t.At(300, 100), 0xFFFFFFu); // the last column belongs to neither tile
}

} // namespace
} // namespace OndixCorvane
