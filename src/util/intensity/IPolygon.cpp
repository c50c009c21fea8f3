/*
 * Turns polygon outlines into mask pixels: RasterisePolygons transforms the points to sub-pixels,
 * gathers the non-horizontal edges in m_edges, and Scan walks them from the bottom row up. For
 * each sub-scanline CollectSpans turns the edge crossings into spans; when a pixel row is
 * complete, ComposeRow weighs its spans and WritePixels stores the result. Edges, span rows,
 * cursors and extents are members that a fill overwrites, so one object serves one fill at a time.
 * Stored values replace what the mask held, and pixels that no span touches keep their old value.
 */
#include "src/util/intensity/IPolygon.h"

#include "platform/common/Assert.h"
#include "platform/kernel/BaseBitmap.h"
#include "platform/win/Debug.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

namespace {
constexpr int kFractionBits = 10;
// One column in fixed point is 1024, so an x of 2560 means column 2.5; shifting right by
// kFractionBits gives column 2 and rounds down for negative x too.
constexpr std::int64_t kOne = std::int64_t(1) << kFractionBits;
// Room reserved once per rasteriser; fills that need more grow the buffers.
constexpr size_t kReservedPoints = 32000;
constexpr size_t kReservedSpans = 1000;
// The constructor makes this many span rows and m_cursors has as many entries, so a larger factor
// needs both to grow.
constexpr int kMaxOversampling = 16;

// The number identifies the failed check in the report. The tests search the text for 117 and 125,
// so keep these values when code moves.
void ReportIntensity(int line)
{
    if (OCAssertFailed("Verify failed", "VirUV", "intensity", line)) DebugBreakIfAttached();
}

bool IsValidFactor(int s)
{
    return s == 1 || s == 2 || s == 4 || s == 8 || s == 16;
}
} // namespace

CIPolygon::CIPolygon()
    : m_spanRows(kMaxOversampling)
{
    m_edges.reserve(kReservedPoints);
    m_active.reserve(kReservedPoints);
    m_pointBuffer.reserve(kReservedPoints);
    // A span takes two entries, its start and its end.
    for (SpanRow& row : m_spanRows) row.reserve(2 * kReservedSpans);
}

int CIPolygon::SetFillRule(int rule)
{
    return std::exchange(m_fillRule, rule);
}

bool CIPolygon::SetCoverage(bool on)
{
    return std::exchange(m_coverage, on);
}

void CIPolygon::RasterisePolygons(const CMaskPixels* target, const CPoint* points, const int* counts, int polygons,
                                  const O2DLtBase& transform, int oversampling)
{
    if (!target || !target->bits) {
        ReportIntensity(117);
        return;
    }
    if (target->bitsPerPixel != 8 && target->bitsPerPixel != 16) {
        ReportIntensity(125);
        return;
    }
    // Unlike the checks above, a factor outside the accepted set or a mask without area ends the
    // call silently.
    if (!IsValidFactor(oversampling) || target->width <= 0 || target->height <= 0) return;
    // Copies the description only: the pixels stay with the caller and must remain valid until the
    // call returns.
    m_target = *target;
    m_oversampling = oversampling;
    m_lastSubScanline = std::int64_t(oversampling) * target->height - 1;
    m_subWidth = std::int64_t(oversampling) * target->width;
    m_edges.clear();

    // The extra scale takes mask pixels to sub-pixels. With a transform of 1/8 and a factor of 8
    // the two cancel, and the points are already sub-pixel positions.
    O2DLtBase toSubPixels = transform;
    toSubPixels += O2DLtScale(oversampling);
    const CPoint* polygonPoints = points;
    for (int i = 0; i < polygons; ++i) {
        const int count = counts[i];
        if (count <= 0) continue;
        m_pointBuffer.assign(polygonPoints, polygonPoints + count);
        polygonPoints += count;
        for (CPoint& p : m_pointBuffer) toSubPixels.ApplyTo(p);
        const bool flat = std::all_of(m_pointBuffer.begin(), m_pointBuffer.end(),
                                      [&](CPoint p) { return p.y == m_pointBuffer.front().y; });
        // A flat outline has no edge that Scan could follow, so it is drawn at once. Scan runs
        // after all polygons are read and overwrites such a line wherever it writes the same
        // pixels.
        if (flat)
            DrawFlatPolygon(m_pointBuffer);
        else
            AddPolygonEdges(m_pointBuffer);
    }
    if (m_edges.empty()) return;
    // Scan starts at the front edge's bottom row and takes edges in with a single forward index,
    // which works only with the largest bottom first.
    std::sort(m_edges.begin(), m_edges.end(), [](const Edge& a, const Edge& b) { return a.bottom > b.bottom; });
    Scan();
}

void CIPolygon::RasterisePolygons(Kernel::CBaseBitmap* bitmap, const CPoint* points, const int* counts, int polygons,
                                  const O2DLtBase& transform, int oversampling)
{
    if (!bitmap || !bitmap->HasPixels()) {
        RasterisePolygons(static_cast<const CMaskPixels*>(nullptr), points, counts, polygons, transform, oversampling);
        return;
    }
    const CMaskPixels target{bitmap->GetBits(), bitmap->GetBytesPerScanline(), bitmap->Width(), bitmap->Height(),
                             bitmap->GetBitsPerPixel()};
    RasterisePolygons(&target, points, counts, polygons, transform, oversampling);
}

// Each edge runs from the previous vertex to vertex i. Where the outline goes on through a
// vertex in the same vertical direction, the incoming edge stops one row short so that the
// vertex's row is counted once.
void CIPolygon::AddPolygonEdges(const std::vector<CPoint>& polygon)
{
    const size_t n = polygon.size();
    for (size_t i = 0; i < n; ++i) {
        const CPoint from = polygon[i == 0 ? n - 1 : i - 1];
        const CPoint to = polygon[i];
        // A horizontal edge crosses no row; the edges that meet its two ends already bound the
        // span there.
        if (from.y == to.y) continue;
        std::int64_t nextY = to.y;
        // Looks past vertices on the same row to find where the outline really goes next. For rows
        // 0, 5, 5, 9 the edge from 0 to 5 gets 9, so it stops at row 4 and the edge from 5 to 9
        // alone counts row 5.
        for (size_t k = 1; k <= n && nextY == to.y; ++k) nextY = polygon[(i + k) % n].y;
        AddEdge(from, to, nextY);
    }
}

// Stores an edge by its bottom row, the x there and the number of rows it spans. From (0,0) to
// (10,4) with nextY 8 the slope is 10 * 1024 / 4 = 2560; the end moves up to row 3 and x from
// 10240 to 7680, which leaves 4 rows. The caller must skip horizontal edges, since the slope
// divides by the height.
void CIPolygon::AddEdge(CPoint from, CPoint to, std::int64_t nextY)
{
    const std::int64_t x0 = from.x, y0 = from.y;
    std::int64_t x1 = to.x * kOne, y1 = to.y;
    const std::int64_t slope = (std::int64_t(to.x - x0) * kOne) / (y1 - y0);
    if (y0 < y1 && y1 < nextY) {
        y1 -= 1;
        x1 -= slope;
    } else if (y0 > y1 && y1 > nextY) {
        y1 += 1;
        x1 += slope;
    }
    std::int64_t bottom = std::max(y0, y1);
    std::int64_t top = std::min(y0, y1);
    std::int64_t xBottom = y1 >= y0 ? x1 : x0 * kOne;
    if (bottom < 0 || top > m_lastSubScanline) return;
    // Rows below the mask are cut off here, and x moves along the slope to the last row so that
    // the edge keeps its line. Rows above the mask only shorten the row count, because stepping
    // starts at the bottom.
    if (bottom > m_lastSubScanline) {
        xBottom -= slope * (bottom - m_lastSubScanline);
        bottom = m_lastSubScanline;
    }
    top = std::max<std::int64_t>(top, 0);
    m_edges.push_back({bottom, bottom - top + 1, std::int64_t(to.y) - y0, xBottom, slope});
}

// A polygon whose points all lie on one sub-scanline becomes one span on that row.
void CIPolygon::DrawFlatPolygon(const std::vector<CPoint>& polygon)
{
    const std::int64_t y = polygon.front().y;
    if (y < 0 || y > m_lastSubScanline) return;
    const auto [lo, hi] = std::minmax_element(polygon.begin(), polygon.end(),
                                              [](CPoint a, CPoint b) { return a.x < b.x; });
    const std::int64_t start = std::max<std::int64_t>(lo->x, 0);
    const std::int64_t end = std::min<std::int64_t>(hi->x, m_subWidth - 1);
    if (start > end) return;
    for (int r = 0; r < m_oversampling; ++r) m_spanRows[size_t(r)].clear();
    // Which span row holds the line does not matter, as CellCoverage only sums them. With a factor
    // of 8 a line across a whole pixel covers 8 of 64 sub-pixels and gives 8 * 255 / 64 = 31 in an
    // 8-bit mask.
    m_spanRows[0] = {start, end};
    m_extentStart = start;
    m_extentEnd = end;
    ComposeRow(y / m_oversampling, true);
}

// Steps from the lowest edge row up to the highest, keeping in m_active the indices of the edges
// that cross the current sub-scanline, sorted by x. It uses up the rows and x of m_edges, so the
// edges must be built anew for another fill.
void CIPolygon::Scan()
{
    m_active.clear();
    std::int64_t top = std::numeric_limits<std::int64_t>::max();
    for (const Edge& e : m_edges) top = std::min(top, e.bottom - e.rows + 1);
    for (int r = 0; r < m_oversampling; ++r) m_spanRows[size_t(r)].clear();
    m_spanRowsUsed = 0;
    m_extentStart = std::numeric_limits<std::int64_t>::max();
    m_extentEnd = std::numeric_limits<std::int64_t>::min();
    size_t nextEdge = 0;
    for (std::int64_t v = m_edges.front().bottom; v >= top; --v) {
        // Finished edges must leave before spans are collected, or they would add a crossing above
        // their top row.
        std::erase_if(m_active, [&](std::uint32_t i) { return m_edges[i].rows <= 0; });
        for (; nextEdge < m_edges.size() && m_edges[nextEdge].bottom >= v; ++nextEdge)
            m_active.push_back(std::uint32_t(nextEdge));
        // Insertion sort: the order changes little from one sub-scanline to the next.
        for (size_t i = 1; i < m_active.size(); ++i) {
            const std::uint32_t moving = m_active[i];
            size_t j = i;
            for (; j > 0 && m_edges[m_active[j - 1]].x > m_edges[moving].x; --j) m_active[j] = m_active[j - 1];
            m_active[j] = moving;
        }
        CollectSpans(m_spanRows[size_t(m_spanRowsUsed++)]);
        // A multiple of the factor is the topmost sub-scanline of its pixel row, so the row is
        // complete. The highest row of the shape also ends a group, even a partly filled one; span
        // rows it did not use are cleared because they still hold spans of the pixel row below.
        if (v % m_oversampling == 0 || v == top) {
            for (int r = m_spanRowsUsed; r < m_oversampling; ++r) m_spanRows[size_t(r)].clear();
            ComposeRow(v / m_oversampling, m_coverage);
            m_spanRowsUsed = 0;
            m_extentStart = std::numeric_limits<std::int64_t>::max();
            m_extentEnd = std::numeric_limits<std::int64_t>::min();
        }
        for (std::uint32_t i : m_active) {
            m_edges[i].rows -= 1;
            // The slope is the change of x per row downwards, so a step up subtracts it.
            m_edges[i].x -= m_edges[i].slope;
        }
    }
}

// Needs m_active sorted by x. If four crossings have directions down, down, up, up, the winding
// runs 1, 2, 1, 0 and the non-zero rule gives one span from the first to the fourth; even-odd
// pairs them into two spans.
void CIPolygon::CollectSpans(SpanRow& row)
{
    row.clear();
    const auto xOf = [&](size_t k) { return m_edges[m_active[k]].x >> kFractionBits; };
    if (m_fillRule == NonZero) {
        int winding = 0;
        std::int64_t start = 0;
        for (size_t k = 0; k < m_active.size(); ++k) {
            const int before = winding;
            winding += m_edges[m_active[k]].direction > 0 ? 1 : -1;
            if (before == 0) start = xOf(k);
            else if (winding == 0) row.insert(row.end(), {start, xOf(k)});
        }
    } else {
        for (size_t k = 0; k + 1 < m_active.size(); k += 2) row.insert(row.end(), {xOf(k), xOf(k + 1)});
    }
    if (row.empty()) return;
    m_extentStart = std::min(m_extentStart, row.front());
    m_extentEnd = std::max(m_extentEnd, row.back());
}

// Moves each row's cursor to its first span that ends at or after column g; rows hold their
// spans in order, so the cursors only move forward along one pixel row.
void CIPolygon::AdvanceCursors(std::int64_t g)
{
    for (int r = 0; r < m_oversampling; ++r) {
        const SpanRow& row = m_spanRows[size_t(r)];
        size_t& k = m_cursors[size_t(r)];
        while (k < row.size() && row[k + 1] < g) k += 2;
    }
}

// Sub-pixels of the cell starting at column g that the span rows cover (cursors at g).
int CIPolygon::CellCoverage(std::int64_t g) const
{
    const std::int64_t cellEnd = g + m_oversampling - 1;
    int total = 0;
    for (int r = 0; r < m_oversampling; ++r) {
        const SpanRow& row = m_spanRows[size_t(r)];
        std::int64_t covered = 0;
        for (size_t k = m_cursors[size_t(r)]; k < row.size() && row[k] <= cellEnd; k += 2)
            covered += std::max<std::int64_t>(0, std::min(row[k + 1], cellEnd) - std::max(row[k], g) + 1);
        // Inclusive spans may share a column: 0..3 and 3..7 add up to 9 in a cell of 8, so a row's
        // share is capped at the cell width.
        total += int(std::min<std::int64_t>(covered, m_oversampling));
    }
    return total;
}

// Walks one pixel row cell by cell, where a cell is one pixel of s × s sub-pixels, and jumps over
// full runs and gaps. The cursors restart at 0 for each pixel row and must be advanced to g before
// CellCoverage or nearest reads them.
void CIPolygon::ComposeRow(std::int64_t pixelRow, bool coverage)
{
    if (pixelRow < 0 || pixelRow >= m_target.height || m_extentStart > m_extentEnd) return;
    const std::int64_t s = m_oversampling;
    const int cell = m_oversampling * m_oversampling;
    const unsigned full = m_target.bitsPerPixel == 16 ? 65535u : 255u;
    const std::int64_t end = std::min(m_extentEnd, m_subWidth - 1);
    std::int64_t g = std::max<std::int64_t>(m_extentStart, 0);
    // Rounds down to a cell boundary: with a factor of 8 a first column of 19 starts the walk at
    // 16.
    g -= g % s;
    std::fill(m_cursors.begin(), m_cursors.end(), 0);
    while (g <= end) {
        AdvanceCursors(g);
        const int c = CellCoverage(g);
        // The nearest span end (for a full run) or start (for an empty stretch) at or after g.
        const auto nearest = [&](size_t offset) {
            std::int64_t j = std::numeric_limits<std::int64_t>::max();
            for (int r = 0; r < m_oversampling; ++r) {
                const SpanRow& row = m_spanRows[size_t(r)];
                if (const size_t k = m_cursors[size_t(r)]; k < row.size()) j = std::min(j, row[k + offset]);
            }
            return j;
        };
        if (c >= cell) {
            std::int64_t j = nearest(1);
            j = std::min(j, m_subWidth - 2);
            // The run reaches only to the nearest span end, since up to there every row is known
            // to be covered. At least one pixel is taken, so the loop moves on even when that end
            // lies inside the cell.
            const std::int64_t run = std::max<std::int64_t>(1, (j - g + 1) / s);
            WritePixels(pixelRow, g / s, run, full);
            g += run * s;
        } else if (c > 0) {
            // A cell with 32 of 64 sub-pixels covered gets 32 * 255 / 64 = 127, as the division
            // drops the fraction.
            WritePixels(pixelRow, g / s, 1, coverage ? unsigned(std::int64_t(c) * full / cell) : full);
            g += s;
        } else {
            // No span touches the cell, so each row's span at its cursor starts past it.
            const std::int64_t j = nearest(0);
            if (j == std::numeric_limits<std::int64_t>::max()) break;
            // Land on the cell that holds the next span start.
            g += std::max<std::int64_t>(1, (j - g) / s) * s;
        }
    }
}

void CIPolygon::WritePixels(std::int64_t pixelRow, std::int64_t firstColumn, std::int64_t count, unsigned value)
{
    // Cuts the run at the right border, so a run that is too long cannot spill into the padding or
    // the next row.
    count = std::min<std::int64_t>(count, m_target.width - firstColumn);
    if (firstColumn < 0 || count <= 0) return;
    BYTE* row = m_target.bits + pixelRow * m_target.stride;
    if (m_target.bitsPerPixel == 8) {
        std::memset(row + firstColumn, int(value), size_t(count));
        return;
    }
    auto* words = reinterpret_cast<std::uint16_t*>(row) + firstColumn;
    std::fill(words, words + count, std::uint16_t(value));
}
