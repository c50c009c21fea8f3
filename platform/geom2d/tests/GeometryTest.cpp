/*
 * Checks bounding boxes, point-in-region tests, curve flattening and flood filling on inputs small
 * enough to work out by hand. The flood fill is driven through GridFill, which supplies the two
 * overrides that O2DFloodFill calls for each pixel and keeps its picture as rows of characters.
 * DoFill therefore changes the grid itself, and the tests afterwards read the grid, the returned
 * count and the per-pixel counters.
 */
#include "platform/geom2d/O2DCurve.h"
#include "platform/geom2d/O2DFloodFill.h"
#include "platform/geom2d/O2DGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

TEST(O2DGeometry, BoundingBoxesOfPointsAndQuads)
{
    // The right and bottom edges are the largest coordinates themselves, not one past them: the
    // point (10, 10) gives the corner (10, 10).
    EXPECT_EQ(O2DArrayPoint({{0, 0}, {10, 10}, {3, -2}}).GetBBox(), CRect(0, -2, 10, 10));
    EXPECT_TRUE(O2DArrayPoint().GetBBox().IsRectNull());

    O2DDblQuad quad;
    quad.SetQuad(CRect(1, 2, 5, 7));
    EXPECT_EQ(quad.pt[2], O2DDblPoint(5, 7));
    // Edges move outwards to whole numbers (0.5 to 0, -0.5 to -1, 4.2 to 5), but 3.0000000001
    // stays at 3, so tiny arithmetic noise does not widen the result by a pixel.
    EXPECT_EQ(O2DDblRect(0.5, -0.5, 3.0000000001, 4.2).RoundOut(), CRect(0, -1, 3, 5));
}

TEST(O2DGeometry, PointInRegionFollowsTheFillRule)
{
    // Two nested squares with the same orientation: the inner one is a hole only for even-odd.
    O2DPolyPolygon squares;
    squares.AddPolygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    squares.AddPolygon({{3, 3}, {7, 3}, {7, 7}, {3, 7}});
    O2DOutline outline;
    outline.Add(squares);
    EXPECT_TRUE(O2DGeometry::IsPointInRegion({1, 1}, outline, false));
    EXPECT_FALSE(O2DGeometry::IsPointInRegion({5, 5}, outline, false));
    // With true, windings are added up: both squares run the same way round (5, 5), giving 2,
    // which is not zero and so inside. Even-odd counts two crossings and answers outside.
    EXPECT_TRUE(O2DGeometry::IsPointInRegion({5, 5}, outline, true));
    EXPECT_FALSE(O2DGeometry::IsPointInRegion({20, 5}, outline, true));
}

TEST(O2DCurve, BezierEndsOnItsEndPointsAndFlattensClosely)
{
    const O2DParametricBezier arc({0, 0}, {0, 50}, {100, 50}, {100, 0});
    EXPECT_EQ(arc.PointAt(0), O2DDblPoint(0, 0));
    EXPECT_EQ(arc.PointAt(1), O2DDblPoint(100, 0));
    // At 0.5 the four points weigh 1/8, 3/8, 3/8 and 1/8, so x = 37.5 + 12.5 = 50 and y = 2 ·
    // 18.75 = 37.5.
    EXPECT_EQ(arc.PointAt(0.5), O2DDblPoint(50, 37.5));

    O2DDblCurve curve({0, 0});
    curve.CubicTo({0, 50}, {100, 50}, {100, 0});
    curve.LineTo({0, 0});
    const O2DArrayPoint flat = curve.Flatten(0.25);
    ASSERT_GT(flat.size(), 8u);
    EXPECT_EQ(flat.front(), CPoint(0, 0));
    EXPECT_EQ(flat.back(), CPoint(0, 0));
    EXPECT_TRUE(curve.IsClosed());
    // The polyline reaches the curve's top (y = 37.5) within the tolerance and rounding.
    const LONG top = std::max_element(flat.begin(), flat.end(), [](CPoint a, CPoint b) { return a.y < b.y; })->y;
    EXPECT_GE(top, 37);
    EXPECT_LE(top, 38);
}

namespace {
// Fills the pixels of a character grid that hold '.'; records how often each is tested and set.
class GridFill : public O2DFloodFill {
public:
    explicit GridFill(std::vector<std::string> rows) : m_rows(std::move(rows))
    {
        // The first row's length sets the width for all rows, so there must be at least one row
        // and none may be shorter than the first. The right and bottom edges are exclusive.
        SetRect(CRect(0, 0, LONG(m_rows[0].size()), LONG(m_rows.size())));
    }
    std::map<std::pair<LONG, LONG>, int> tests, sets;
    std::vector<std::string> m_rows;

protected:
    bool IsFillable(LONG x, LONG y) override
    {
        // The grid is indexed without a bounds check, so the fill must ask only about pixels
        // inside the rectangle given to SetRect.
        ++tests[{x, y}];
        return m_rows[size_t(y)][size_t(x)] == '.';
    }
    void FillPixel(LONG x, LONG y) override
    {
        ++sets[{x, y}];
        m_rows[size_t(y)][size_t(x)] = '*';
    }
};
} // namespace

TEST(O2DFloodFill, FillsTheFourConnectedAreaOnceAndTestsEachPixelOnce)
{
    GridFill fill({"..#..",
                   ".##..",
                   "#...#",
                   "..#.#",
                   "#.#.."});
    // (0,1) touches the filled (1,2) only diagonally and stays, with its neighbours, unfilled.
    EXPECT_EQ(fill.DoFill(3, 0), 13);
    // The filled pixels per row are 2, 2, 3, 3 and 3, which add up to the 13 returned.
    EXPECT_EQ(fill.m_rows, (std::vector<std::string>{"..#**", ".##**", "#***#", "**#*#", "#*#**"}));
    for (const auto& [pixel, count] : fill.sets) EXPECT_EQ(count, 1);
    for (const auto& [pixel, count] : fill.tests) EXPECT_EQ(count, 1);
}

TEST(O2DFloodFill, SeedOutsideOrRejectedFillsNothing)
{
    GridFill fill({"#.", ".."});
    EXPECT_EQ(fill.DoFill(0, 0), 0);
    // Column 5 lies past the two-wide grid, so the seed has to be refused before IsFillable would
    // index outside the string.
    EXPECT_EQ(fill.DoFill(5, 0), 0);
    EXPECT_EQ(fill.DoFill(-1, 0), 0);
    EXPECT_TRUE(fill.sets.empty());
}

TEST(O2DFloodFill, WorksBeyondSixteenBitCoordinates)
{
    GridFill fill({std::string(40000, '.'), std::string(40000, '.')});
    fill.m_rows[1][39999] = '#';
    // Two rows of 40000 less the one blocked pixel make 79999. The seed's x is above 32767, the
    // largest signed 16-bit value.
    EXPECT_EQ(fill.DoFill(39998, 1), 79999);
    EXPECT_EQ(fill.m_rows[0][35000], '*');
}
