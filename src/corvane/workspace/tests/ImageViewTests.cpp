// The image view on a fake session: zoom and display modes, the mouse, panels' requests, spot
// and red-eye editing and what the back buffer shows.
#include "platform/gdi/colour/testing/TestProfiles.h"
#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/testing/ScratchFolder.h"
#include "platform/ui/view/MouseFlags.h"
#include "src/corvane/workspace/CorvaneScrollView.h"
#include "src/corvane/workspace/tests/FakeViewSession.h"

#include <gtest/gtest.h>

#include <algorithm>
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
        // The session's picture is already rendered when the view gets it, and the fixture ends
        // with a paint, so a test can read the back buffer straight away.
        view.SetBitmap(session.GetCurrentBitmap(true), true);
        Paint();
    }
    // Draws the whole client area into the back buffer. Tests call it again after a change, since
    // At reads what was painted last.
    void Paint() { view.PaintBackBuffer(CRect(0, 0, view.width(), view.height())); }
    // The back buffer's colour at a client pixel, 0x00BBGGRR.
    COLORREF At(int x, int y) const
    {
        const QRgb rgb = view.GetBackBuffer().GetImage().pixel(x, y);
        // QRgb keeps red in the high byte and COLORREF in the low one, so the channels are
        // repacked: pure red 0xFFFF0000 comes out as 0x0000FF.
        return COLORREF(qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16));
    }
    void Click(CPoint p)
    {
        // The handlers are called directly, without Qt events. The release passes no button flag,
        // because the button is already up by then.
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
    // Declared after the session it points to, so it is destroyed first.
    CCorvaneScrollView view;
};

// A step multiplies by 5/4 or 4/5 and stays within 5 to 5000 percent. From 100 it gives 125 or 80;
// from 33 down it is 26.4, which becomes 27.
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
    // Out-of-range input goes to the nearer limit, 9000 to 5000 and 1 to 5, and a fraction is
    // rounded: 12.5 gives 13.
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
    // Makes sure the fitted zoom is not 300 by chance, which would let the check above pass
    // without a refit.
    EXPECT_NE(f.view.GetZoomPercent(), 300);

    // Without a bitmap there is nothing to fit, so the zoom set by hand outlasts the resize.
    f.view.SetBitmap(nullptr, false);
    f.view.SetZoomPercent(300);
    f.view.resize(600, 300);
    EXPECT_EQ(f.view.GetZoomPercent(), 300);
}

TEST(ImageViewZoom, ChangesArePreviewedAtTheViewsScaleAndThePreviewShowsUntilTheRenderComes)
{
    ViewFixture f(200, 150, 400, 300);
    for (const int zoom : {50, 25, 100}) {
        f.view.SetZoomPercent(zoom);
        EXPECT_DOUBLE_EQ(f.session.previewScale, zoom / 100.0);
    }
    // At 50 percent the 200 x 150 picture covers 100 x 75 pixels in the middle of the window, from
    // about (150, 112) to (250, 187). The three points checked below are its centre and two places
    // near opposite corners.
    f.view.SetZoomPercent(50);
    f.view.OnEndOperation();
    f.Paint();
    const COLORREF rendered = f.At(200, 150);
    // A preview at half the picture's size, in another colour, covers the whole picture.
    f.session.preview = Picture(100, 75, 0xFF00FF00);
    // The view learns of the session's preview through this call. The same call with the preview
    // back at null returns it to the full render, whose colour was noted above.
    f.view.OnEndOperation();
    f.Paint();
    for (const CPoint p : {CPoint(200, 150), CPoint(160, 120), CPoint(240, 180)}) EXPECT_EQ(f.At(p.x, p.y), 0x00FF00) << p.x << "," << p.y;
    f.session.preview = nullptr;
    f.view.OnEndOperation();
    f.Paint();
    EXPECT_EQ(f.At(200, 150), rendered) << "the full render again";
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
    // Outside crop mode the same wheel step enlarges the fitted zoom by 5/4, rounded up in whole
    // numbers: a fit of 100 would give (500 + 3) / 4 = 125.
    EXPECT_EQ(f.view.GetZoomPercent(), (f.view.GetFitZoom() * 5 + 3) / 4);
}

TEST(ImageViewModes, SameModeAsksNothingAndToolModesAreNeverRemembered)
{
    ViewFixture f(200, 150, 400, 300);
    // A new view is already in loupe mode, so this asks the session for nothing.
    f.view.SetDisplayMode(CCorvaneScrollView::Loupe, 2);
    EXPECT_TRUE(f.session.modes.empty());

    f.view.SetDisplayMode(CCorvaneScrollView::SplitH, 2);
    f.view.SetDisplayMode(CCorvaneScrollView::Crop, 2);
    f.view.SetDisplayMode(CCorvaneScrollView::Spot, 2);
    f.view.RestoreLastDisplayMode();
    EXPECT_EQ(f.view.GetDisplayMode(), CCorvaneScrollView::SplitH);
    // The session hears 0 for the split, 1 for crop, 2 for spot and 0 again for the restored
    // split. Restoring skips both tool modes and goes to the last plain display mode.
    EXPECT_EQ(f.session.modes, (std::vector<int>{0, 1, 2, 0}));

    // When the session refuses the mask, the view stays in the display mode it had.
    f.session.maskAllowed = false;
    f.view.SetDisplayMode(CCorvaneScrollView::Mask, 2);
    EXPECT_EQ(f.view.GetDisplayMode(), CCorvaneScrollView::SplitH);
    EXPECT_EQ(f.session.modes.back(), 0);
}

// The divider stands at x = 200, half of the 400 px window. A press up to 3 px to either side
// takes it, and from 4 px on the press pans; the cursor must change at the same distance.
TEST(ImageViewMouse, DividerIsTakenWithinThreePixels)
{
    ViewFixture f(200, 150, 400, 300);
    f.view.SetDisplayMode(CCorvaneScrollView::SplitH, 2);
    for (const auto& [offset, expected] : {std::pair{3, CCorvaneScrollView::SplitHDivider}, {-3, CCorvaneScrollView::SplitHDivider},
                                           {4, CCorvaneScrollView::Pan}, {-4, CCorvaneScrollView::Pan}}) {
        // Set again for each case, since a press on the divider may have moved it.
        f.view.SetSplit(0.5, 0.5);
        EXPECT_EQ(f.view.CursorFor(CPoint(200 + offset, 100)) == Qt::SplitHCursor, expected == CCorvaneScrollView::SplitHDivider);
        f.view.OnLButtonDown(MK_LBUTTON, CPoint(200 + offset, 100));
        EXPECT_EQ(f.view.GetOperation(), expected) << offset;
        f.view.OnLButtonUp(0, CPoint(200 + offset, 100));
    }
    f.view.SetSplit(0.5, 0.5);
    // Dragging beyond the left edge stops the split at 0 instead of making it negative.
    f.Drag(CPoint(200, 100), CPoint(-50, 100));
    EXPECT_EQ(f.view.GetSplitX(), 0.0);
}

// The drawn line becomes level or upright, whichever is nearer. With y growing downwards, a line
// of (10, 1) adds atan2(1, 10), about 0.1; (1, 10) is nearly upright and takes off the same
// amount.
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
        // Starts from a rotation other than zero, to show that the correction is added to the
        // present angle and does not replace it.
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
        // The clip has whole image pixels for its sides, so the ratio can be off by the rounding.
        EXPECT_NEAR(double(clip.Width()) / clip.Height(), 1.5, 0.05);
    }
    ViewFixture f(200, 150, 400, 300);
    f.view.SetDisplayMode(CCorvaneScrollView::Crop, 2);
    f.view.StartAspect(1.5);
    // A rectangle of 5 x 2 pixels is too small to be meant as one: the session is told of the
    // cancel and not of an end.
    f.Drag(CPoint(100, 100), CPoint(105, 102));
    EXPECT_EQ(f.view.GetOperation(), CCorvaneScrollView::None);
    EXPECT_EQ(f.session.calls.back(), "CancelAspect");
}

TEST(ImageViewRequests, PointsAreClampedAndAClickSendsOne)
{
    ViewFixture f(200, 150, 400, 300);
    // Client positions of the picture's two corners. The picture does not fill the window, so the
    // clicks below can land beside it.
    const CPoint corner = f.view.GetPointFromPixel(CPoint(0, 0));
    const CPoint far = f.view.GetPointFromPixel(CPoint(200, 150));
    f.view.StartPointRequest();
    f.Click(CPoint(corner.x - 30, corner.y + 20));
    ASSERT_EQ(f.session.points.size(), 1u);
    // 30 px left of the picture the x is pulled back to 0. One click sends a single point and then
    // ends the request.
    EXPECT_EQ(f.session.points[0].x, 0);
    EXPECT_EQ(f.session.calls.back(), "CallbackCancel");

    f.view.StartPointRequest();
    f.Click(CPoint(far.x - 10, far.y + 40));
    ASSERT_EQ(f.session.points.size(), 2u);
    // The limit below is the picture's height, 150, and not its last row, 149.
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
    // Pulls the handle 300 px straight down from the centre. The distance stops at 100, and the
    // angle is -9000, a quarter turn in hundredths of a degree, negative since downwards is below
    // the horizontal.
    f.Drag(handle, CPoint(centre.x, centre.y + 300));
    ASSERT_FALSE(f.session.angles.empty());
    EXPECT_DOUBLE_EQ(f.session.angles.back().second, 100.0);
    EXPECT_EQ(f.session.angles.back().first, -9000);
}

TEST(ImageViewRequests, ColourLeftOfTheCentreComesFromBefore)
{
    ViewFixture f(200, 150, 400, 300);
    f.view.SetDisplayMode(CCorvaneScrollView::SplitH, 2);
    // Puts the divider at x = 360, to the right of both clicks. The colour still depends on the
    // window's centre at x = 200: 150 gives the original's red and 250 the render's blue.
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
    // The corners are given in reverse order. The start handle must still sit on the top-left
    // corner, (100, 50), and the end handle on the bottom-right one, (200, 150), each reaching 4
    // px to every side.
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
    // Dragged 500 px to the right, the corner stops at the picture's width of 400, while the other
    // three edges keep their values.
    EXPECT_EQ(f.session.rects.back(), O2DDblRect(100, 50, 400, 150));
}

// A spot of radius 10 with its source far from its target, shown 1:1.
struct SpotFixture : ViewFixture {
    SpotFixture() : ViewFixture(400, 300, 440, 340)
    {
        // The mode is set before the zoom, so that the test runs at 100 percent whatever zoom the
        // mode change leaves. The window is 40 px larger than the picture each way.
        view.SetDisplayMode(CCorvaneScrollView::Spot, 2);
        view.SetZoomPercent(100);
        session.spot.AddSpot(SpotElement{CPoint(100, 100), CPoint(250, 150), 10});
        // Selected by a press on its target.
        const CPoint target = view.GetPointFromPixel(CPoint(100, 100));
        view.OnMouseMove(0, target);
        Click(target);
        // Empties what selecting the spot may have recorded, so the tests count their own steps
        // and searches from zero.
        session.spotUndo.clear();
        session.searches.clear();
    }
};

// With a radius of 10, a press 3 px from the source's centre moves it, 15 px lies in the ring
// around it and resizes, and 25 px is clear of it and starts a new spot. Each leaves one undo
// step, even without a move.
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
    // Pressed and released in one place, the new spot has no source of its own: source and target
    // are equal, and the session is asked once to find one.
    ASSERT_EQ(f.session.searches, std::vector<bool>{true});
    const SpotElement& added = f.session.spot.GetSpots().back();
    EXPECT_EQ(added.target, added.source);
    EXPECT_EQ(added.target, CPoint(300, 250));
}

TEST(ImageViewSpots, DeletingASpotIsOneUndoStep)
{
    SpotFixture f;
    ASSERT_TRUE(f.view.CanDeleteCurSpot());
    // Key 46 is Delete. The selected spot goes, and one Undo of the session brings it back.
    f.view.OnKeyUp(46);
    EXPECT_TRUE(f.session.spot.GetSpots().empty());
    ASSERT_EQ(f.session.spotUndo.size(), 1u);
    f.session.Undo();
    EXPECT_EQ(f.session.spot.GetSpots().size(), 1u);
}

// A grey picture with a red eye (a square of 9 pixels a side about (300, 200)), shown 1:1 in
// red-eye mode.
struct RedEyeFixture : ViewFixture {
    // Right and bottom are exclusive, so 296 to 305 is 9 pixels with 300 in the middle.
    static constexpr CRect kEye{296, 196, 305, 205};
    RedEyeFixture() : ViewFixture(400, 300, 440, 340)
    {
        session.original = Picture(400, 300, 0xFF808080);
        // Clear reads its colour with red in the low byte, unlike Picture: this is 0xE0 of red
        // with 0x10 of green and blue, the 0xE0 that a later test reads back.
        session.original->Clear(0xFF1010E0, &kEye);
        view.SetDisplayMode(CCorvaneScrollView::RedEye, 2);
        view.SetZoomPercent(100);
        Paint();
    }
    CPoint Client(int x, int y) const { return view.GetPointFromPixel(CPoint(x, y)); }
    // A drag between image points, painted after it as the window would be.
    void DragImage(CPoint from, CPoint to)
    {
        // Tests give image points, and the drag needs client points, so both ends are converted at
        // the current zoom and scroll position.
        Drag(Client(from.x, from.y), Client(to.x, to.y));
        Paint();
    }
    const std::vector<CRect>& Rects() const { return session.redEye.GetRects(); }
};

// Each drag starts from the rectangle the one before it left. Drawn, it is put in order as (20,
// 30, 40, 60); its corner pulled by (10, 10) makes (20, 30, 50, 70); moved by (10, 5) it becomes
// (30, 35, 60, 75). The click then adds the eye itself, which makes four undo steps.
TEST(ImageViewRedEye, DrawingMovingResizingAndClickingAnEyeAreEachOneUndoStep)
{
    RedEyeFixture f;
    f.DragImage(CPoint(40, 60), CPoint(20, 30)); // drawn from right to left
    ASSERT_EQ(f.Rects(), std::vector<CRect>{CRect(20, 30, 40, 60)});
    ASSERT_EQ(f.view.GetSelectedRedEye(), CRect(20, 30, 40, 60));
    f.DragImage(CPoint(40, 60), CPoint(50, 70)); // its bottom-right corner
    EXPECT_EQ(f.Rects(), std::vector<CRect>{CRect(20, 30, 50, 70)});
    f.DragImage(CPoint(30, 40), CPoint(40, 45)); // from inside: moved
    EXPECT_EQ(f.Rects(), std::vector<CRect>{CRect(30, 35, 60, 75)});
    f.Click(f.Client(300, 200)); // a click on the eye finds it
    ASSERT_EQ(f.Rects().size(), 2u);
    EXPECT_EQ(f.Rects().back(), RedEyeFixture::kEye);
    EXPECT_EQ(f.session.redEyeUndo.size(), 4u);

    f.view.OnKeyUp(46); // Delete: the selected eye goes, as one more step
    EXPECT_EQ(f.Rects(), std::vector<CRect>{CRect(30, 35, 60, 75)});
    ASSERT_EQ(f.session.redEyeUndo.size(), 5u);
    EXPECT_EQ(f.session.redEyeUndo.back().GetRects().size(), 2u) << "the step puts it back";
    EXPECT_FALSE(f.view.CanDeleteCurRedEye());
}

// The corner dragged to (24, 34) leaves 4 x 4 pixels, which counts as a click and starts a search
// for an eye. On plain grey that fails, and the old rectangle, its selection and the undo list
// must be as before.
TEST(ImageViewRedEye, AResizeTheDetectionRefusesPutsTheRectangleBack)
{
    RedEyeFixture f;
    f.DragImage(CPoint(20, 30), CPoint(50, 70));
    ASSERT_EQ(f.session.redEyeUndo.size(), 1u);
    // Its corner dragged until it is a click on grey, where no eye is found.
    f.DragImage(CPoint(50, 70), CPoint(24, 34));
    EXPECT_EQ(f.Rects(), std::vector<CRect>{CRect(20, 30, 50, 70)});
    EXPECT_EQ(f.view.GetSelectedRedEye(), CRect(20, 30, 50, 70));
    EXPECT_EQ(f.session.redEyeUndo.size(), 1u) << "nothing changed";
    // A new click on grey leaves nothing either.
    f.Click(f.Client(150, 150));
    EXPECT_EQ(f.Rects().size(), 1u);
    // The failed click adds no rectangle, yet it does take the selection from the one that was
    // there.
    EXPECT_FALSE(f.view.GetSelectedRedEye());
    EXPECT_EQ(f.session.redEyeUndo.size(), 1u);
}

TEST(ImageViewRedEye, TheSelectedRectangleIsWhiteWithBracketsTheOthersGreyAndADragShowsItsCorrection)
{
    RedEyeFixture f;
    // Added to the session directly, so the view never selects it; the drag that follows draws the
    // selected one.
    f.session.redEye.AddRect(CRect(200, 100, 240, 140), nullptr);
    f.DragImage(CPoint(20, 30), CPoint(80, 90));
    const QImage shown = f.view.grab().toImage();
    // The colour of the outline across an edge: the pen is two pixels wide.
    const auto edge = [&](CPoint image, COLORREF colour) {
        const CPoint c = f.Client(image.x, image.y);
        // Looks one row above and below the point as well, since the two-pixel pen may fall on
        // either side of the edge.
        for (int dy = -1; dy <= 1; ++dy) {
            const QRgb rgb = shown.pixel(c.x, c.y + dy);
            if (COLORREF(qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16)) == colour) return true;
        }
        return false;
    };
    EXPECT_TRUE(edge(CPoint(50, 30), 0xFFFFFF)) << "the selected one";
    EXPECT_TRUE(edge(CPoint(220, 100), 0xC8C8C8)) << "another";
    EXPECT_FALSE(edge(CPoint(50, 45), 0xFFFFFF)) << "inside, the picture";
    // The point is 3 px above the top edge, so the rows searched, 26 to 28, do not reach the
    // outline at 30.
    EXPECT_TRUE(edge(CPoint(23, 27), 0xFFFFFF)) << "a bracket just outside its top-left corner";

    // While a rectangle is dragged over the eye, the eye shows corrected.
    const auto redAt = [&](CPoint image) {
        f.Paint();
        return f.At(f.Client(image.x, image.y).x, f.Client(image.x, image.y).y) & 0xFF;
    };
    EXPECT_EQ(redAt(CPoint(300, 200)), 0xE0u);
    f.view.OnLButtonDown(MK_LBUTTON, f.Client(290, 190));
    f.view.OnMouseMove(MK_LBUTTON, f.Client(312, 212));
    // The button is still down here. The rectangle from (290, 190) to (312, 212) encloses the eye,
    // and its red drops from 0xE0 to under 0x80 in the painted picture before the release.
    EXPECT_LT(redAt(CPoint(300, 200)), 0x80u);
    f.view.OnLButtonUp(0, f.Client(312, 212));
}

TEST(ImageViewDrawing, SplitDividerAndTiles)
{
    // An odd width of 101 puts the split at 50, so the divider's two columns can be told apart:
    // black at 50, the session's colour at 51, and a picture directly on each side.
    ViewFixture f(200, 150, 101, 200);
    f.view.SetDisplayMode(CCorvaneScrollView::SplitH, 2);
    f.view.SetSplit(0.5, 0.5);
    f.Paint();
    const int y = 100;
    EXPECT_EQ(f.At(49, y), 0x0000FFu); // Before: the original, red
    EXPECT_EQ(f.At(50, y), kBlack);
    EXPECT_EQ(f.At(51, y), 0x00FF00u); // the session's colour
    EXPECT_EQ(f.At(52, y), 0xFF0000u); // After: the render, blue

    // 301 / 2 is 150 in whole numbers, so two tiles cover columns 0 to 299 and leave column 300 in
    // the background's white.
    ViewFixture t(200, 150, 301, 200);
    t.view.SetDisplayMode(CCorvaneScrollView::TileH, 2);
    t.Paint();
    EXPECT_EQ(t.At(147, 100), kBlack);
    EXPECT_EQ(t.At(153, 100), kBlack);
    EXPECT_EQ(t.At(150, 100), 0x00FF00u);
    EXPECT_EQ(t.At(300, 100), 0xFFFFFFu); // the last column belongs to neither tile
}

TEST(ImageViewDrawing, ADrawTimeEffectChangesTheProcessedPictureAtTheNextPaintAndLeavesBefore)
{
    // The fake's render is pure blue; inverted it is yellow. The original, red, is "Before".
    struct Case {
        const char* what;
        CCorvaneScrollView::DisplayMode mode;
        CPoint after;
        CPoint before; // (-1, -1): the mode shows no "Before"
    };
    const Case cases[] = {
        {"loupe", CCorvaneScrollView::Loupe, {200, 150}, {-1, -1}},
        {"split", CCorvaneScrollView::SplitH, {300, 150}, {100, 150}},
        {"tiles", CCorvaneScrollView::TileH, {300, 150}, {100, 150}},
    };
    // Lives outside the loop, so it outlasts each view that is handed its address.
    CInvertParams invert;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ViewFixture f(200, 150, 400, 300);
        f.view.SetDisplayMode(c.mode, 2);
        f.view.SetSplit(0.5, 0.5);
        f.view.GenerateScreenBitmaps(true);
        f.Paint();
        // Confirms the plain blue first; otherwise the colour after the effect would prove
        // nothing. Inverting 0xFF0000, blue in this byte order, gives 0x00FFFF, yellow.
        ASSERT_EQ(f.At(c.after.x, c.after.y), 0xFF0000u);
        f.view.UpdateRealtimeEffect(&invert);
        f.Paint();
        EXPECT_EQ(f.At(c.after.x, c.after.y), 0x00FFFFu);
        // The original keeps its red: the effect works on the processed picture. Loupe mode has no
        // such point and skips the check.
        if (c.before.x >= 0) EXPECT_EQ(f.At(c.before.x, c.before.y), 0x0000FFu);
        f.view.UpdateRealtimeEffect(nullptr);
        f.Paint();
        EXPECT_EQ(f.At(c.after.x, c.after.y), 0xFF0000u) << "switched off";
    }
}

} // namespace
} // namespace OndixCorvane

TEST(ImageViewColour, PicturesReachTheScreenThroughTheSessionsScreenTransformInEveryMode)
{
    ScratchFolder folder("screen-profile");
    ASSERT_TRUE(SaveAdobeRgbProfile(folder / "AdobeRGB1998.icc"));
    struct Case {
        const char* what;
        int mode;
        CPoint at;
    };
    // The fake's pictures are pure red (before) and pure blue (after).
    const Case cases[] = {
        {"loupe", CCorvaneScrollView::Loupe, {200, 150}},
        {"split, the before side", CCorvaneScrollView::SplitH, {120, 150}},
        {"spot repair", CCorvaneScrollView::Spot, {200, 150}},
        {"red eye", CCorvaneScrollView::RedEye, {200, 150}},
        {"crop", CCorvaneScrollView::Crop, {200, 150}},
    };
    for (const Case& c : cases) {
        // Indexed by corrected: entry 0 holds the result without a screen transform, entry 1 the
        // result with it.
        int strongest[2] = {};
        for (const bool corrected : {false, true}) {
            ViewFixture f(200, 150, 400, 300);
            if (corrected) {
                f.session.screen = new OndixGDI::CGDIColourTransform;
                f.session.screen->SetDestinationProfile((folder / "AdobeRGB1998.icc").string(), false);
            }
            f.view.SetDisplayMode(CCorvaneScrollView::DisplayMode(c.mode), 2);
            // The view already painted once in its fixture, before the transform was set, so the
            // screen bitmaps must be made again for it to show.
            f.view.GenerateScreenBitmaps(true);
            f.Paint();
            const COLORREF shown = f.At(c.at.x, c.at.y);
            // The larger of red and blue suits both pictures, as the split's point at x = 120
            // shows the red original and the others the blue render.
            strongest[corrected] = std::max({int(GetRValue(shown)), int(GetBValue(shown))});
        }
        EXPECT_EQ(strongest[0], 255) << c.what;
        EXPECT_LT(strongest[1], 252) << c.what << ": full strength is less strong on a wider screen";
    }
}
