/*
 * Exercises the hit test, the drag step and the unit conversions on plain shapes, with no window
 * or document. The hit test takes a view point and the document-to-view transform, here a
 * doubling, while shapes and drag points stay in document pixels. DragStep gets both the shape to
 * change and the shape at the drag's start, so the test resets the first from the second between
 * steps.
 */
#include "src/filters/tools/DepthOfFieldMt.h"

#include "platform/geom2d/O2DTransform.h"

#include <gtest/gtest.h>

TEST(DepthOfFieldMt, HoverFindsHandlesLinesAndTheRing)
{
    const O2DLtGeneral zoom2(2, 0, 0, 2, 0, 0);
    CFocusShape radial;
    radial.type = CFocusShape::Radial;
    radial.c = {50, 50}, radial.a = {80, 50};
    CFocusShape tilt = radial;
    tilt.type = CFocusShape::TiltShift;
    tilt.a = {50, 20}, tilt.t = 0.5;
    CFocusShape none = radial;
    none.type = CFocusShape::Uniform;
    struct Case {
        const CFocusShape* shape;
        CPoint view;
        int mode;
    };
    // Doubled, the radial centre is (100, 100) and the ring's radius 60, so (100, 70) is 30 from
    // both and hits nothing. The tilt lines fall on rows 40, 70 and 160.
    const Case cases[] = {
        {&radial, {101, 99}, CDepthOfFieldMt::kModeCentre},
        {&radial, {100, 39}, CDepthOfFieldMt::kModeRing}, // 61 view pixels above the centre
        {&radial, {100, 70}, 0},
        {&tilt, {140, 41}, CDepthOfFieldMt::kModeLine},        // the outer line through A
        {&tilt, {10, 161}, CDepthOfFieldMt::kModeMirrorLine},  // through A'
        {&tilt, {30, 71}, CDepthOfFieldMt::kModeInnerLine},    // through Ai, 15 pixels above C
        {&none, {100, 100}, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(CDepthOfFieldMt::HitTest(*c.shape, c.view, zoom2), c.mode) << c.view;
}

TEST(DepthOfFieldMt, DragStepsFollowTheTypeAndMode)
{
    CFocusShape radial;
    radial.type = CFocusShape::Radial;
    radial.c = {50, 50}, radial.a = {80, 50};
    CFocusShape shape = radial;
    CDepthOfFieldMt::DragStep(shape, radial, CDepthOfFieldMt::kModeRing, {80, 50}, {52, 48}, {});
    EXPECT_DOUBLE_EQ(shape.a.x, 60) << "within 3 pixels of the centre: radius 10";
    EXPECT_DOUBLE_EQ(shape.a.y, 50);
    shape = radial;
    CDepthOfFieldMt::DragStep(shape, radial, CDepthOfFieldMt::kModeCentre, {50, 50}, {55, 40}, {});
    EXPECT_DOUBLE_EQ(shape.c.x, 55);
    // The move by (5, -10) carries A along with the centre: its row goes from 50 to 40.
    EXPECT_DOUBLE_EQ(shape.a.y, 40);
    // A mode the type does not list changes nothing.
    shape = radial;
    CDepthOfFieldMt::DragStep(shape, radial, CDepthOfFieldMt::kModeA, {80, 50}, {90, 90}, {});
    EXPECT_DOUBLE_EQ(shape.a.x, 80);

    const CFocusShape fractions = CDepthOfFieldMt::ToFractions(radial, CSize(200, 100));
    EXPECT_DOUBLE_EQ(fractions.a.x, 0.4);
    EXPECT_DOUBLE_EQ(CDepthOfFieldMt::ToPixels(fractions, CSize(200, 100)).a.y, 50);
}
