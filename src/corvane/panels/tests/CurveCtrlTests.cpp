#include "src/corvane/panels/CurveCtrl.h"

#include "platform/ui/tests/QtTestApp.h"

#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

// A parent window that counts the curve's messages.
class CurveParent : public QWidget, public CWnd {
public:
    CurveParent() : CWnd(this) {}
    int changes = 0;

private:
    LRESULT OnCurveChanged(WPARAM, LPARAM)
    {
        ++changes;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CurveParent, CWnd)
    ON_MESSAGE(WM_CURVE_CHANGED, &CurveParent::OnCurveChanged)
END_MESSAGE_MAP()

void Mouse(QWidget& target, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(at), target.mapToGlobal(QPointF(at)), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      buttons, Qt::NoModifier);
    QApplication::sendEvent(&target, &event);
}

void Drain() { QCoreApplication::processEvents(); }

// A knots model of 200 x 100 pixels, already painted once.
CurveKnots Painted()
{
    CurveKnots knots;
    knots.Initialise(CSize(200, 100));
    return knots;
}

} // namespace

TEST(CurveKnots, PressPicksTheNearInnerKnot)
{
    struct Case {
        int x;
        bool picked;
        int knot;
    };
    const Case cases[] = {
        {50, false, 0},  // exactly on knot 1's input: no segment
        {10, true, 1},   // first segment, near its left end: still knot 1
        {40, true, 1},   // first segment, right half
        {60, true, 1},   // second segment, left half
        {90, true, 2},   // second segment, right half
        {195, true, 3},  // last segment near its right end: knot 3
    };
    for (const Case& c : cases) {
        CurveKnots knots = Painted();
        knots.Hover(CPoint(c.x, 0));
        EXPECT_EQ(knots.Press(CPoint(c.x, 50)), c.picked) << c.x;
        if (c.picked) EXPECT_EQ(knots.GetDragKnot(), c.knot) << c.x;
    }
    CurveKnots unpainted;
    unpainted.Hover(CPoint(40, 0));
    EXPECT_FALSE(unpainted.Press(CPoint(40, 50))); // no marker before the first paint
}

TEST(CurveKnots, AmountsAndMidpoint)
{
    CurveKnots knots = Painted();
    EXPECT_FALSE(knots.SetShadows(0)); // the amount it has
    EXPECT_TRUE(knots.SetShadows(-0.5));
    EXPECT_DOUBLE_EQ(knots.GetSpline().GetKnots()[1].y, 0.15);
    EXPECT_DOUBLE_EQ(knots.GetShadows(), -0.5);
    EXPECT_TRUE(knots.SetMidtones(1));
    EXPECT_DOUBLE_EQ(knots.GetMidtones(), 1);
    EXPECT_DOUBLE_EQ(CurveKnots::KnotOutputForAmount(1, -0.2), 0.21);
    EXPECT_DOUBLE_EQ(CurveKnots::KnotOutputForAmount(3, 0.24), 0.75 + 0.24 * 0.2);
    bool moved = false;
    EXPECT_DOUBLE_EQ(knots.SetMidpoint(0.9, moved), 0.65);
    EXPECT_TRUE(moved);
    EXPECT_DOUBLE_EQ(knots.SetMidpoint(0.65, moved), 0.65);
    EXPECT_FALSE(moved);
    EXPECT_DOUBLE_EQ(knots.SetMidpoint(0.1, moved), 0.35);
}

TEST(CurveCtrl, DrawsTheDiagonalOnAQuarterGrid)
{
    CurveCtrl control;
    control.resize(200, 100);
    const QImage picture = control.grab().toImage();
    EXPECT_EQ(picture.pixelColor(100, 50), QColor(Qt::black));     // the curve through the middle
    EXPECT_EQ(picture.pixelColor(150, 90), QColor(100, 100, 100)); // a vertical grid line
    EXPECT_EQ(picture.pixelColor(20, 25), QColor(100, 100, 100));  // a horizontal one
    EXPECT_EQ(picture.pixelColor(170, 80), QColor(Qt::white));
}

TEST(CurveCtrl, DraggingKnotOneStopsAtItsBandAndTellsTheParent)
{
    CurveParent parent;
    auto* control = new CurveCtrl(&parent);
    control->resize(200, 100);
    control->grab(); // the first paint fixes the frame
    Mouse(*control, QEvent::MouseMove, QPoint(40, 80), Qt::NoButton);
    Mouse(*control, QEvent::MouseButtonPress, QPoint(40, 80), Qt::LeftButton);
    Mouse(*control, QEvent::MouseMove, QPoint(40, -400), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(control->GetSpline().GetKnots()[1].y, 0.45);
    Mouse(*control, QEvent::MouseButtonRelease, QPoint(40, 900), Qt::NoButton);
    EXPECT_DOUBLE_EQ(control->GetSpline().GetKnots()[1].y, 0.05);
    Drain();
    EXPECT_EQ(parent.changes, 2);
    // The curve follows: a quarter of the way across it now runs near the bottom.
    const QImage picture = control->grab().toImage();
    EXPECT_EQ(picture.pixelColor(50, 95), QColor(Qt::black));

    control->SetShadows(-0.5);
    control->SetShadows(-0.5); // no change, no message
    control->SetMidpoint(0.9);
    Drain();
    EXPECT_EQ(parent.changes, 4);
    EXPECT_DOUBLE_EQ(control->GetMidpoint(), 0.65);
}
