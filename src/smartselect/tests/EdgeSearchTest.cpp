// The live wire: on a dark square on white the cheapest path between two points of the
// square's edge follows that edge; targets outside the window are refused; the level stays
// within 0 to 15. The anchoring path fixes only what stays put, and never loses its start.
#include "platform/kernel/MemoryBaseBitmap.h"
#include "src/smartselect/EdgeSearcher.h"
#include "src/smartselect/MagneticPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <list>

namespace {

const CRect kSquare(60, 50, 140, 130);

// A white grey picture with the dark square.
void DrawDarkSquare(Kernel::CMemoryBaseBitmap& bitmap, int width, int height)
{
    ASSERT_TRUE(bitmap.Create(width, height, 8, 0, 0));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) *bitmap.GetBits(CPoint(x, y)) = kSquare.PtInRect(CPoint(x, y)) ? 30 : 250;
}

// The distance of a point from the square's outline (its border pixels inside or outside).
LONG FromEdge(CPoint p)
{
    const LONG dx = std::min(std::abs(p.x - kSquare.left), std::abs(p.x - (kSquare.right - 1)));
    const LONG dy = std::min(std::abs(p.y - kSquare.top), std::abs(p.y - (kSquare.bottom - 1)));
    const bool inX = p.x >= kSquare.left - 1 && p.x <= kSquare.right;
    const bool inY = p.y >= kSquare.top - 1 && p.y <= kSquare.bottom;
    if (inX && inY) return std::min(dx, dy);
    return std::max(inX ? 0 : dx, inY ? 0 : dy) + (inX || inY ? 0 : std::min(dx, dy));
}

} // namespace

TEST(EdgeSearch, ThePathBetweenTwoEdgePointsFollowsTheSquaresEdge)
{
    Kernel::CMemoryBaseBitmap picture;
    DrawDarkSquare(picture, 200, 180);
    CFibEdgeSearcher searcher(&picture);
    searcher.SetSeedPoint({60, 100});
    struct Case {
        CPoint target;
        const char* what;
    };
    const Case cases[] = {{{100, 50}, "round the top-left corner"},
                          {{130, 50}, "along the top edge"},
                          {{60, 60}, "along the left edge"}};
    for (const Case& c : cases) {
        std::vector<CPoint> path;
        ASSERT_GT(searcher.FindPath(c.target, path), 2) << c.what;
        EXPECT_EQ(path.front(), CPoint(60, 100)) << c.what;
        EXPECT_EQ(path.back(), c.target) << c.what;
        for (CPoint p : path) EXPECT_LE(FromEdge(p), 1) << c.what << " at " << p.x << ", " << p.y;
        for (size_t i = 1; i < path.size(); ++i)
            EXPECT_LE(std::max(std::abs(path[i].x - path[i - 1].x), std::abs(path[i].y - path[i - 1].y)), 1)
                << "8-connected";
    }
}

TEST(EdgeSearch, TheWindowIsCentredOnTheSeedAndClippedAndTheLevelClamped)
{
    Kernel::CMemoryBaseBitmap picture;
    DrawDarkSquare(picture, 200, 180);
    CFibEdgeSearcher searcher(&picture);
    EXPECT_EQ(searcher.GetLevel(), 12);
    std::vector<CPoint> path;
    EXPECT_EQ(searcher.FindPath({10, 10}, path), -1) << "no seed yet";
    searcher.SetSeedPoint({20, 170});
    EXPECT_EQ(searcher.GetWindow(), CRect(0, 95, 95, 180));
    EXPECT_EQ(searcher.FindPath({150, 170}, path), -1);
    searcher.SetWindowSize({400, 400});
    searcher.SetSeedPoint({20, 170});
    EXPECT_GT(searcher.FindPath({150, 170}, path), 0);
    for (const auto& [set, expected] : {std::pair{16, 15}, std::pair{-3, 0}, std::pair{7, 7}}) {
        searcher.SetLevel(set);
        EXPECT_EQ(searcher.GetLevel(), expected) << set;
    }
    searcher.DecreaseLevel();
    EXPECT_EQ(searcher.GetLevel(), 6);
}

TEST(MagneticPath, OnlyStablePartsAreFixedAndTheStartAnchorStays)
{
    std::list<CPoint> wire;
    for (int x = 1; x <= 12; ++x) wire.emplace_back(x, 0);

    CMagneticPath never({0, 0}, 0, 0);
    for (int round = 0; round < 3; ++round) {
        std::list<CPoint> copy = wire;
        EXPECT_EQ(never.AutoAnchor(copy), 0) << "frequency 0";
    }

    CMagneticPath path({0, 0}, 4, 1);
    std::list<CPoint> first = wire;
    EXPECT_EQ(path.AutoAnchor(first), 0) << "the first call only samples";
    std::list<CPoint> second = wire;
    EXPECT_EQ(path.AutoAnchor(second), 12) << "all three samples stayed put once";
    EXPECT_EQ(path.GetAnchorCount(), 4);
    EXPECT_TRUE(second.empty());

    path.RemoveLastAnchor();
    EXPECT_EQ(path.GetAnchorCount(), 3);
    EXPECT_EQ(path.GetLastPoint(), CPoint(8, 0));
    for (int i = 0; i < 5; ++i) path.RemoveLastAnchor();
    EXPECT_EQ(path.GetAnchorCount(), 1);
    EXPECT_EQ(path.GetPointCount(), 1) << "the start stays";

    std::list<CPoint> rest = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}};
    path.FixAll(rest);
    EXPECT_EQ(path.GetAnchorCount(), 3) << "after four points and at the last";
    std::vector<CPoint> points;
    path.GetPoints(points);
    EXPECT_EQ(points.size(), 6u);
}
