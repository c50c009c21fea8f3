// The direction picker and the hue bar: which direction a point picks, one notice per drag,
// hues wrapped into range and a grey spectrum without saturation.
#include "src/dialogs/controls/DirectionCtrl.h"
#include "src/dialogs/controls/DirectionGeometry.h"

#include <QTest>

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

namespace {

// A point at a distance from the centre of a 100 by 100 area, at θ degrees (0 right, y down).
CPoint AtAngle(double theta)
{
    const double radians = theta * std::numbers::pi / 180;
    // Since y grows downwards, 90 degrees lies below the centre at (50, 90) and -90 above it at
    // (50, 10).
    return CPoint(50 + int(std::lround(40 * std::cos(radians))), 50 + int(std::lround(40 * std::sin(radians))));
}

// Counts the commands that reach the parent, whatever their parameters.
class Parent : public QWidget, public CWnd {
public:
    Parent() : CWnd(this) {}
    int notices = 0;

protected:
    bool OnCommand(WPARAM, LPARAM) override
    {
        ++notices;
        return true;
    }
};

} // namespace

TEST(DirectionCtrlTest, EachDirectionCoversFortyFiveDegreesRoundItsPicture)
{
    // Directions count clockwise from 0 at the top in steps of 45 degrees, so right is 2, below 4
    // and left 6. Each reaches 22.5 degrees to either side: 22 is still 2 and 23 already 3, and
    // near the top -114 is 7 while -111 is 0.
    const struct {
        double theta;
        int direction;
    } cases[] = {{-90, 0}, {0, 2}, {22, 2}, {23, 3}, {90, 4}, {180, 6}, {-114, 7}, {-111, 0}};
    for (const auto& c : cases) EXPECT_EQ(DirectionFromPoint(AtAngle(c.theta), CSize(100, 100)), c.direction) << c.theta;
    EXPECT_EQ(DirectionPictureOrigin(0, CSize(100, 100)), CPoint(42, 1)) << "the control's degree factor is a little off";
    EXPECT_EQ(DirectionPictureOrigin(2, CSize(100, 100)), CPoint(84, 42));
}

TEST(DirectionCtrlTest, ADragFollowsThePointerAndNotifiesOnceOnRelease)
{
    Parent parent;
    OUIDirectionCtrl control(&parent);
    control.resize(100, 100);
    parent.show();
    const CPoint right = AtAngle(0), below = AtAngle(90);
    // The press picks a direction at once and the move picks another, yet the parent hears nothing
    // until the button is released.
    QTest::mousePress(&control, Qt::LeftButton, {}, QPoint(right.x, right.y));
    EXPECT_EQ(control.m_direction, 2);
    QTest::mouseMove(&control, QPoint(below.x, below.y));
    EXPECT_EQ(control.m_direction, 4);
    EXPECT_EQ(parent.notices, 0);
    QTest::mouseRelease(&control, Qt::LeftButton, {}, QPoint(below.x, below.y));
    EXPECT_EQ(parent.notices, 1);
}

TEST(HsvBarTest, HuesWrapIntoRangeAndASpectrumWithoutSaturationIsGrey)
{
    // Both ends of 0 to 360 are valid results. Going down, 720 stops at 360 and 360 is left alone;
    // going up, -360 stops at 0.
    for (auto [hue, wrapped] : {std::pair{-30, 330}, {400, 40}, {720, 360}, {721, 1}, {-1, 359}, {-360, 0}, {360, 360}})
        EXPECT_EQ(WrapBarHue(hue), wrapped) << hue;
    OUIHSVBarWnd bar;
    bar.resize(90, 10);
    // The hue is stored wrapped, -30 + 360 = 330. A saturation of 0 still shows colours, so the
    // value is an offset, and -100 is what takes the colour away.
    bar.SetHsl(-30, 0, 0);
    EXPECT_EQ(bar.GetHue(), 330);
    EXPECT_NE(bar.ColumnColour(0), bar.ColumnColour(30)) << "a spectrum";
    bar.SetHsl(0, -100, 0);
    // Grey means equal red, green and blue, sampled at every tenth column.
    for (int x = 0; x < 90; x += 10) {
        const COLORREF c = bar.ColumnColour(x);
        EXPECT_TRUE(GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c)) << x;
    }
}
