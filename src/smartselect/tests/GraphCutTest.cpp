// Graph cut: the two-tree max flow agrees with a plain augmenting-path flow and leaves a minimum
// cut; the pyramid's level rule and the likelihood table hold; a stroke on a two-colour picture
// labels its half up to the colour edge, and degenerate pictures give finite weights.
#include "src/smartselect/GraphCut.h"
#include "src/smartselect/tests/TestPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <random>
#include <vector>

namespace {

using TestPictures::Blank;

// Capacities of a small graph: node 0 the source, 1 the sink, 2.. the inner nodes.
using Capacities = std::vector<std::vector<double>>;

// The reference flow: it looks for a path with spare capacity from node 0 to node 1, breadth
// first, pushes as much through it as its narrowest edge takes, and repeats until no path is left.
// The matrix is passed by value because it is used up as the residual graph, while the caller
// still needs the capacities for the cut.
double EdmondsKarp(Capacities residual)
{
    const std::size_t n = residual.size();
    double flow = 0;
    for (;;) {
        std::vector<int> from(n, -1);
        // Here -1 means not visited. Giving the source itself as its parent keeps the search from
        // entering it again.
        from[0] = 0;
        std::deque<std::size_t> queue{0};
        while (!queue.empty() && from[1] < 0) {
            const std::size_t u = queue.front();
            queue.pop_front();
            for (std::size_t v = 0; v < n; ++v)
                if (from[v] < 0 && residual[u][v] > 0) {
                    from[v] = int(u);
                    queue.push_back(v);
                }
        }
        if (from[1] < 0) return flow;
        double amount = std::numeric_limits<double>::max();
        // Follows the parents back from the sink to the source to find the smallest capacity left
        // on the path.
        for (std::size_t v = 1; v != 0; v = std::size_t(from[v])) amount = std::min(amount, residual[std::size_t(from[v])][v]);
        for (std::size_t v = 1; v != 0; v = std::size_t(from[v])) {
            residual[std::size_t(from[v])][v] -= amount;
            // What is pushed forward can be taken back by a later path: 5 pushed over an edge with
            // 8 forward and 2 back leaves 3 and 7. Without this the first paths chosen could block
            // the maximum.
            residual[v][std::size_t(from[v])] += amount;
        }
        flow += amount;
    }
}

// Histogram of the picture's pixels under a label of the trimap.
std::vector<int> Histogram(const Kernel::CBaseBitmap& picture, const Trimap& t, int label, int* total)
{
    std::vector<int> bins(GraphCut::kBins, 0);
    *total = 0;
    // The trimap's size drives the loop, so the picture must be at least as large. The total
    // equals the sum of the bins.
    for (int y = 0; y < t.GetHeight(); ++y)
        for (int x = 0; x < t.GetWidth(); ++x)
            if (t.GetLabel(x, y) == label) {
                ++bins[std::size_t(GraphCut::ColourBin(picture.GetBits(CPoint(x, y)), picture.GetLayout()))];
                ++*total;
            }
    return bins;
}

// Runs a segmentation of a stroke (label 1) against known background (label 2).
Trimap Segment(GraphCut& cut, const Kernel::CBaseBitmap& picture, const Trimap& strokes, float tolerance = 0.5f)
{
    int totalA = 0, totalB = 0;
    const std::vector<int> a = Histogram(picture, strokes, TrimapForeground, &totalA);
    const std::vector<int> b = Histogram(picture, strokes, TrimapBackground, &totalB);
    Trimap out(strokes.GetWidth(), strokes.GetHeight());
    // The rectangle is the whole picture, and the fixed 0.5f is the same in each call made through
    // this helper; only the tolerance varies.
    cut.Segment(strokes, TrimapForeground, a.data(), totalA, TrimapBackground, b.data(), totalB,
                CRect(0, 0, strokes.GetWidth(), strokes.GetHeight()), 0.5f, tolerance, &out);
    return out;
}

} // namespace

TEST(MaxFlowGraph, EqualsAPlainAugmentingPathFlowAndLeavesAMinimumCut)
{
    std::mt19937 random(11);
    for (int round = 0; round < 200; ++round) {
        const int inner = 2 + int(random() % 25);
        // Inner node i of the graph is row and column i + 2 of the matrix, after the source and
        // the sink.
        const std::size_t n = std::size_t(inner) + 2;
        Capacities capacity(n, std::vector<double>(n, 0));
        auto neighbours = std::vector<std::vector<int>>(std::size_t(inner));
        for (int i = 0; i < inner; ++i)
            for (int j = i + 1; j < inner; ++j) {
                // Keeps about a third of the pairs and gives no node more than eight neighbours.
                if (random() % 3 || neighbours[std::size_t(i)].size() >= 8 || neighbours[std::size_t(j)].size() >= 8) continue;
                // Each pair is entered on both sides, so every arc has one in the opposite
                // direction, even where a capacity comes out as 0.
                neighbours[std::size_t(i)].push_back(j);
                neighbours[std::size_t(j)].push_back(i);
                capacity[std::size_t(i) + 2][std::size_t(j) + 2] = double(random() % 50);
                capacity[std::size_t(j) + 2][std::size_t(i) + 2] = double(random() % 50);
            }
        MaxFlowGraph graph;
        graph.Reserve(inner);
        for (int i = 0; i < inner; ++i) {
            graph.BeginNode();
            // Nodes are begun in index order, but an arc may name a node that has not been begun
            // yet. All of them are in place before Finish, which comes ahead of MaxFlow.
            for (int j : neighbours[std::size_t(i)]) graph.AddArc(j, float(capacity[std::size_t(i) + 2][std::size_t(j) + 2]));
            // Around half of the terminal links are absent. All capacities are small whole
            // numbers, exact in float and double, so the sums compare without rounding.
            capacity[0][std::size_t(i) + 2] = random() % 2 ? double(random() % 60) : 0;
            capacity[std::size_t(i) + 2][1] = random() % 2 ? double(random() % 60) : 0;
            graph.SetTerminals(float(capacity[0][std::size_t(i) + 2]), float(capacity[std::size_t(i) + 2][1]));
        }
        graph.Finish();
        const double flow = graph.MaxFlow();
        ASSERT_DOUBLE_EQ(flow, EdmondsKarp(capacity)) << "round " << round;
        // The source side's outgoing capacity is the flow: the cut is a minimum one.
        auto side = [&](std::size_t v) { return v == 0 || (v >= 2 && graph.IsSourceSide(std::int64_t(v) - 2)); };
        double cut = 0;
        for (std::size_t u = 0; u < n; ++u)
            for (std::size_t v = 0; v < n; ++v)
                if (side(u) && !side(v)) cut += capacity[u][v];
        ASSERT_DOUBLE_EQ(cut, flow) << "round " << round;
    }
}

TEST(GraphCut, LevelsFollowTheAreaAndTheLikelihoodsArePairedProbabilities)
{
    EXPECT_EQ(GraphCut::LevelsFor(80000), 1);
    EXPECT_EQ(GraphCut::LevelsFor(80001), 2);
    // 320004 pixels are 80001 after one halving of both sides, still one over the limit, so a
    // third level follows.
    EXPECT_EQ(GraphCut::LevelsFor(4 * 80000 + 4), 3);
    GraphCut cut;
    ASSERT_TRUE(cut.SetImage(Blank(401, 201, 24, Kernel::ColourOrder::BGR)));
    // 401 * 201 = 80601 pixels, just over the limit for one level.
    ASSERT_EQ(cut.GetLevelCount(), 2);
    EXPECT_EQ(cut.GetLevel(1)->GetSize(), CSize(201, 101)) << "halved, rounded up";
    // By its area of 100000 pixels this picture would get two levels; its width holds it at one.
    ASSERT_TRUE(cut.SetImage(Blank(2, 50000, 8, Kernel::ColourOrder::Grey)));
    EXPECT_EQ(cut.GetLevelCount(), 1) << "no level narrower than 3 pixels";
    EXPECT_FALSE(cut.SetImage(Blank(8, 8, 32, Kernel::ColourOrder::CMYK))) << "CMYK is converted by the caller";

    // Swapping the two counts must give the complementary probability, so equal counts give a
    // half. The pairs include both ends of the range 0 to 3999.
    for (auto [i, j] : {std::pair{0, 0}, {0, 3999}, {17, 2500}, {3999, 1}, {1234, 1234}}) {
        EXPECT_NEAR(GraphCut::Likelihood(i, j) + GraphCut::Likelihood(j, i), 1.0f, 1e-6f) << i << ", " << j;
    }
    EXPECT_GT(GraphCut::Likelihood(3000, 10), 0.5f);
}

TEST(GraphCut, AStrokeOnTheRedHalfLabelsTheRedHalfUpToTheEdge)
{
    const int side = 400;
    const auto picture = TestPictures::Bands(side, side, {TestPictures::kRed, TestPictures::kBlue});
    GraphCut cut;
    ASSERT_TRUE(cut.SetImage(picture));
    // 160000 pixels lie between the limits for one and three levels, so the cut runs through a
    // coarse level as well as the full size.
    ASSERT_EQ(cut.GetLevelCount(), 2);
    Trimap strokes(side, side);
    strokes.SetRun(30, 200, 120, TrimapForeground);
    strokes.SetRun(250, 100, 120, TrimapBackground);
    strokes.SetRun(300, 300, 1, TrimapForeground); // known, though blue
    const Trimap out = Segment(cut, *picture, strokes);
    int wrong = 0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // Columns 199 to 201, next to the colour edge, are left out of the count.
            if (std::abs(x - side / 2) <= 1) continue;
            const bool red = x < side / 2;
            if ((out.GetLabel(x, y) == TrimapForeground) != red) ++wrong;
        }
    EXPECT_EQ(out.GetLabel(300, 300), TrimapForeground) << "a pixel known as a stays a";
    // The pixel (300, 300) is foreground on the blue side and so counts as wrong itself, which
    // leaves no room for any other error.
    EXPECT_LE(wrong, 1) << "only the known blue pixel lies off its side";
}

TEST(GraphCut, FlatAndThinPicturesGiveFiniteWeightsAndARun)
{
    struct Case {
        const char* what;
        int width, height, bits, order;
    };
    const Case cases[] = {
        {"flat grey", 60, 40, 8, Kernel::ColourOrder::Grey},
        {"flat colour, 16 bits", 30, 30, 48, Kernel::ColourOrder::BGR},
        {"two pixels wide", 2, 5000, 24, Kernel::ColourOrder::BGR},
    };
    for (const Case& c : cases) {
        const auto picture = Blank(c.width, c.height, c.bits, c.order);
        // In a flat picture neighbouring pixels do not differ at all. The weights have to stay
        // finite without any contrast to measure.
        picture->Clear(0xFF808080);
        GraphCut cut;
        ASSERT_TRUE(cut.SetImage(picture)) << c.what;
        EXPECT_TRUE(std::isfinite(cut.EdgeWeight(0, 0))) << c.what;
        EXPECT_TRUE(std::isfinite(cut.EdgeWeight(0, 1))) << c.what;
        Trimap strokes(c.width, c.height);
        // Both marks have the same colour and so fall into the same bin, one pixel each: the
        // colour models favour neither side.
        strokes.SetRun(0, c.height / 2, 1, TrimapForeground);
        strokes.SetRun(c.width - 1, 0, 1, TrimapBackground);
        const Trimap out = Segment(cut, *picture, strokes, 0.0f);
        EXPECT_EQ(out.GetLabel(0, c.height / 2), TrimapForeground) << c.what;
        // Asks only that the mark on the other side is not taken as foreground, not which other
        // label it gets.
        EXPECT_NE(out.GetLabel(c.width - 1, 0), TrimapForeground) << c.what;
    }
}

// Colour models the caller got wrong never reach outside the likelihood table: an empty side
// (total 0), a negative count and counts above the total still give a cut that keeps the
// stroke, on an 8-bit colour, a 16-bit colour and a grey picture.
TEST(GraphCut, EmptyNegativeAndOverfullColourModelsCutWithoutReadingOutsideTheTable)
{
    struct Picture {
        const char* what;
        int bits, order;
    };
    const Picture pictures[] = {{"8-bit colour", 24, Kernel::ColourOrder::BGR},
                                {"16-bit colour", 48, Kernel::ColourOrder::BGR},
                                {"grey", 8, Kernel::ColourOrder::Grey}};
    struct Model {
        const char* what;
        int count, total;
    };
    const Model models[] = {{"empty", 0, 0}, {"negative", -5000, 100}, {"overfull", 1000000, 10}};
    for (const Picture& p : pictures)
        for (const Model& m : models) {
            const auto picture = Blank(60, 40, p.bits, p.order);
            picture->Clear(0xFF808080);
            GraphCut cut;
            ASSERT_TRUE(cut.SetImage(picture)) << p.what;
            Trimap strokes(60, 40);
            strokes.SetRun(10, 20, 20, TrimapForeground);
            int total = 0;
            const std::vector<int> a = Histogram(*picture, strokes, TrimapForeground, &total);
            // Every bin gets the count, so the bins need not add up to the total: -5000 of 100 is
            // a share of -50, and 1000000 of 10 is 100000. The strokes hold no background at all;
            // this side exists only as the model.
            const std::vector<int> b(GraphCut::kBins, m.count);
            Trimap out(60, 40);
            cut.Segment(strokes, TrimapForeground, a.data(), total, TrimapBackground, b.data(), m.total,
                        CRect(0, 0, 60, 40), 0.5f, 0.5f, &out);
            // Column 15 lies in the stroke, which covers columns 10 to 29 of row 20.
            EXPECT_EQ(out.GetLabel(15, 20), TrimapForeground) << p.what << ", " << m.what;
        }
}
