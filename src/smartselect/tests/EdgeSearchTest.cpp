// The live wire: on a dark square on white the cheapest path between two points of the
// square's edge follows that edge; path costs equal a plain Dijkstra's over the same edge map;
// targets outside the window are refused; the level stays within 0 to 15. The anchoring path
// fixes only what stays put, and never loses its start.
#include "platform/kernel/MemoryBaseBitmap.h"
#include "platform/raster/Edger.h"
#include "src/smartselect/EdgeSearcher.h"
#include "src/smartselect/MagneticPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <queue>
#include <random>
#include <cstdlib>
#include <list>

namespace {

// The right and bottom edges are exclusive, also for PtInRect: the dark pixels are columns 60 to
// 139 and rows 50 to 129.
const CRect kSquare(60, 50, 140, 130);

// A white grey picture with the dark square.
void DrawDarkSquare(Kernel::CMemoryBaseBitmap& bitmap, int width, int height)
{
    // A failed ASSERT_TRUE returns from this function only, and it compiles here because the
    // function returns void.
    ASSERT_TRUE(bitmap.Create(width, height, 8, 0, 0));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) *bitmap.GetBits(CPoint(x, y)) = kSquare.PtInRect(CPoint(x, y)) ? 30 : 250;
}

// The distance of a point from the square's outline (its border pixels inside or outside).
LONG FromEdge(CPoint p)
{
    const LONG dx = std::min(std::abs(p.x - kSquare.left), std::abs(p.x - (kSquare.right - 1)));
    const LONG dy = std::min(std::abs(p.y - kSquare.top), std::abs(p.y - (kSquare.bottom - 1)));
    // One pixel outside the square still counts as alongside it, so columns 59 to 140 are in
    // range.
    const bool inX = p.x >= kSquare.left - 1 && p.x <= kSquare.right;
    const bool inY = p.y >= kSquare.top - 1 && p.y <= kSquare.bottom;
    // Near or inside the square the closest side decides: (59, 100) has dx 1 and dy 29, which
    // gives 1.
    if (inX && inY) return std::min(dx, dy);
    // Beside the square only the direction that leaves it counts: (100, 40) gives 10. Diagonally
    // off a corner the larger and the smaller distance add up to dx + dy: (50, 40) gives 20.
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
    // The first target needs a detour: about 90 pixels along the edge against 50 steps straight
    // through the flat dark inside. The path has to be the cheapest one, not the shortest.
    const Case cases[] = {{{100, 50}, "round the top-left corner"},
                          {{130, 50}, "along the top edge"},
                          {{60, 60}, "along the left edge"}};
    for (const Case& c : cases) {
        std::vector<CPoint> path;
        ASSERT_GT(searcher.FindPath(c.target, path), 2) << c.what;
        EXPECT_EQ(std::max(std::abs(path.front().x - 60), std::abs(path.front().y - 100)), 1) << c.what << ": from the seed's neighbour";
        EXPECT_EQ(path.back(), c.target) << c.what;
        // The edge lies between a dark pixel and a white one, so a path on either of the two is
        // accepted.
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
    // The default window reaches 75 pixels to each side of the seed: columns -55 to 95 and rows 95
    // to 245, clipped to the 200 by 180 picture. Column 150 is therefore out of reach.
    EXPECT_EQ(searcher.GetWindow(), CRect(0, 95, 95, 180));
    EXPECT_EQ(searcher.FindPath({150, 170}, path), -1);
    searcher.SetWindowSize({400, 400});
    // With a size of 400 the window around this seed covers the whole picture, and the target
    // refused above is found.
    searcher.SetSeedPoint({20, 170});
    EXPECT_GT(searcher.FindPath({150, 170}, path), 0);
    for (const auto& [set, expected] : {std::pair{16, 15}, std::pair{-3, 0}, std::pair{7, 7}}) {
        searcher.SetLevel(set);
        EXPECT_EQ(searcher.GetLevel(), expected) << set;
    }
    // The loop ends with level 7, which this step and the check after it rely on.
    searcher.DecreaseLevel();
    EXPECT_EQ(searcher.GetLevel(), 6);
}

TEST(MagneticPath, OnlyStablePartsAreFixedAndTheStartAnchorStays)
{
    std::list<CPoint> wire;
    for (int x = 1; x <= 12; ++x) wire.emplace_back(x, 0);

    MagneticPath never({0, 0}, 0, 0);
    for (int round = 0; round < 3; ++round) {
        // Update takes the points it fixes out of the list, so each call gets a fresh copy of the
        // wire.
        std::list<CPoint> copy = wire;
        EXPECT_EQ(never.Update(copy), 0) << "frequency 0";
    }

    // An anchor after every 4 points, and a sample must stay put for 1 comparison before its part
    // is fixed.
    MagneticPath path({0, 0}, 4, 1);
    std::list<CPoint> first = wire;
    EXPECT_EQ(path.Update(first), 0) << "the first call only samples";
    std::list<CPoint> second = wire;
    EXPECT_EQ(path.Update(second), 12) << "all three samples stayed put once";
    // The start and the points at x = 4, 8 and 12.
    EXPECT_EQ(path.GetAnchorCount(), 4);
    EXPECT_TRUE(second.empty());

    path.RemoveLastAnchor();
    EXPECT_EQ(path.GetAnchorCount(), 3);
    EXPECT_EQ(path.GetLastPoint(), CPoint(8, 0));
    // More removals than there are anchors left: two take effect and the others must leave the
    // start alone.
    for (int i = 0; i < 5; ++i) path.RemoveLastAnchor();
    EXPECT_EQ(path.GetAnchorCount(), 1);
    EXPECT_EQ(path.GetPointCount(), 1) << "the start stays";

    std::list<CPoint> rest = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}};
    path.CommitAll(rest);
    EXPECT_EQ(path.GetAnchorCount(), 3) << "after four points and at the last";
    std::vector<CPoint> points;
    path.GetPoints(points);
    // The start and the five committed points.
    EXPECT_EQ(points.size(), 6u);
}

TEST(EdgeSearch, PathCostsEqualAPlainDijkstraOverTheEdgeMap)
{
    std::mt19937 random(3);
    for (int round = 0; round < 6; ++round) {
        const int w = 30 + int(random() % 20), h = 25 + int(random() % 20);
        Kernel::CMemoryBaseBitmap picture;
        ASSERT_TRUE(picture.Create(w, h, 8, 0, 0));
        // About three pixels in four follow a repeating ramp and the others are random, which
        // mixes regular edges with noise.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) *picture.GetBits(CPoint(x, y)) = BYTE(random() % 4 ? (x * 7 + y * 3) % 256 : random() % 256);
        CFibEdgeSearcher searcher(&picture);
        // The window has the picture's size but is centred on the seed, so a seed off the centre
        // has part of it clipped away. The reference search below is held to the same window, as a
        // path outside it could be cheaper.
        searcher.SetWindowSize({w, h});
        searcher.SetLevel(int(random() % 16));
        const CPoint seed(int(random() % w), int(random() % h));
        searcher.SetSeedPoint(seed);
        const CRect window = searcher.GetWindow();
        // The same edge map, searched with a binary heap.
        const std::unique_ptr<CEdger> edger = CEdger::CreateEdger(CEdger::kSobelModel, &picture, window);
        edger->Compute();
        const int ww = window.Width(), wh = window.Height();
        // Indices and edge map coordinates count from the window's top left corner, not from the
        // picture's. INT_MAX marks a cell not reached yet; no cost is ever added to it, because a
        // cell is expanded only after it was given a distance.
        std::vector<int> distance(std::size_t(ww * wh), INT_MAX);
        using Entry = std::pair<int, int>;
        std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
        const int start = (seed.y - window.top) * ww + (seed.x - window.left);
        distance[std::size_t(start)] = 0;
        open.push({0, start});
        while (!open.empty()) {
            const auto [d, u] = open.top();
            open.pop();
            // A cell is pushed again whenever its distance drops and its older entries stay in the
            // heap. An entry that no longer matches the distance is stale and is skipped.
            if (d != distance[std::size_t(u)]) continue;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int x = u % ww + dx, y = u / ww + dy;
                    if ((!dx && !dy) || x < 0 || y < 0 || x >= ww || y >= wh) continue;
                    // A step is charged for the pixel it enters, so the seed's own edge value does
                    // not count.
                    const int cost = d + CFibEdgeSearcher::StepCost(*edger->GetBitmap()->GetBits(CPoint(x, y)),
                                                                    searcher.GetLevel(), dx && dy);
                    if (cost < distance[std::size_t(y * ww + x)]) {
                        distance[std::size_t(y * ww + x)] = cost;
                        open.push({cost, y * ww + x});
                    }
                }
        }
        for (int n = 0; n < 20; ++n) {
            const CPoint target(window.left + int(random() % ww), window.top + int(random() % wh));
            std::vector<CPoint> path;
            // A target may be the seed itself: the path is then empty, the result 0, and the
            // checks below hold with cost 0.
            ASSERT_GE(searcher.FindPath(target, path), 0);
            int cost = 0;
            CPoint at = seed;
            for (const CPoint& p : path) {
                ASSERT_LE(std::max(std::abs(p.x - at.x), std::abs(p.y - at.y)), 1);
                cost += CFibEdgeSearcher::StepCost(*edger->GetBitmap()->GetBits(CPoint(p.x - window.left, p.y - window.top)),
                                                   searcher.GetLevel(), p.x != at.x && p.y != at.y);
                at = p;
            }
            EXPECT_EQ(at, target);
            // Costs are compared and not the points, since several paths can be equally cheap.
            EXPECT_EQ(cost, distance[std::size_t((target.y - window.top) * ww + target.x - window.left)])
                << "round " << round << " target " << target.x << ", " << target.y;
        }
    }
}

TEST(EdgeSearch, LevelsSeedsAndWindowEdgesBehaveAsTheirRulesSay)
{
    EXPECT_EQ(CFibEdgeSearcher::StepCost(239, 0, false), 66) << "level 0: under 240 is off the edge";
    EXPECT_EQ(CFibEdgeSearcher::StepCost(240, 0, false), 0);
    EXPECT_EQ(CFibEdgeSearcher::StepCost(255, 15, false), 0) << "level 15: a run of 255 is free";
    EXPECT_EQ(CFibEdgeSearcher::StepCost(0, 15, true), 18) << "diagonal: a quarter more";

    Kernel::CMemoryBaseBitmap picture;
    DrawDarkSquare(picture, 200, 180);
    CFibEdgeSearcher searcher(&picture);
    searcher.SetSeedPoint({2, 3});
    // 2 + 75 = 77 and 3 + 75 = 78. These limits are exclusive, so (76, 77) is the last pixel that
    // can be reached, as the refusals below show.
    EXPECT_EQ(searcher.GetWindow(), CRect(0, 0, 77, 78)) << "a corner seed's window is clipped and holds it";
    // The path starts with a leftover point, which shows that FindPath empties it even when there
    // is nothing to add.
    std::vector<CPoint> path{{1, 1}};
    EXPECT_EQ(searcher.FindPath({2, 3}, path), 0);
    EXPECT_TRUE(path.empty()) << "the path to the seed";
    EXPECT_EQ(searcher.FindPath({77, 10}, path), -1) << "the right edge line";
    EXPECT_EQ(searcher.FindPath({10, 78}, path), -1) << "the bottom edge line";
    EXPECT_GT(searcher.FindPath({76, 77}, path), 0);
    searcher.SetLevel(15);
    searcher.IncreaseLevel();
    EXPECT_EQ(searcher.GetLevel(), 15);
    searcher.SetLevel(0);
    searcher.DecreaseLevel();
    EXPECT_EQ(searcher.GetLevel(), 0);
    EXPECT_GT(searcher.FindPath({76, 77}, path), 0) << "a level change searches again from the seed";

    MagneticPath anchored({0, 0}, 4, 1);
    std::list<CPoint> shortWire = {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}};
    // With interval 4 at least six points are needed. Repeating the same five does not help,
    // though an unchanged wire of twelve is fixed at the second call in the test above.
    for (int i = 0; i < 3; ++i) {
        std::list<CPoint> copy = shortWire;
        EXPECT_EQ(anchored.Update(copy), 0) << "fewer than interval + 2 points";
    }
    EXPECT_EQ(anchored.GetPointCount(), 1);
}
