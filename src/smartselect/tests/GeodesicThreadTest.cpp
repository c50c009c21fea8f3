// Distance maps of the Smart Selection Brush: the run grid they are kept in, the working scale,
// the zone, and the worker's edge-aware distances and its end.
#include "src/smartselect/GeodesicThread.h"
#include "src/smartselect/tests/PostedMessages.h"
#include "src/smartselect/tests/TestPictures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// A grid over one run [2, 5) of row 1 and [7, 9) of row 1 (10 by 3), the rest known.
DistanceMap TwoRunGrid()
{
    Trimap t(10, 3);
    t.SetRun(0, 0, 10, TrimapForeground);
    t.SetRun(0, 1, 2, TrimapForeground);
    t.SetRun(5, 1, 2, TrimapBackground);
    t.SetRun(9, 1, 1, TrimapForeground);
    t.SetRun(0, 2, 10, TrimapForeground);
    return DistanceMap(t, -1.0f);
}

} // namespace

// Outside its runs a grid answers the default and keeps every stored value.
TEST(RunGrid, AnswersTheDefaultAndWritesNothingOutsideItsRuns)
{
    DistanceMap grid = TwoRunGrid();
    for (int x : {2, 3, 4, 7, 8}) grid.Set(x, 1, float(x));
    struct Case {
        int x, y;
        float expected;
    };
    const Case cases[] = {{2, 1, 2}, {4, 1, 4}, {8, 1, 8}, // inside
                          {1, 1, -1}, {5, 1, -1},          // left of the first run, at start + length
                          {6, 1, -1}, {9, 1, -1},          // between runs, after the last
                          {3, 0, -1},                      // a row of known cells
                          {-1, 1, -1}, {10, 1, -1}, {3, -1, -1}, {3, 3, -1}};
    for (const Case& c : cases) {
        grid.Set(c.x, c.y, 100.0f); // no run there, or the value is put back below
        if (c.expected >= 0) grid.Set(c.x, c.y, c.expected);
        EXPECT_EQ(grid.Get(c.x, c.y), c.expected) << c.x << "," << c.y;
    }
    for (int x : {2, 3, 4, 7, 8}) EXPECT_EQ(grid.Get(x, 1), float(x)) << "writes elsewhere left it alone";
}

// The distance worker's maps and the matting's nearest-sample grids share the factor.
TEST(DistanceGridFactor, IsOneUpToAMillionPixelsThenTwoThenFour)
{
    const std::pair<std::int64_t, int> cases[] = {
        {1000000, 1}, {1000001, 2}, {10000000, 2}, {10000001, 4}};
    for (const auto& [pixels, factor] : cases) EXPECT_EQ(DistanceGridFactor(pixels), factor) << pixels;
}

// The zone's limits are strict: a cell exactly a fifth of the diagonal from the selection is
// still in it (30 by 40: the fifth is 10, its quarter 2.5).
TEST(GeodesicThread, TheZoneEndsStrictlyBeyondAFifthOfTheDiagonal)
{
    const Trimap all(30, 40);
    DistanceMap selected(all, 0.0f), unselected(all, 0.0f);
    selected.Set(1, 0, 10.0f);
    selected.Set(2, 0, 10.001f);
    unselected.Set(3, 0, 2.5f);
    unselected.Set(4, 0, 2.501f);
    const Trimap zone = GeodesicThread::MakeZone(selected, unselected);
    EXPECT_EQ(zone.GetLabel(0, 0), TrimapUnknown);
    EXPECT_EQ(zone.GetLabel(1, 0), TrimapUnknown);
    EXPECT_EQ(zone.GetLabel(2, 0), TrimapBackground);
    EXPECT_EQ(zone.GetLabel(3, 0), TrimapUnknown);
    EXPECT_EQ(zone.GetLabel(4, 0), TrimapForeground);
    EXPECT_EQ(zone.GetLabel(5, 0), TrimapUnknown);
}

// Selected left half of a red and blue picture: a step over the colour edge costs little, a
// step inside the flat blue costs thousands, and cells far from the edge stay unmeasured.
TEST(GeodesicThread, DistancesFollowTheColourEdgeAndTheWorkerPostsItsEndOnce)
{
    const auto picture = TestPictures::Bands(60, 40, {TestPictures::kRed, TestPictures::kBlue});
    const Trimap seed = TestPictures::LeftHalfSelected(60, 40);
    PostedMessages window;
    GeodesicThread worker(picture, seed, &window);
    ASSERT_TRUE(worker.Start());
    worker.WaitUntilFinished(OCWorkerThread::INFINITE);
    ASSERT_TRUE(worker.IsDone());
    EXPECT_EQ(window.messages, std::vector<UINT>{GeodesicThread::kDoneMessage});
    std::unique_ptr<DistanceMap> selected, unselected;
    ASSERT_TRUE(worker.TakeMaps(&selected, &unselected));
    EXPECT_EQ(selected->Get(10, 20), 0.0f) << "a seed cell";
    const float edge = selected->Get(30, 20), flat = selected->Get(40, 20);
    EXPECT_LT(edge, 100.0f);
    EXPECT_GT(flat - edge, 10000.0f);
    EXPECT_EQ(selected->Get(55, 20), std::numeric_limits<float>::infinity()) << "outside the zone";
    EXPECT_LT(unselected->Get(29, 20), 100.0f);
    EXPECT_FALSE(worker.TakeMaps(&selected, &unselected)) << "handed over once";
}

// An aborted worker still posts its end, and its maps are refused.
TEST(GeodesicThread, AnAbortedWorkerPostsItsEndAndGivesNoMaps)
{
    const auto picture = TestPictures::Bands(400, 300, {TestPictures::kRed, TestPictures::kBlue});
    Trimap seed(400, 300);
    seed.SetRun(10, 10, 5, TrimapForeground);
    PostedMessages window;
    GeodesicThread worker(picture, seed, &window);
    ASSERT_TRUE(worker.Start());
    worker.Abort();
    worker.WaitUntilFinished(OCWorkerThread::INFINITE);
    EXPECT_TRUE(worker.IsDone());
    EXPECT_EQ(window.messages, std::vector<UINT>{GeodesicThread::kDoneMessage});
    std::unique_ptr<DistanceMap> selected, unselected;
    EXPECT_FALSE(worker.TakeMaps(&selected, &unselected));
    EXPECT_EQ(selected, nullptr);
}
