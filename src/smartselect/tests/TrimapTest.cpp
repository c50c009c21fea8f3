// Trimaps: run edits keep rows canonical and match a pixel grid; the derived trimaps (downscale,
// unknown band), flood fills and the allocator behave as segmentation relies on; the archive
// round-trips and refuses what would break the row invariants.
#include "platform/afx/ArchiveRecord.h"
#include "platform/win/Debug.h"
#include "src/smartselect/Trimap.h"
#include "src/smartselect/TrimapAllocator.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// A trimap from rows of digits, one label a character.
Trimap FromRows(const std::vector<std::string>& rows)
{
    // The first row sets the width, and at() throws on an empty list. Later rows must be at least
    // as long, since they are indexed unchecked.
    Trimap t(int(rows.at(0).size()), int(rows.size()));
    // Each pixel goes in as a run of length 1, so the rows come out canonical only if SetRun joins
    // equal neighbours.
    for (int y = 0; y < t.GetHeight(); ++y)
        for (int x = 0; x < t.GetWidth(); ++x) t.SetRun(x, y, 1, rows[std::size_t(y)][std::size_t(x)] - '0');
    return t;
}

// The inverse of FromRows for labels 0 to 9, so that a failed comparison prints the trimaps as
// digits.
std::vector<std::string> Rows(const Trimap& t)
{
    std::vector<std::string> rows;
    for (int y = 0; y < t.GetHeight(); ++y) {
        std::string row;
        for (int x = 0; x < t.GetWidth(); ++x) row += char('0' + t.GetLabel(x, y));
        rows.push_back(row);
    }
    return rows;
}

// Whether every row is canonical: empty, or starting at 0 with no two neighbours alike.
bool IsCanonical(const Trimap& t)
{
    // A row maps each run's start to its label, and a run lasts until the next start or the row's
    // end. An empty row reads as label 0 throughout.
    for (int y = 0; y < t.GetHeight(); ++y) {
        const Trimap::Row& row = t.GetRow(y);
        if (row.empty()) continue;
        if (row.begin()->first != 0) return false;
        for (auto it = std::next(row.begin()); it != row.end(); ++it)
            if (it->second == std::prev(it)->second) return false;
    }
    return true;
}

// Takes a non-const trimap because the same Serialize both stores and loads.
std::vector<BYTE> Stored(Trimap& t)
{
    return ArchiveRecord::Stored([&](CArchive& ar) { t.Serialize(ar); });
}

bool Reads(const std::vector<BYTE>& bytes, Trimap& into)
{
    return ArchiveRecord::ReadsOrRefuses(bytes, [&](CArchive& ar) { into.Serialize(ar); });
}

// Archive bytes of a trimap: width, height and each row's (x, label) pairs.
std::vector<BYTE> Archive(int width, int height, const std::vector<std::vector<std::pair<int, int>>>& rows)
{
    // Writes the fields by hand instead of storing a Trimap, so that a test can produce rows which
    // run edits would never leave behind. The height is written as given and need not match the
    // number of rows.
    return ArchiveRecord::Stored([&](CArchive& ar) {
        ar << LONG(10) << LONG(width) << LONG(height);
        for (const auto& row : rows) {
            ar << ULONGLONG(row.size());
            for (auto [x, label] : row) ar << LONG(x) << LONG(label);
        }
    });
}

} // namespace

TEST(Trimap, RunEditsGiveCanonicalRows)
{
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> before; // runs of a 30-pixel row
        int x, length, label;
        std::vector<std::pair<int, int>> after;
    };
    // In the first case label 6 covers pixels 5 to 14: the start at 10 disappears and label 8
    // resumes at 15. In the third, pixels 6 to 9 become 8 and merge with the run at 10, whose
    // start goes. In the last, the empty row gains an explicit 0 run, because a row that is not
    // empty must start at 0.
    const Case cases[] = {
        {"a span inside three runs", {{0, 7}, {10, 8}, {20, 9}}, 5, 10, 6, {{0, 7}, {5, 6}, {15, 8}, {20, 9}}},
        {"the label already there", {{0, 7}, {10, 8}}, 2, 5, 7, {{0, 7}, {10, 8}}},
        {"a run's tail joins the next", {{0, 7}, {10, 8}}, 6, 4, 8, {{0, 7}, {6, 8}}},
        {"a span ending on a run of another label", {{0, 7}, {10, 8}}, 5, 5, 6, {{0, 7}, {5, 6}, {10, 8}}},
        {"label 0 on an empty row", {}, 3, 4, 0, {}},
        {"a span to the row's end", {}, 25, 5, 1, {{0, 0}, {25, 1}}},
    };
    for (const Case& c : cases) {
        Trimap t(30, 1);
        for (std::size_t i = 0; i < c.before.size(); ++i) {
            // A run ends where the next one starts, the last at the row's width of 30. Starts 0,
            // 10 and 20 thus give three runs of 10 pixels.
            const int end = i + 1 < c.before.size() ? c.before[i + 1].first : 30;
            t.SetRun(c.before[i].first, 0, end - c.before[i].first, c.before[i].second);
        }
        t.SetRun(c.x, 0, c.length, c.label);
        // Copied into plain pairs so that the whole row can be compared with the expected list,
        // which also catches superfluous starts that GetLabel would not show.
        const std::vector<std::pair<int, int>> runs(t.GetRow(0).begin(), t.GetRow(0).end());
        EXPECT_EQ(runs, c.after) << c.what;
    }
}

TEST(Trimap, RandomEditsAgreeWithAPixelGrid)
{
    // The fixed seed makes the edits the same on each run, so a reported step number can be
    // reproduced.
    std::mt19937 random(7);
    const int w = 23, h = 9;
    Trimap t(w, h);
    std::vector<int> grid(w * h, 0);
    for (int step = 0; step < 3000; ++step) {
        const int y = int(random() % h), x = int(random() % w);
        const int label = int(random() % 4);
        if (step % 5 == 4) {
            // A flood fill from a pixel, against a 4-connected fill of the grid.
            const int old = grid[y * w + x];
            t.FloodFill(x, y, label, nullptr, nullptr);
            // Without this the loop below would never end: filled pixels would still equal the old
            // label and be pushed again and again. It also skips this step's comparison.
            if (old == label) continue;
            std::vector<int> stack{y * w + x};
            grid[y * w + x] = label;
            while (!stack.empty()) {
                const int p = stack.back();
                stack.pop_back();
                const int px = p % w, py = p / w;
                for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const int qx = px + dx, qy = py + dy;
                    if (qx < 0 || qy < 0 || qx >= w || qy >= h || grid[qy * w + qx] != old) continue;
                    // Labelled before it is pushed, so that no pixel enters the stack twice.
                    grid[qy * w + qx] = label;
                    stack.push_back(qy * w + qx);
                }
            }
        } else {
            // Between 1 and w - x, so the run stays inside the row: from x = 20 in a width of 23
            // it is 1 to 3 pixels long.
            const int length = 1 + int(random() % (w - x));
            t.SetRun(x, y, length, label);
            for (int i = x; i < x + length; ++i) grid[y * w + i] = label;
        }
        // Assertions that stop the test, since each later step builds on this state and would only
        // repeat the first mismatch.
        ASSERT_TRUE(IsCanonical(t)) << "step " << step;
        for (int py = 0; py < h; ++py)
            for (int px = 0; px < w; ++px) ASSERT_EQ(t.GetLabel(px, py), grid[py * w + px]) << "step " << step;
    }
}

TEST(Trimap, DownscaleKeepsTheStrongestLabelOfEachBlock)
{
    struct Case {
        std::vector<std::string> source, expected;
    };
    // Labels 1 and 2 win over 0, and 0 wins over 4, which survives only in a block full of it. No
    // case sets 1 against 2. Odd sides round up: the width of 3 in "021" gives two blocks, the
    // second made of the last column alone, hence "21".
    const Case cases[] = {
        {{"4441"}, {"41"}},
        {{"22", "00"}, {"2"}},
        {{"44", "00"}, {"0"}},
        {{"44", "44"}, {"4"}},
        {{"021", "000"}, {"21"}},
        {{"00000", "00110", "22222"}, {"010", "222"}},
    };
    for (const Case& c : cases) {
        Trimap out;
        FromRows(c.source).Downscale(2, &out);
        EXPECT_EQ(Rows(out), c.expected) << c.source[0];
    }
}

TEST(Trimap, TheUnknownBandWidensEveryBoundaryButExcludedAgainstKnown)
{
    struct Case {
        const char* what;
        std::vector<std::string> source, expected;
    };
    // With a band of 1, the pixel on each side of a boundary turns 0: in "11112222" these are
    // pixels 3 and 4, giving "11100222". Only a boundary between 1 and 4 is left as it was, in
    // rows and columns alike.
    const Case cases[] = {
        {"1|4 stays sharp", {"11114444"}, {"11114444"}},
        {"1|2 widens", {"11112222"}, {"11100222"}},
        {"0|4 widens", {"00004444"}, {"00000444"}},
        {"1|0 widens", {"11110000"}, {"11100000"}},
        {"vertically", {"111", "111", "222", "222"}, {"111", "000", "000", "222"}},
        {"1 over 4 stays sharp", {"111", "444"}, {"111", "444"}},
    };
    // Outlives the loop, so a later case can be given a trimap that an earlier one released, and
    // labels left in it would show.
    TrimapAllocator allocator;
    for (const Case& c : cases) {
        // Without an allocator the caller owns the result and deletes it; the one made from the
        // allocator below goes back through Release instead.
        std::unique_ptr<Trimap> band(FromRows(c.source).MakeUnknownBand(1, nullptr));
        EXPECT_EQ(Rows(*band), c.expected) << c.what;
        Trimap* pooled = FromRows(c.source).MakeUnknownBand(1, &allocator);
        EXPECT_EQ(Rows(*pooled), c.expected) << c.what << " (from the allocator)";
        allocator.Release(pooled);
    }
}

TEST(Trimap, FloodFillsConnectByEdgesOnlyAndAbsorbSmallNeighbours)
{
    Trimap corners = FromRows({"1100", "1100", "0011", "0011"});
    CRect bounds;
    corners.FloodFill(0, 0, 3, &bounds, nullptr);
    EXPECT_EQ(Rows(corners), (std::vector<std::string>{"3300", "3300", "0011", "0011"})) << "corner contact connects nothing";
    // Right and bottom are exclusive: the filled pixels 0 and 1 give an edge of 2.
    EXPECT_EQ(CRect(bounds), CRect(0, 0, 2, 2));
    corners.FloodFill(0, 0, 3, &bounds, nullptr);
    EXPECT_TRUE(CRect(bounds).IsRectEmpty()) << "filling with the label it has";

    // The 2 region is small enough to absorb, the excluded run stays, and the large 0 region
    // touching the fill is marked excluded.
    Trimap regions = FromRows({"11200000", "11200000", "11144000", "00000000"});
    // The 2 region has 2 pixels, within the limit of 3, and becomes 3 like the fill. The 0 region
    // has 21 and turns into 4.
    regions.FillAndAbsorb(0, 0, 3, 3, &bounds);
    EXPECT_EQ(Rows(regions), (std::vector<std::string>{"33344444", "33344444", "33344444", "44444444"}));
    Trimap small = FromRows({"1120", "1111"});
    small.FillAndAbsorb(0, 0, 3, 4, &bounds);
    EXPECT_EQ(Rows(small), (std::vector<std::string>{"3333", "3333"})) << "both neighbours absorbed";
    EXPECT_EQ(CRect(bounds), CRect(0, 0, 4, 2));
}

TEST(Trimap, RunWalksVisitTheUnknownRunsInBothDirections)
{
    Trimap t = FromRows({"0110", "1111", "0000"});
    std::vector<std::string> forward, backward;
    int y = 0, x = 0, end = 0;
    while (t.NextUnknownRun(&y, &x, &end)) {
        forward.push_back(std::to_string(y) + ":" + std::to_string(x) + "-" + std::to_string(end));
        // Resumes behind the run just found, as the end is exclusive. The call moves on to later
        // rows by itself and updates y.
        x = end;
    }
    int start = 0;
    // The backward walk starts behind the last pixel of the last row, and each run's start then
    // becomes the next search's end.
    y = t.GetHeight() - 1;
    end = t.GetWidth();
    while (t.PrevUnknownRun(&y, &start, &end)) {
        backward.push_back(std::to_string(y) + ":" + std::to_string(start) + "-" + std::to_string(end));
        end = start;
    }
    EXPECT_EQ(forward, (std::vector<std::string>{"0:0-1", "0:3-4", "2:0-4"}));
    EXPECT_EQ(backward, (std::vector<std::string>{"2:0-4", "0:3-4", "0:0-1"}));
    int fx = -1, fy = -1;
    // Looks for a pixel labelled 1 in the first trimap and 2 in the second; only column 1 of row 1
    // has both.
    EXPECT_TRUE(FromRows({"000", "012"}).FindLabelPair(FromRows({"222", "022"}), 1, 2, &fx, &fy));
    EXPECT_EQ(CPoint(fx, fy), CPoint(1, 1));
}

TEST(TrimapAllocator, AReleasedTrimapOfTheSameHeightIsReusedEmpty)
{
    TrimapAllocator allocator;
    Trimap* first = allocator.Acquire(10, 4);
    first->SetRun(0, 0, 5, 1);
    allocator.Release(first);
    Trimap* again = allocator.Acquire(7, 4);
    EXPECT_EQ(again, first);
    // Only the height has to match for reuse: the trimap was 10 wide and takes on the new width of
    // 7, with its old run gone.
    EXPECT_EQ(again->GetWidth(), 7);
    EXPECT_FALSE(again->HasLabel(1));
    EXPECT_EQ(allocator.GetHits(), 1);
    Trimap* other = allocator.Acquire(7, 5);
    EXPECT_NE(other, first);
    EXPECT_EQ(allocator.GetHits(), 1);
    allocator.Release(again);
    allocator.Release(other);
}

TEST(TrimapAllocator, ItsHitRateGoesToAnAttachedDebuggerOnly)
{
    // Under a debugger the hit rate is meant to be written, so the check for silence would not
    // apply.
    if (IsDebuggerPresent()) GTEST_SKIP() << "run under a debugger";
    std::string written;
    SetDebugOutputSink([&written](std::string_view text) { written += text; });
    {
        // The inner scope destroys the allocator while the sink is still set, so that anything
        // written on destruction is caught.
        TrimapAllocator allocator;
        allocator.Release(allocator.Acquire(10, 4));
    }
    // The sink holds a reference to the local string, so it must be removed before the test
    // returns.
    SetDebugOutputSink(nullptr);
    EXPECT_EQ(written, "") << "nothing on the program's error output at every exit";
}

TEST(TrimapArchive, RoundTripsAndRefusesRowsThatBreakTheInvariants)
{
    Trimap t = FromRows({"0120", "4444", "0000"});
    const std::vector<BYTE> stored = Stored(t);
    Trimap read;
    ASSERT_TRUE(Reads(stored, read));
    EXPECT_EQ(read, t);
    EXPECT_EQ(Stored(read), stored) << "byte for byte";
    EXPECT_FALSE(Reads(std::vector<BYTE>(stored.begin(), stored.end() - 1), read)) << "a cut archive";

    struct Case {
        const char* what;
        int width, height;
        std::vector<std::vector<std::pair<int, int>>> rows;
    };
    // The row with more runs than pixels repeats the start 1, which alone would be accepted, as
    // the last check shows; it is the count of 3 in a width of 2 that is refused. A start equal to
    // the width is already too far: in a width of 4 the last valid one is 3.
    const Case refused[] = {
        {"negative width", -1, 1, {{}}},
        {"negative height", 4, -1, {}},
        {"a side past the codecs' limit", 1 << 18, 1, {{{0, 1}}}},
        {"more runs than pixels", 2, 1, {{{0, 1}, {1, 2}, {1, 3}}}},
        {"a run starting past the width", 4, 1, {{{0, 1}, {4, 2}}}},
        {"a negative run start", 4, 1, {{{0, 1}, {-1, 2}}}},
        {"a row not starting at 0", 4, 1, {{{1, 2}}}},
    };
    for (const Case& c : refused) {
        Trimap into;
        EXPECT_FALSE(Reads(Archive(c.width, c.height, c.rows), into)) << c.what;
    }
    Trimap repeated;
    // Starts 0, 2 and 2 again: the second label for 2 is dropped, so pixels 2 and 3 read as 2, not
    // 3.
    ASSERT_TRUE(Reads(Archive(4, 1, {{{0, 1}, {2, 2}, {2, 3}}}), repeated));
    EXPECT_EQ(repeated.GetLabel(3, 0), 2) << "a repeated start keeps its first label";
}

TEST(Trimap, OutlineListsTheFirstAndLastPixelOfEveryRowAndColumnRun)
{
    const std::vector<std::string> rows{"0110", "0100", "1100"};
    std::vector<CPoint> rowEdges, columnEdges;
    FromRows(rows).BuildOutline(&rowEdges, &columnEdges);
    // Each run gives two points, so a single pixel is listed twice, as (1, 1) is here. Row edges
    // are ordered by row, column edges by column: column 1 is set from row 0 to 2 and gives (1, 0)
    // and (1, 2).
    EXPECT_EQ(rowEdges, (std::vector<CPoint>{{1, 0}, {2, 0}, {1, 1}, {1, 1}, {0, 2}, {1, 2}}));
    EXPECT_EQ(columnEdges, (std::vector<CPoint>{{0, 2}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 0}}));
}
