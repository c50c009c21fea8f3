// The levels slider and the range bar: which handle a press takes, a wrapping range, span
// drags past the end and markers that stop at their neighbours.
#include "src/dialogs/controls/LevelsHandles.h"
#include "src/dialogs/controls/LevelsSlider.h"

#include <QTest>

#include <gtest/gtest.h>

// A width of 266 leaves 255 after 11 pixels of margin, 5 of them on the left. The middle pixel,
// 133, thus reads about 128 and is nearest to the grey handle at 127.
TEST(LevelsHandlesTest, APressTakesTheHandleNearestInValue)
{
    CLevelsHandles handles;
    handles.SetRange(0, 255);
    handles.AddHandle(0, 0);
    handles.AddHandle(127, 0x7F7F7F);
    handles.AddHandle(255, 0xFFFFFF);
    const int width = 266; // inner width 255: one value per pixel
    EXPECT_EQ(handles.HitTest(*handles.PixelToValue(width - 1, width)), 2) << "far right: white";
    EXPECT_EQ(handles.HitTest(*handles.PixelToValue(width / 2, width)), 1) << "middle: grey";
    EXPECT_EQ(handles.ValueToPixel(127, width), 5 + 127);
    // Drag answers whether the value changed: 300 is clamped to 255 and counts as a move, while
    // the second drag to 255 changes nothing.
    EXPECT_TRUE(handles.Drag(0, 300));
    EXPECT_EQ(handles.GetHandles()[0].value, 255) << "clamped, and past the white handle";
    EXPECT_FALSE(handles.Drag(0, 255));
    // With no inner width, or with a range of one value, the mapping would divide by zero, so
    // there is no answer instead of a number.
    EXPECT_EQ(handles.PixelToValue(5, 11), std::nullopt) << "no inner width";
    handles.SetRange(4, 4);
    EXPECT_EQ(handles.ValueToPixel(4, width), std::nullopt) << "a range of one value";
}

// Span i runs from value i to the next one, through the end of the range if need be: 345 to 15
// holds 5. A marker wins over the span beside it, so 46 gives marker 2 at 45.
TEST(RangeValuesTest, AWrappingRangeKeepsItsSpansAcrossTheEnd)
{
    CRangeValues range;
    range.SetRange(0, 360);
    range.SetValues(345, 15, 45, 75);
    ASSERT_TRUE(range.Wraps());
    int index = -1;
    EXPECT_EQ(range.HitTest(30, index), CRangeValues::Hover::Span);
    EXPECT_EQ(index, 1) << "the core runs from 15 to 45";
    EXPECT_EQ(range.HitTest(5, index), CRangeValues::Hover::Span);
    EXPECT_EQ(index, 0) << "the lower fall-off runs from 345 across 0";
    EXPECT_EQ(range.HitTest(46, index), CRangeValues::Hover::Marker);
    EXPECT_EQ(index, 2);

    // The second argument is a distance, not a target. Dragging the core carries all four values:
    // 345 + 320 = 665, less 360 is 305, and 45 + 320 = 365 becomes 5.
    range.DragSpan(1, 320);
    EXPECT_EQ(range.GetValues(), (std::array<int, 4>{305, 335, 5, 35})) << "every value wraps round";
}

// A move past a neighbour is refused outright, not clamped: after the try at 210 the marker is
// still at 180. The limits are the neighbours' current values, so marker 0 cannot reach 130 once
// marker 1 stands at 120.
TEST(RangeValuesTest, AMarkerStopsAtItsNeighbours)
{
    CRangeValues range;
    range.SetRange(0, 360);
    range.SetValues(100, 150, 200, 250);
    EXPECT_TRUE(range.DragMarker(1, 180));
    EXPECT_FALSE(range.DragMarker(1, 210)) << "past the core's end";
    EXPECT_EQ(range.GetValues()[1], 180);
    EXPECT_TRUE(range.DragMarker(1, 120));
    EXPECT_FALSE(range.DragMarker(0, 130));
    EXPECT_TRUE(range.DragMarker(0, 10));
    EXPECT_FALSE(range.DragMarker(3, 360));
}

// At 360 pixels for 360 values each x is its own value. The mask drops the alpha byte before the
// colours are compared.
TEST(RangeBarTest, TheCoreIsDrawnGreyAcrossTheWrapAndTheBarMovesItByDrag)
{
    CRangeBar bar;
    bar.resize(360, 12);
    bar.SetRange(0, 360);
    bar.SetValues(345, 15, 45, 75);
    bar.ShowSpans(true);
    const QImage picture = bar.Render();
    EXPECT_EQ(picture.pixel(30, 6) & 0xFFFFFF, 0x7F7F7Fu) << "the core";
    EXPECT_EQ(picture.pixel(5, 6) & 0xFFFFFF, 0xBFBFBFu) << "the lower fall-off after the wrap";
    EXPECT_EQ(picture.pixel(350, 6) & 0xFFFFFF, 0xBFBFBFu) << "the lower fall-off before the wrap";
    EXPECT_EQ(picture.pixel(200, 6) & 0xFFFFFF, 0xFFFFFFu);

    bar.show();
    // Ten pixels to the right inside the core add 10 to every value, so 345 becomes 355 and the
    // range still wraps.
    QTest::mouseMove(&bar, QPoint(30, 6));
    QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(30, 6));
    QTest::mouseMove(&bar, QPoint(40, 6));
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(40, 6));
    EXPECT_EQ(bar.GetValues().GetValues(), (std::array<int, 4>{355, 25, 55, 85}));
}
