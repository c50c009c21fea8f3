#pragma once
// Contiguous fill by spans: from a seed, fills the 4-connected area of open pixels inside a
// rectangle, one horizontal span at a time. The pixel access is a template parameter, so the
// compiler sees the test of each pixel type in the fill's inner loops.
//
// Rows must provide Row(y), answering a cursor of row y with
//     bool IsOpen(LONG x) const;          // may be filled: passes the test, not filled yet
//     void Fill(LONG left, LONG right);   // fills [left, right]; those pixels are no longer open
// A pixel may be asked about more than once; it is filled once. Rows may also provide
//     LONG FirstClosed(LONG x, LONG end) const;  // the first pixel of [x, end) not open, or end
//     LONG FirstOpen(LONG x, LONG end) const;    // the first pixel of [x, end) open, or end
//     LONG RunStart(LONG x, LONG first) const;   // the start of the open run ending at x, >= first
// which the fill then uses to widen runs and to find the runs under a span, so that a row can
// test pixels in blocks.
#include "platform/win/Geometry.h"

#include <concepts>
#include <cstdint>
#include <vector>

namespace O2DScanline {

template <class Row>
concept FindsClosed = requires(const Row& row, LONG x) {
    { row.FirstClosed(x, x) } -> std::convertible_to<LONG>;
};
template <class Row>
concept FindsRunStart = requires(const Row& row, LONG x) {
    { row.RunStart(x, x) } -> std::convertible_to<LONG>;
};
template <class Row>
concept FindsOpen = requires(const Row& row, LONG x) {
    { row.FirstOpen(x, x) } -> std::convertible_to<LONG>;
};

// A span [left, right] of row y - dy that was filled; row y is still to be scanned under it.
struct PendingSpan {
    LONG y, left, right, dy;
};

// Widens the run of open pixels at x of a row (to the left only when asked: otherwise the
// pixel left of x is known to be closed) and fills it; answers its ends.
template <class Row>
void FillRun(const CRect& rect, Row& row, LONG x, bool widenLeft, LONG& left, LONG& right)
{
    const LONG first = rect.left, end = rect.right;
    LONG l = x, r = x;
    if (widenLeft) {
        if constexpr (FindsRunStart<Row>)
            l = row.RunStart(x, first);
        else
            while (l > first && row.IsOpen(l - 1)) --l;
    }
    if constexpr (FindsClosed<Row>)
        r = row.FirstClosed(r + 1, end) - 1;
    else
        while (r + 1 < end && row.IsOpen(r + 1)) ++r;
    row.Fill(l, r);
    left = l;
    right = r;
}

// Scans row s.y under the span s: fills every run of open pixels that meets it and queues the
// row beyond each run, and the parts of the row behind that stick out past s.
template <class Rows>
std::int64_t FillUnder(const CRect& rect, const PendingSpan& s, Rows& rows, std::vector<PendingSpan>& pending)
{
    auto row = rows.Row(s.y);
    std::int64_t filled = 0;
    const LONG ahead = s.y + s.dy, behind = s.y - s.dy;
    for (LONG x = s.left; x <= s.right;) {
        if constexpr (FindsOpen<decltype(row)>) {
            x = row.FirstOpen(x, s.right + 1);
            if (x > s.right) break;
        } else if (!row.IsOpen(x)) {
            ++x;
            continue;
        }
        LONG left, right;
        FillRun(rect, row, x, x == s.left, left, right);
        filled += right - left + 1;
        if (ahead >= rect.top && ahead < rect.bottom) pending.push_back({ahead, left, right, s.dy});
        // The row behind was filled over [s.left, s.right] as a whole run, so the pixel just
        // outside each end was closed; only what lies beyond those can still be open.
        if (left < s.left - 1) pending.push_back({behind, left, s.left - 2, -s.dy});
        if (right > s.right + 1) pending.push_back({behind, s.right + 2, right, -s.dy});
        x = right + 2; // right + 1 is closed
    }
    return filled;
}

} // namespace O2DScanline

// Fills from the seed and answers the number of pixels filled: 0 when the seed lies outside
// the rectangle or is not open.
template <class Rows>
std::int64_t O2DScanlineFill(const CRect& rect, CPoint seed, Rows& rows)
{
    using O2DScanline::PendingSpan;
    if (rect.IsRectEmpty() || !rect.PtInRect(seed)) return 0;
    auto row = rows.Row(seed.y);
    if (!row.IsOpen(seed.x)) return 0;
    LONG left, right;
    O2DScanline::FillRun(rect, row, seed.x, true, left, right);
    std::int64_t filled = right - left + 1;
    std::vector<PendingSpan> pending;
    if (seed.y + 1 < rect.bottom) pending.push_back({seed.y + 1, left, right, 1});
    if (seed.y > rect.top) pending.push_back({seed.y - 1, left, right, -1});
    while (!pending.empty()) {
        const PendingSpan s = pending.back();
        pending.pop_back();
        filled += O2DScanline::FillUnder(rect, s, rows, pending);
    }
    return filled;
}
