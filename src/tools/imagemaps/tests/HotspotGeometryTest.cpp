// The boxes the hotspot tools make from a drag: a circle's square box that stays on the image,
// a rectangle's handle drag, and a circle's handle drag that keeps it round and inside.
#include "src/tools/imagemaps/ImageMapDrawMts.h"
#include "src/tools/imagemaps/ImageMapSelectMt.h"

#include <gtest/gtest.h>

TEST(HotspotGeometry, CircleBoxIsTheSquareOfTheSmallerOffsetAndStaysOnTheImage)
{
    const struct {
        CPoint start, current;
        CRect box;
    } cases[] = {
        {{10, 10}, {30, 20}, {10, 10, 20, 20}},
        {{10, 10}, {2, 4}, {2, 2, 10, 10}},
        {{5, 8}, {0, 0}, {0, 3, 5, 8}}, // towards the top-left, stopped at the left edge
    };
    for (const auto& c : cases)
        EXPECT_EQ(CImageMapCircleMt::CircleBox(c.start, c.current), c.box) << c.current.x << "," << c.current.y;
}

TEST(HotspotGeometry, ARectangleHandleMovesTheEdgesItNames)
{
    const CRect box(10, 10, 30, 30);
    const struct {
        int handle;
        CSize offset;
        CRect result;
    } cases[] = {
        {0, {2, 3}, {12, 13, 30, 30}},
        {1, {9, 3}, {10, 13, 30, 30}},
        {3, {5, 7}, {10, 10, 35, 30}},
        {4, {-1, 2}, {10, 10, 29, 32}},
        {5, {0, -25}, {10, 5, 30, 10}}, // past the top: normalised
        {7, {4, 4}, {14, 10, 30, 30}},
        {3, {-20, 0}, {10, 10, 11, 30}}, // dragged onto the opposite edge: one pixel is left
    };
    for (const auto& c : cases) EXPECT_EQ(CImageMapSelectMt::ResizedBox(box, c.handle, c.offset), c.result) << c.handle;
}

TEST(HotspotGeometry, ACircleHandleKeepsItRoundAndInsideTheImage)
{
    const CSize image(100, 100);
    EXPECT_EQ(CImageMapSelectMt::ResizedCircle(CRect(10, 10, 30, 30), 5, CSize(0, 10), image), CRect(5, 10, 35, 40));
    // The left handle near the top: the circle shrinks so as not to leave the image.
    const CRect nearTop = CImageMapSelectMt::ResizedCircle(CRect(10, 2, 30, 22), 7, CSize(-10, 0), image);
    EXPECT_EQ(nearTop, CRect(6, 0, 30, 24));
    EXPECT_EQ(nearTop.Width(), nearTop.Height());
}
