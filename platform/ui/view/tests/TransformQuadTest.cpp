/*
 * Checks the transform quad by playing mouse and key input on a known rectangle and reading back
 * its state or where points of that rectangle have gone. The fixture's Drag runs a whole gesture
 * in the order the quad expects, and Mapped sends a starting point through the resulting planar
 * transform. Tests that need to look inside a drag, or cancel it, make the calls themselves.
 * Expected values are in document units, while pointer positions are view pixels at twice that
 * scale.
 */
#include "platform/ui/view/OUITransformQuad.h"

#include "platform/ui/KeyboardHook.h"
#include "platform/ui/core/VirtualKeys.h"
#include "platform/ui/view/MouseFlags.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A 100 x 50 rectangle at (10, 20), seen at 200 % without scrolling.
struct TransformQuadTest : ::testing::Test {
    // Handles have a hit box of 10 view pixels, which is 5 document units here. Keeping the aspect
    // is off, so scaling is free unless a test passes Shift.
    OUITransformQuad quad{10.0, false, false};
    O2DLtGeneral toView = O2DLtScale(2);
    O2DDblQuad start{};

    TransformQuadTest()
    {
        start.SetQuad(CRect(10, 20, 110, 70));
        quad.SetPoints(start);
        quad.ResetCentre();
    }
    CPoint View(double x, double y) const { return CPoint(LONG(std::lround(2 * x)), LONG(std::lround(2 * y))); }
    void Drag(CPoint from, CPoint to, UINT flags = 0)
    {
        // The press picks the state and handle, so it has to come before OnDragStart; the changes
        // then act on that choice.
        quad.UpdateStateForMouseDown(toView, from, false);
        quad.OnDragStart(toView, from);
        quad.OnDragChange(toView, to, flags);
        quad.OnDragEnd(toView, to, flags);
    }
    O2DDblPoint Mapped(double x, double y) const
    {
        O2DDblPoint p(x, y);
        quad.GetPlanarTransform(start).ApplyTo(p);
        return p;
    }
};

} // namespace

TEST_F(TransformQuadTest, HitStatesByPlace)
{
    const struct {
        CPoint view;
        OUITransformQuad::State state;
        int handle;
    } cases[] = {
        {View(10, 20), OUITransformQuad::State::Corner, 0},
        {View(110, 70), OUITransformQuad::State::Corner, 2},
        {View(60, 20), OUITransformQuad::State::Edge, 0},
        {View(110, 45), OUITransformQuad::State::Edge, 1},
        {View(40, 40), OUITransformQuad::State::Inside, -1},
        {CPoint(2 * 10 - 12, 2 * 20 - 12), OUITransformQuad::State::Rotate, 0},
        {View(200, 200), OUITransformQuad::State::None, -1},
    };
    // The rotate case lies at view (8, 28), 12 pixels left of and above the corner at (20, 40):
    // past the 10 pixel hit box but still near the corner. Edge handles sit at the middle of a
    // side, such as x = 60 between 10 and 110.
    for (const auto& c : cases) {
        quad.UpdateStateForMouseOver(toView, c.view);
        EXPECT_EQ(quad.GetState(), c.state) << c.view.x << "," << c.view.y;
        EXPECT_EQ(quad.GetHandle(), c.handle);
    }
}

TEST_F(TransformQuadTest, InsideMovesAndShiftKeepsTheLargerAxis)
{
    // The pointer moves by (10, 3). Shift keeps the larger x part and drops the 3, so the corner
    // (10, 20) lands on (20, 20).
    Drag(View(40, 40), View(50, 43), MK_SHIFT);
    ASSERT_TRUE(quad.IsDragAltered());
    const O2DDblPoint p = Mapped(10, 20);
    EXPECT_DOUBLE_EQ(p.x, 20);
    EXPECT_DOUBLE_EQ(p.y, 20);
}

TEST_F(TransformQuadTest, CornerScalesFromTheOppositeCornerAndShiftKeepsTheAspect)
{
    // The corner (10, 20) stays fixed while the size goes from 100 x 50 to 200 x 60.
    Drag(View(110, 70), View(210, 80));
    EXPECT_DOUBLE_EQ(Mapped(110, 70).x, 210);
    EXPECT_DOUBLE_EQ(Mapped(110, 70).y, 80);
    EXPECT_DOUBLE_EQ(Mapped(10, 20).x, 10);

    quad.SetPoints(start);
    Drag(View(110, 70), View(210, 80), MK_SHIFT);
    // Twice as wide, so twice as high.
    EXPECT_DOUBLE_EQ(Mapped(110, 70).x, 210);
    // The width factor 200 / 100 = 2 also sets the height: 50 becomes 100, and 20 + 100 is 120.
    EXPECT_DOUBLE_EQ(Mapped(110, 70).y, 120);
}

TEST_F(TransformQuadTest, EdgeScalesOneWayAndCtrlShears)
{
    // The bottom handle moves by (10, 20), but scaling an edge uses only the part across it: the
    // bottom goes from 70 to 90 and x stays.
    Drag(View(60, 70), View(70, 90));
    EXPECT_DOUBLE_EQ(Mapped(10, 70).x, 10);
    EXPECT_DOUBLE_EQ(Mapped(10, 70).y, 90);
    EXPECT_DOUBLE_EQ(Mapped(10, 20).y, 20);

    quad.SetPoints(start);
    // With Ctrl the same drag uses only the part along the edge: the bottom slides by 10 to the
    // right, its height stays 70 and the top edge does not move.
    Drag(View(60, 70), View(70, 90), MK_CONTROL);
    EXPECT_DOUBLE_EQ(Mapped(10, 70).x, 20);
    EXPECT_DOUBLE_EQ(Mapped(10, 70).y, 70);
    EXPECT_DOUBLE_EQ(Mapped(10, 20).x, 10);
}

TEST_F(TransformQuadTest, RotationTurnsAboutTheCentreInStepsWithShift)
{
    // From outside the top-left corner (about 152 degrees round from the right of the centre)
    // to straight above the centre: about 62 degrees, 60 in steps.
    Drag(CPoint(2 * 10 - 8, 2 * 20 - 8), View(60, -20), MK_SHIFT);
    const O2DLtPlanar t = quad.GetPlanarTransform(start);
    // With y growing downwards, a clockwise turn on the screen gives a positive angle here.
    EXPECT_NEAR(std::atan2(t.GetM21(), t.GetM11()) * 180 / 3.14159265358979, 60.0, 1e-6);
    O2DDblPoint centre(60, 45);
    t.ApplyTo(centre);
    EXPECT_NEAR(centre.x, 60, 1e-9);
    EXPECT_NEAR(centre.y, 45, 1e-9);
}

TEST_F(TransformQuadTest, CancelPutsThePointsBack)
{
    quad.UpdateStateForMouseDown(toView, View(40, 40), false);
    quad.OnDragStart(toView, View(40, 40));
    quad.OnDragChange(toView, View(70, 60), 0);
    // Takes the place of OnDragEnd: the move by (30, 20) is undone and no longer counts as a
    // change.
    quad.OnDragCancel();
    EXPECT_FALSE(quad.IsDragAltered());
    EXPECT_EQ(quad.GetPoints(), start);
}

TEST_F(TransformQuadTest, ShiftAndCtrlKeysReRunTheDragWhetherOrNotAltMakesThemSystemKeys)
{
    // KF_UP is bit 15 of the key flags, the one that marks a release.
    constexpr UINT kAltDown = 0x2000, kReleased = KF_UP | 0x4000;
    quad.UpdateStateForMouseDown(toView, View(110, 70), false);
    EXPECT_EQ(quad.OnKeyChange(toView, VK_SHIFT, 1, 0), 0) << "no drag yet";
    quad.OnDragStart(toView, View(110, 70));
    quad.OnDragChange(toView, View(210, 80), 0);
    EXPECT_DOUBLE_EQ(Mapped(110, 70).y, 80);

    // Shift pressed as a system key (Alt held): the corner keeps the aspect at once.
    EXPECT_EQ(quad.OnSysKeyChange(toView, VK_SHIFT, 1, kAltDown), 1);
    // Key calls carry no point, so the quad reuses the last one, (210, 80), and the height doubles
    // as in the corner test.
    EXPECT_DOUBLE_EQ(Mapped(110, 70).y, 120);
    EXPECT_EQ(quad.OnSysKeyChange(toView, VK_MENU, 1, kAltDown | kReleased), 0) << "Alt is not the quad's";
    EXPECT_DOUBLE_EQ(Mapped(110, 70).y, 120);
    // Released as a plain key, Shift frees the aspect again.
    EXPECT_EQ(quad.OnKeyChange(toView, VK_SHIFT, 1, kReleased), 1);
    EXPECT_DOUBLE_EQ(Mapped(110, 70).y, 80);
    EXPECT_EQ(quad.OnKeyChange(toView, 'A', 1, 0), 0);
    // Restores the starting rectangle, so the edge drag below starts from known points.
    quad.OnDragCancel();

    // Ctrl on an edge shears; its release as a system key scales again.
    quad.UpdateStateForMouseDown(toView, View(60, 70), false);
    quad.OnDragStart(toView, View(60, 70));
    quad.OnDragChange(toView, View(70, 90), 0);
    EXPECT_EQ(quad.OnKeyChange(toView, VK_CONTROL, 1, 0), 1);
    EXPECT_DOUBLE_EQ(Mapped(10, 70).x, 20);
    EXPECT_EQ(quad.OnSysKeyChange(toView, VK_CONTROL, 1, kAltDown | kReleased), 1);
    // Back to scaling with the pointer still at (70, 90): the sideways 10 is gone and the bottom
    // is at 90.
    EXPECT_DOUBLE_EQ(Mapped(10, 70).x, 10);
    EXPECT_DOUBLE_EQ(Mapped(10, 70).y, 90);
}
