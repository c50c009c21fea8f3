#include "src/filters/tools/FocusGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

double Length(FocusPoint from, FocusPoint to) { return std::hypot(to.x - from.x, to.y - from.y); }

CFocusShape Shape(int type, FocusPoint c, FocusPoint a, FocusPoint b, double t)
{
    CFocusShape shape;
    shape.type = type;
    shape.c = c, shape.a = a, shape.b = b, shape.t = t;
    return shape;
}

} // namespace

TEST(FocusRules, TheRingKeepsTenPixelsAndAOnTheCentresRow)
{
    CFocusShape shape = Shape(CFocusShape::Radial, {100, 100}, {130, 90}, {}, 0.5);
    FocusRules::DragRing(shape, {102, 101});
    EXPECT_DOUBLE_EQ(shape.a.x, 110);
    EXPECT_DOUBLE_EQ(shape.a.y, 100);
    FocusRules::DragRing(shape, {100, 140});
    EXPECT_DOUBLE_EQ(shape.a.x, 140);
}

TEST(FocusRules, TiltShiftOuterLinePastTheInnerOneAndBackWithinTheDrag)
{
    const CFocusShape start = Shape(CFocusShape::TiltShift, {100, 100}, {100, 50}, {}, 0.5);
    CFocusShape shape = start;
    FocusRules::DragTiltShiftOuter(shape, start, {130, 80}, false); // inside the inner line at 25
    EXPECT_DOUBLE_EQ(shape.a.y, 80);
    EXPECT_DOUBLE_EQ(shape.a.x, 100);
    EXPECT_DOUBLE_EQ(shape.t, 1);
    FocusRules::DragTiltShiftOuter(shape, start, {100, 50}, false);
    EXPECT_DOUBLE_EQ(shape.t, 0.5);
    // The line through A' follows the pointer below the centre; A mirrors it.
    FocusRules::DragTiltShiftOuter(shape, start, {100, 160}, true);
    EXPECT_DOUBLE_EQ(shape.a.y, 40);
    // A start without length changes nothing.
    const CFocusShape flat = Shape(CFocusShape::TiltShift, {100, 100}, {100, 100}, {}, 0.5);
    CFocusShape still = flat;
    FocusRules::DragTiltShiftOuter(still, flat, {100, 20}, false);
    EXPECT_DOUBLE_EQ(still.a.y, 100);
}

TEST(FocusRules, EllipseAxisDragsByKeys)
{
    const CFocusShape start = Shape(CFocusShape::Elliptical, {100, 100}, {150, 100}, {100, 80}, 0.5);
    struct Case {
        FocusKeys keys;
        double otherLength, t;
    };
    const Case cases[] = {
        {{}, 20, 0.5},                          // B keeps its length and turns with A
        {{false, true, false}, 60, 25.0 / 60},  // Shift: a circle
        {{true, false, false}, 24, 25.0 / 60},  // Ctrl: the ratio 50 : 20 stays
        {{true, false, true}, 24, 0.5},         // Alt keeps t
        {{true, true, false}, 60, 25.0 / 60},   // Shift wins over Ctrl
    };
    for (const auto& c : cases) {
        CFocusShape shape = start;
        FocusRules::DragEllipseAxis(shape, start, CPoint(100, 160), false, false, c.keys);
        EXPECT_DOUBLE_EQ(shape.a.x, 100);
        EXPECT_DOUBLE_EQ(shape.a.y, 160);
        EXPECT_NEAR(Length(shape.c, shape.b), c.otherLength, 1e-9) << c.keys.ctrl << c.keys.shift << c.keys.alt;
        EXPECT_NEAR(shape.b.y, 100, 1e-9) << "B stays perpendicular";
        EXPECT_NEAR(shape.t, c.t, 1e-9);
    }
    // Within 10 pixels of the centre, or with a zero semi-axis, nothing changes.
    CFocusShape shape = start;
    FocusRules::DragEllipseAxis(shape, start, CPoint(104, 103), false, false, {});
    EXPECT_DOUBLE_EQ(shape.a.x, 150);
    const CFocusShape thin = Shape(CFocusShape::Elliptical, {100, 100}, {150, 100}, {100, 100}, 0.5);
    shape = thin;
    FocusRules::DragEllipseAxis(shape, thin, CPoint(100, 160), true, false, {true, false, false});
    EXPECT_DOUBLE_EQ(shape.b.y, 100);
    EXPECT_DOUBLE_EQ(shape.a.x, 150);
}

TEST(FocusRules, PerpendicularLinesRunEdgeToEdgeOrStopAtTopAndBottom)
{
    const CRect picture(0, 0, 200, 100);
    struct Case {
        FocusPoint p, q, m;
        CPoint from, to;
    };
    const Case cases[] = {
        {{10, 50}, {90, 50}, {30, 50}, {30, 0}, {30, 100}},      // axis along x: vertical line
        {{50, 10}, {50, 90}, {50, 30}, {0, 30}, {200, 30}},      // axis along y: horizontal line
        {{0, 0}, {10, 10}, {100, 50}, {50, 100}, {150, 0}},      // leaves through the bottom and top
    };
    for (const auto& c : cases) {
        const auto [from, to] = FocusRules::ClipPerpendicular(c.p, c.q, c.m, picture);
        EXPECT_EQ(from, c.from) << c.m.x;
        EXPECT_EQ(to, c.to) << c.m.x;
    }
}
