/*
 * Edits, searches, fills, rescales and archives label grids by working on runs of equal labels.
 * Readers find a run with RunAt or walk whole rows with ForEachRun and ForEachSegmentPair; these
 * give an empty row label 0 and rely on any other row having a run at 0. Writers mostly go through
 * SetRun, which leaves its row merged, while FloodFill and ReplaceLabel relabel runs in place and
 * merge afterwards. The two band and scale builders write into a separate trimap, so the rows they
 * read stay unchanged. Nothing here locks the rows, so an edit must not overlap other use of the
 * same trimap.
 */
#include "src/smartselect/Trimap.h"

#include "platform/afx/Archive.h"
#include "platform/common/Assert.h"
#include "platform/gdi/filters/ImportLib.h"
#include "src/smartselect/TrimapAllocator.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>

#include <algorithm>
#include <iterator>

IMPLEMENT_SERIAL(Trimap, CObject, VERSIONABLE_SCHEMA | Trimap::kSchema)

namespace {

using Row = Trimap::Row;

// The end of the run at it (the next start, or the width after the last run).
int RunEnd(const Row& row, Row::const_iterator it, int width)
{
    // The iterator must point at a run, not at the row's end.
    const auto next = std::next(it);
    return next == row.end() ? width : next->first;
}

// The run containing x of a non-empty row.
Row::const_iterator RunAt(const Row& row, int x) { return std::prev(row.upper_bound(x)); }

// Needs a of at least 0 and b above 0; 10 cells by 4 give 13 / 4 = 3.
int CeilDiv(int a, int b) { return (a + b - 1) / b; }

// Calls visit(start, end, label) for every run of the row; an empty row is one run of label 0.
template <class Visit>
void ForEachRun(const Row& row, int width, Visit visit)
{
    if (row.empty()) {
        if (width > 0) visit(0, width, 0);
        return;
    }
    for (auto it = row.begin(); it != row.end(); ++it) visit(it->first, RunEnd(row, it, width), it->second);
}

// Calls visit(start, end, labelA, labelB) for the segments of two rows walked together over
// [0, width), each row's label and next boundary kept separately.
template <class Visit>
void ForEachSegmentPair(const Row& a, int widthA, const Row& b, int widthB, int width, Visit visit)
{
    // With a = {0:1, 5:2}, b = {0:0, 3:1} and width 8, the visits are [0,3) with 1 and 0, [3,5)
    // with 1 and 1, [5,8) with 2 and 1.
    auto ia = a.begin();
    auto ib = b.begin();
    int labelA = 0, labelB = 0, x = 0;
    // Passes each start at or before the position and keeps the last label seen. The iterator is
    // then at the next boundary, and an empty row stays at the initial label 0.
    auto advance = [](const Row& row, Row::const_iterator& it, int& label, int at) {
        while (it != row.end() && it->first <= at) label = (it++)->second;
    };
    while (x < width) {
        advance(a, ia, labelA, x);
        advance(b, ib, labelB, x);
        const int endA = ia == a.end() ? widthA : ia->first;
        const int endB = ib == b.end() ? widthB : ib->first;
        const int end = std::min({endA, endB, width});
        if (end <= x) break; // a damaged row; nothing further can be walked
        visit(x, end, labelA, labelB);
        x = end;
    }
}

// Whether a boundary between the two labels is widened into an unknown band.
bool IsBandBoundary(int g, int b)
{
    // So 1 against 2 and 4 against 0 are widened, while 4 against 1 or 2 is not.
    return g != b && (g == TrimapUnknown || b == TrimapUnknown || (g != TrimapExcluded && b != TrimapExcluded));
}

} // namespace

Trimap::Trimap(int width, int height) { Resize(width, height); }

Trimap::Trimap(const Trimap& other) : CObject() { CopyFrom(other); }

void Trimap::Empty()
{
    m_rows.clear();
    m_width = m_height = 0;
}

void Trimap::Clear()
{
    for (Row& row : m_rows) row.clear();
}

void Trimap::Resize(int width, int height)
{
    // The vector's resize keeps the rows that survive, so their old runs have to go first. The
    // height must not be negative, since the cast below would turn it into a huge count.
    Clear();
    m_width = width;
    m_height = height;
    m_rows.resize(std::size_t(height));
}

void Trimap::CopyFrom(const Trimap& source)
{
    // Resize would empty the source before its rows were read.
    if (&source == this) return;
    Resize(source.m_width, source.m_height);
    if (m_rows.empty()) return;
    // Each task copies whole rows; the isolation keeps an enclosing parallel loop's tasks from
    // running inside this copy.
    tbb::this_task_arena::isolate([&] {
        // Each row is written by one task only, and the node pool the rows share has its own lock,
        // so no further locking is needed.
        tbb::parallel_for(tbb::blocked_range<std::size_t>(0, m_rows.size(), 1),
                          [&](const tbb::blocked_range<std::size_t>& rows) {
                              for (std::size_t y = rows.begin(); y != rows.end(); ++y) m_rows[y] = source.m_rows[y];
                          });
    });
}

std::size_t Trimap::GetMemorySize() const
{
    std::size_t size = 0;
    for (const Row& row : m_rows) size += 32 + 40 * row.size();
    return size;
}

int Trimap::GetLabel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return 0;
    const Row& row = m_rows[std::size_t(y)];
    return row.empty() ? 0 : RunAt(row, x)->second;
}

int Trimap::GetIndex(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return -1;
    const Row& row = m_rows[std::size_t(y)];
    if (row.empty()) return -1;
    const auto it = RunAt(row, x);
    // A run starting at 10 with value 21 gives pixel 13 the index 13 - 10 + 21 - 1 = 23.
    return it->second == 0 ? -1 : x - it->first + it->second - 1;
}

bool Trimap::NextRun(int* y, int* x, int* end, int* label) const
{
    // Moving to the next row also puts x back to 0, so the caller only ever has to set x to the
    // end it was given.
    for (; *y < m_height; ++*y, *x = 0) {
        const Row& row = m_rows[std::size_t(*y)];
        if (row.empty()) {
            // Once this run has been answered, the caller's x equals the width, so the row is not
            // answered twice.
            if (*x == 0 && m_width > 0) {
                *end = m_width;
                *label = 0;
                return true;
            }
            continue;
        }
        // Finds the first run starting at or after x. The end of the previous run is exactly such
        // a start; an x in the middle of a run skips that run.
        const auto it = row.lower_bound(*x);
        if (it == row.end()) continue;
        *x = it->first;
        *end = RunEnd(row, it, m_width);
        *label = it->second;
        return true;
    }
    return false;
}

bool Trimap::NextUnknownRun(int* y, int* x, int* end) const
{
    int label = 0;
    // Runs of other labels are stepped over with the same x = end move that callers make.
    while (NextRun(y, x, end, &label)) {
        if (label == TrimapUnknown) return true;
        *x = *end;
    }
    return false;
}

bool Trimap::PrevUnknownRun(int* y, int* start, int* end) const
{
    // With runs {0:0, 4:1, 9:0} and width 12, the calls answer [9,12), then [0,4). After that end
    // is 0, no run lies before it, and the walk goes on to the row above with end back at the
    // width.
    for (; *y >= 0; --*y, *end = m_width) {
        const Row& row = m_rows[std::size_t(*y)];
        if (row.empty()) {
            if (*end == m_width && m_width > 0) {
                *start = 0;
                return true;
            }
            continue;
        }
        // The last label-0 run ending at or before end.
        for (auto it = row.upper_bound(*end - 1); it != row.begin();) {
            --it;
            const int runEnd = RunEnd(row, it, m_width);
            // A run that reaches past end is passed over, not cut short.
            if (runEnd <= *end && it->second == TrimapUnknown) {
                *start = it->first;
                *end = runEnd;
                return true;
            }
        }
    }
    return false;
}

bool Trimap::FindFirst(int label, int* x, int* y) const
{
    for (int row = 0; row < m_height; ++row) {
        bool found = false;
        ForEachRun(m_rows[std::size_t(row)], m_width, [&](int s, int, int l) {
            // The walk cannot be stopped from inside, so the flag makes the rest of the row's runs
            // pass without replacing the first match.
            if (found || l != label) return;
            found = true;
            if (x) *x = s;
            if (y) *y = row;
        });
        if (found) return true;
    }
    return false;
}

bool Trimap::HasLabel(int label) const { return FindFirst(label, nullptr, nullptr); }

bool Trimap::FindLabelPair(const Trimap& other, int a, int b, int* x, int* y) const
{
    const int rows = std::min(m_height, other.m_height);
    const int width = std::min(m_width, other.m_width);
    for (int row = 0; row < rows; ++row) {
        bool found = false;
        // The walk visits segments from left to right, so the first match in the row has the
        // smallest x both trimaps share.
        ForEachSegmentPair(m_rows[std::size_t(row)], m_width, other.m_rows[std::size_t(row)], other.m_width, width,
                           [&](int s, int, int la, int lb) {
                               if (found || la != a || lb != b) return;
                               found = true;
                               if (x && y) {
                                   *x = s;
                                   *y = row;
                               }
                           });
        if (found) return true;
    }
    return false;
}

void Trimap::BuildOutline(std::vector<CPoint>* rowEdges, std::vector<CPoint>* columnEdges) const
{
    for (int y = 0; y < m_height; ++y)
        ForEachRun(m_rows[std::size_t(y)], m_width, [&](int s, int e, int label) {
            if (label != TrimapForeground) return;
            // A run of one pixel adds the same point twice, so the list always holds a start and
            // an end for each run.
            rowEdges->push_back({s, y});
            rowEdges->push_back({e - 1, y});
        });
    std::vector<CPoint> columns;
    auto everyPixelOf = [&](int y) {
        ForEachRun(m_rows[std::size_t(y)], m_width, [&](int s, int e, int label) {
            if (label == TrimapForeground)
                for (int x = s; x < e; ++x) columns.push_back({x, y});
        });
    };
    // Foreground in the top row starts a column run and foreground in the bottom row ends one,
    // with no neighbouring row to show it. In a trimap of one row both calls add the same pixels,
    // which gives each column run its two ends.
    everyPixelOf(0);
    everyPixelOf(m_height - 1);
    for (int k = 0; k + 1 < m_height; ++k)
        ForEachSegmentPair(m_rows[std::size_t(k)], m_width, m_rows[std::size_t(k + 1)], m_width, m_width,
                           [&](int s, int e, int upper, int lower) {
                               const bool inUpper = upper == TrimapForeground, inLower = lower == TrimapForeground;
                               if (inUpper == inLower) return;
                               // Of the two rows, the one inside the region gets the point.
                               // Foreground in rows 2 to 4 gives row 2 at k = 1 and row 4 at k =
                               // 4.
                               for (int x = s; x < e; ++x) columns.push_back({x, inUpper ? k : k + 1});
                           });
    // The points were gathered row by row. Sorting by column and then row puts the first and last
    // pixel of each column run next to each other.
    std::sort(columns.begin(), columns.end(),
              [](const CPoint& p, const CPoint& q) { return p.x != q.x ? p.x < q.x : p.y < q.y; });
    columnEdges->insert(columnEdges->end(), columns.begin(), columns.end());
}

// Writes out the implied label 0 of an empty row as a run at 0, so that RunAt has a run to find
// and callers have one to relabel.
Trimap::Row& Trimap::EditableRow(int y)
{
    Row& row = m_rows[std::size_t(y)];
    if (row.empty()) row.emplace(0, 0);
    return row;
}

void Trimap::MergeRow(int y)
{
    Row& row = m_rows[std::size_t(y)];
    if (row.empty()) return;
    auto previous = row.begin();
    for (auto it = std::next(previous); it != row.end();) {
        // The earlier run stays as the one compared against after an erase, so a chain of equal
        // runs shrinks to its first: {0:1, 3:1, 6:1, 8:2} becomes {0:1, 8:2}.
        if (it->second == previous->second) {
            it = row.erase(it);
        } else {
            previous = it++;
        }
    }
}

void Trimap::MergeRows(int top, int bottom)
{
    for (int y = std::max(top, 0); y < std::min(bottom, m_height); ++y) MergeRow(y);
}

void Trimap::SetRun(int x, int y, int length, int label)
{
    // Example at width 10: on {0:0, 4:1, 8:0}, setting [2,6) to 2 adds a run at 2, erases the one
    // at 4 while remembering its label 1, and adds 6:1 for the rest. The row ends as {0:0, 2:2,
    // 6:1, 8:0}.
    Row& row = m_rows[std::size_t(y)];
    const int end = x + length;
    if (row.empty()) {
        // The row already reads as 0 everywhere, so it can stay without runs.
        if (label == 0) return;
        row.emplace(0, 0);
    }
    auto it = row.upper_bound(x);
    --it;
    // Holds the label in force just before the span's end. It is read before the run is
    // overwritten and updated for each run erased below.
    int old = it->second;
    // The span already has the label throughout, so the row stays untouched.
    if (old == label && RunEnd(row, it, m_width) >= end) return;
    if (it->first == x)
        it->second = label;
    else
        it = row.emplace_hint(std::next(it), x, label);
    auto next = std::next(it);
    while (next != row.end() && next->first < end) {
        old = next->second;
        next = row.erase(next);
    }
    // A run of the same label beginning right at the end is a continuation of the span, so its
    // start goes.
    if (next != row.end() && next->first == end && next->second == label) {
        row.erase(next);
    } else if (old != label && end < m_width && (next == row.end() || next->first != end)) {
        // The pixels after the span keep the label they had.
        row.emplace_hint(next, end, old);
    }
    // Joins the span to a run of the same label on its left, which the steps above do not look at.
    MergeRow(y);
}

void Trimap::SetOutside(const CRect& r, int label)
{
    for (int y = 0; y < m_height; ++y) {
        if (y < r.top || y >= r.bottom) {
            // SetRun needs a length of at least 1, hence the tests before each call.
            if (m_width > 0) SetRun(0, y, m_width, label);
            continue;
        }
        if (r.left > 0) SetRun(0, y, r.left, label);
        if (r.right < m_width) SetRun(r.right, y, m_width - r.right, label);
    }
}

bool Trimap::ReplaceLabel(int from, int to)
{
    bool changed = false;
    if (from == to) return false;
    for (int y = 0; y < m_height; ++y) {
        Row& row = m_rows[std::size_t(y)];
        if (row.empty()) {
            // An empty row holds nothing but label 0, so it matches only when that label is
            // replaced, and then needs a real run to carry the new one.
            if (from != 0 || m_width == 0) continue;
            row.emplace(0, to);
            changed = true;
            continue;
        }
        bool rowChanged = false;
        for (auto& run : row)
            if (run.second == from) {
                run.second = to;
                rowChanged = true;
            }
        if (rowChanged) {
            // The new label may equal a neighbour's: replacing 2 by 0 in {0:0, 3:2, 6:0} leaves
            // {0:0}.
            MergeRow(y);
            changed = true;
        }
    }
    return changed;
}

void Trimap::CopyLabels(const Trimap& source, int label, int newLabel, const CRect* sourceRect, CPoint offset)
{
    // With equal sizes and no shift or rectangle, runs can be copied without clipping.
    if (!sourceRect && offset.x == 0 && offset.y == 0 && source.m_width == m_width && source.m_height == m_height) {
        for (int y = 0; y < m_height; ++y) {
            const Row& from = source.m_rows[std::size_t(y)];
            if (from.empty()) {
                // An empty source row is label 0 throughout. It matches only that label, and then
                // the whole target row is replaced; for a new label of 0 it is simply left empty.
                if (label != 0) continue;
                Row& to = m_rows[std::size_t(y)];
                to.clear();
                if (newLabel != 0 && m_width > 0) to.emplace(0, newLabel);
                continue;
            }
            for (auto it = from.begin(); it != from.end(); ++it)
                if (it->second == label) SetRun(it->first, y, RunEnd(from, it, m_width) - it->first, newLabel);
        }
        return;
    }
    CRect r(0, 0, source.m_width, source.m_height);
    if (sourceRect) r &= *sourceRect;
    // The rectangle is clipped to this trimap in target coordinates and then moved back, so the
    // loop below works in source coordinates. A source 100 wide moved by -20 into a target 50 wide
    // goes from [0,100) to [-20,80), [0,50) and finally [20,70).
    r.OffsetRect(offset.x, offset.y);
    r &= CRect(0, 0, m_width, m_height);
    r.OffsetRect(-offset.x, -offset.y);
    if (r.IsRectEmpty()) return;
    for (int y = r.top; y < r.bottom; ++y)
        ForEachRun(source.m_rows[std::size_t(y)], source.m_width, [&](int s, int e, int l) {
            if (l != label) return;
            s = std::max<int>(s, r.left);
            e = std::min<int>(e, r.right);
            if (s < e) SetRun(s + offset.x, y + offset.y, e - s, newLabel);
        });
}

void Trimap::CopyLabel(const Trimap& source, int label, const CRect* sourceRect)
{
    CopyLabels(source, label, label, sourceRect, CPoint(0, 0));
}

void Trimap::FloodFill(int x, int y, int newLabel, CRect* bounds, TrimapPointSet* boundary)
{
    const int old = GetLabel(x, y);
    CRect box(x, y, x + 1, y + 1);
    // If the labels were equal, filled runs would still look unfilled and neighbours could queue
    // each other without end. Nothing is relabelled, the bounds come back empty and the boundary
    // gets no points.
    if (newLabel == old) {
        if (bounds) *bounds = CRect();
        return;
    }
    TrimapPointSet work{CPoint(x, y)};
    // Runs of a row overlapping [s, e): those of the old label are more work, others boundary.
    auto lookAt = [&](int row, int s, int e) {
        if (row < 0 || row >= m_height) return;
        // The first run looked at may begin left of s, and its start is what gets recorded. The
        // sets therefore hold one point for a run however many filled runs touch it.
        const Row& runs = EditableRow(row);
        for (auto it = RunAt(runs, s); it != runs.end() && it->first < e; ++it) {
            if (it->second == old)
                work.insert({it->first, row});
            else if (boundary)
                boundary->insert({it->first, row});
        }
    };
    while (!work.empty()) {
        const CPoint p = *work.begin();
        work.erase(work.begin());
        Row& row = EditableRow(p.y);
        // The point may lie inside a run, as the caller's starting point can, so the run
        // containing it is looked up.
        const auto it = row.upper_bound(p.x);
        const auto run = std::prev(it);
        if (run->second != old) continue;
        // Only the label changes; run starts stay where they are until the merge at the end.
        run->second = newLabel;
        const int s = run->first, e = RunEnd(row, run, m_width);
        box |= CRect(s, p.y, e, p.y + 1);
        // In a merged row both side neighbours have another label, so these two looks serve the
        // boundary.
        if (run != row.begin()) lookAt(p.y, std::prev(run)->first, std::prev(run)->first + 1);
        if (it != row.end()) lookAt(p.y, it->first, it->first + 1);
        // The span is not widened by a pixel on either side, so regions that meet only at a corner
        // do not connect.
        lookAt(p.y - 1, s, e);
        lookAt(p.y + 1, s, e);
    }
    // Filled runs may now equal their neighbours in the row. The extra row on each side takes in
    // the rows that were only looked at, and MergeRows clamps the range to the trimap.
    MergeRows(box.top - 1, box.bottom + 1);
    if (bounds) *bounds = box;
}

void Trimap::FillAndAbsorb(int x, int y, int newLabel, int maxDiagonal, CRect* bounds)
{
    TrimapPointSet boundary;
    CRect box;
    // The boundary is gathered from this first fill alone, so a region that touches only an
    // absorbed neighbour is not considered. If the starting pixel already has the new label, the
    // boundary is empty and nothing is absorbed.
    FloodFill(x, y, newLabel, &box, &boundary);
    for (const CPoint& p : boundary) {
        // Read afresh for each point, because one region can touch the fill through several runs
        // and may have been settled by an earlier one.
        const int f = GetLabel(p.x, p.y);
        if (f == newLabel || f == TrimapExcluded) continue;
        CRect region;
        // The extent is known only after a fill, so the region first takes the temporary mark and
        // then gets its final label by a second fill from the same point.
        FloodFill(p.x, p.y, TrimapVisited, &region, nullptr);
        const std::int64_t w = region.Width(), h = region.Height();
        // Squares are compared in 64 bits, which avoids a root and overflow. A 3 by 4 region gives
        // 25: absorbed for a limit of 6 (36), excluded for a limit of 5 (25).
        if (w * w + h * h < std::int64_t(maxDiagonal) * maxDiagonal) {
            FloodFill(p.x, p.y, newLabel, nullptr, nullptr);
            // Only absorbed regions enlarge the reported bounds; those marked excluded do not.
            box |= region;
        } else {
            FloodFill(p.x, p.y, TrimapExcluded, nullptr, nullptr);
        }
    }
    if (bounds) *bounds = box;
}

void Trimap::Downscale(int factor, Trimap* out) const
{
    // The output must be a different trimap, since Resize empties its rows before this one's are
    // read.
    out->Resize(CeilDiv(m_width, factor), CeilDiv(m_height, factor));
    // Later passes write over earlier ones, so this order is the priority. A cell that no pass
    // writes stays 0 from the Resize.
    for (const int pass : {TrimapExcluded, TrimapUnknown, TrimapBackground, TrimapForeground})
        for (int y = 0; y < m_height; ++y)
            ForEachRun(m_rows[std::size_t(y)], m_width, [&](int x0, int x1, int label) {
                if (label != pass) return;
                // The excluded label keeps only cells it covers whole; the others any cell they touch.
                const int s = pass == TrimapExcluded ? CeilDiv(x0, factor) : x0 / factor;
                // At factor 4 the run [3,9) touches cells 0 to 2 but covers only cell 1 whole: the
                // excluded label gets [1,2), the others get [0,3).
                const int e = pass == TrimapExcluded ? x1 / factor : CeilDiv(x1, factor);
                if (s < e) out->SetRun(s, y / factor, e - s, label);
            });
}

Trimap* Trimap::Upscale(int factor, int width, int height, TrimapAllocator* allocator) const
{
    // The rows must arrive empty, because emplace_hint neither replaces nor removes a run that is
    // already there.
    Trimap* out = allocator->Acquire(width, height);
    for (int i = 0; i < m_height; ++i)
        for (const auto& [s, v] : m_rows[std::size_t(i)]) {
            // Starts ascend, so the runs after the first one past the width are outside too. The
            // 64-bit product keeps the test from overflowing.
            if (std::int64_t(factor) * s >= width) break;
            for (int y = factor * i; y < std::min(factor * i + factor, height); ++y)
                out->m_rows[std::size_t(y)].emplace_hint(out->m_rows[std::size_t(y)].end(), factor * s, v);
        }
    return out;
}

Trimap* Trimap::MakeUnknownBand(int radius, TrimapAllocator* allocator) const
{
    // Without an allocator the result comes from new and the caller has to delete it.
    Trimap* band = allocator ? allocator->Clone(*this) : new Trimap(*this);
    for (int y = 0; y < m_height; ++y) {
        // Boundaries are read from this trimap while the bands go into the copy, so a new band
        // neither creates further boundaries nor disturbs the iterators.
        const Row& row = m_rows[std::size_t(y)];
        for (auto it = row.begin(); it != row.end() && std::next(it) != row.end(); ++it) {
            const int g = it->second, b = std::next(it)->second, h = std::next(it)->first;
            if (IsBandBoundary(g, b)) {
                // A boundary at 10 with radius 3 gives [7,13), cut at the row's ends.
                const int s = std::max(h - radius, 0), e = std::min(h + radius, m_width);
                band->SetRun(s, y, e - s, TrimapUnknown);
            }
        }
    }
    if (m_height < 2) return band;
    // The second pass reads the rows as the first left them, so the bands made along rows are
    // widened up and down too. Reading from a fixed copy keeps a band just written from being
    // widened again at the next k.
    Trimap* snapshot = allocator ? allocator->Clone(*band) : new Trimap(*band);
    for (int k = 0; k + 1 < m_height; ++k)
        ForEachSegmentPair(snapshot->m_rows[std::size_t(k)], m_width, snapshot->m_rows[std::size_t(k + 1)], m_width,
                           m_width, [&](int s, int e, int upper, int lower) {
                               if (!IsBandBoundary(upper, lower)) return;
                               // For rows 9 and 10 (k = 9) and radius 3 this covers rows 7 to 12,
                               // three on each side of the boundary.
                               for (int y = std::max(k + 1 - radius, 0); y <= std::min(k + radius, m_height - 1); ++y)
                                   band->SetRun(s, y, e - s, TrimapUnknown);
                           });
    if (allocator)
        allocator->Release(snapshot);
    else
        delete snapshot;
    return band;
}

void Trimap::Serialize(CArchive& ar)
{
    if (ar.IsLoading()) {
        Load(ar);
        return;
    }
    if (std::int64_t(m_rows.size()) != m_height) OCAssertFailed("Verify failed", "Tavrin", "Trimap", 1163);
    // Load reads the same sequence: schema, width, height, then for each row a 64-bit run count
    // and that many pairs of start and label.
    ar << LONG(kSchema) << LONG(m_width) << LONG(m_height);
    for (const Row& row : m_rows) {
        ar << ULONGLONG(row.size());
        for (const auto& [x, label] : row) ar << LONG(x) << LONG(label);
    }
}

void Trimap::Load(CArchive& ar)
{
    LONG schema = 0, width = 0, height = 0;
    ar >> schema >> width >> height;
    // Sizes past what the codecs open are refused; every run read must start inside the row,
    // the first at 0, so that every run walk finds the row's start.
    const auto refuse = [] { throw CArchiveException(CArchiveException::badIndex); };
    // The product is taken in 64 bits so that two large sides cannot wrap round to a small number.
    if (width < 0 || height < 0 || width > OndixIMG::ImportLib::kMaxSide || height > OndixIMG::ImportLib::kMaxSide ||
        std::int64_t(width) * height > OndixIMG::ImportLib::kMaxPixels)
        refuse();
    ar.EnsureAvailable(ULONGLONG(height), sizeof(ULONGLONG));
    // The old content goes only after the header has passed. A refusal in the loop below leaves
    // the trimap with the new size and only the runs read so far.
    Empty();
    m_width = width;
    m_height = height;
    m_rows.resize(std::size_t(height));
    for (Row& row : m_rows) {
        ULONGLONG count = 0;
        ar >> count;
        // Each run has its own start inside the row, so a row 5 wide can hold no more than 5 runs,
        // and one of width 0 none.
        if (count > ULONGLONG(width)) refuse();
        ar.EnsureAvailable(count, 2 * sizeof(LONG));
        for (ULONGLONG i = 0; i < count; ++i) {
            LONG x = 0, label = 0;
            ar >> x >> label;
            // Only the first run has a fixed place; later ones may come in any order, since the
            // map sorts them.
            if (x < 0 || x >= width || (i == 0 && x != 0)) refuse();
            row.emplace(x, label); // a repeated start keeps its first label
        }
    }
}
