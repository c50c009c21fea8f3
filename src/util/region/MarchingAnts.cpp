#include "src/util/region/MarchingAnts.h"

#include "platform/kernel/BaseBitmap.h"
#include "platform/kernel/ColourOrder.h"
#include "src/util/region/Region.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace {

// Rounds half away from zero, as points map to view pixels.
LONG RoundToPixel(double v) { return LONG(v < 0 ? v - 0.5 : v + 0.5); }

// The strokes sorted by their line (the row of a stroke across, the column of a stroke down;
// lines first to first + count - 1), each line's in their order, and those that continue or
// overlap the run before them on their line joined to it.
std::vector<CRect> JoinOnLines(const std::vector<CRect>& strokes, bool across, LONG first, LONG count)
{
    const auto line = [&](const CRect& r) { return size_t((across ? r.top : r.left) - first); };
    std::vector<size_t> next(size_t(count) + 1, 0);
    for (const CRect& s : strokes) ++next[line(s) + 1];
    for (size_t i = 1; i < next.size(); ++i) next[i] += next[i - 1];
    std::vector<CRect> sorted(strokes.size());
    for (const CRect& s : strokes) sorted[next[line(s)]++] = s;

    std::vector<CRect> runs;
    for (const CRect& s : sorted) {
        if (!runs.empty()) {
            CRect& run = runs.back();
            if (across && run.top == s.top && s.left >= run.left && s.left <= run.right) {
                run.right = std::max(run.right, s.right);
                continue;
            }
            if (!across && run.left == s.left && s.top >= run.top && s.top <= run.bottom) {
                run.bottom = std::max(run.bottom, s.bottom);
                continue;
            }
        }
        runs.push_back(s);
    }
    return runs;
}

std::array<BYTE, 3> PixelBytes(COLORREF colour, bool redFirst)
{
    const BYTE red = BYTE(colour), green = BYTE(colour >> 8), blue = BYTE(colour >> 16);
    return redFirst ? std::array<BYTE, 3>{red, green, blue} : std::array<BYTE, 3>{blue, green, red};
}

} // namespace

std::vector<CRect> MarchingAntsRuns(CRegion& region, const O2DLtBase& view, const CRect& clip)
{
    O2DLtBase toDocument;
    if (!region.GetBitmap() || clip.IsRectEmpty() || !view.GetInverse(toDocument)) return {};
    const double sx = view.GetM11(), sy = view.GetM22();
    const LONG tx = RoundToPixel(view.GetM13()), ty = RoundToPixel(view.GetM23());
    // A document pixel shown two or more view pixels wide or high gets strokes that long.
    const LONG w = std::max<LONG>(RoundToPixel(sx), 1), h = std::max<LONG>(RoundToPixel(sy), 1);
    // The document pixels whose strokes can reach the clip: a point rounds by up to half a
    // pixel, and a run's last stroke lies w - 1 (h - 1) pixels after its point.
    const CRect reach(clip.left - w, clip.top - h, clip.right + 1, clip.bottom + 1);
    const CRect area = toDocument.ApplyToMaxRect(reach) & region.GetBounds();
    if (area.IsRectEmpty()) return {};
    region.UpdateEdges();

    // Each row's runs of selected pixels give a stroke down at either end, each column's a
    // stroke across; the edge lists hold them as pairs, start then end.
    const std::vector<CPoint>& rows = region.GetRowEdges();
    const std::vector<CPoint>& columns = region.GetColumnEdges();
    std::vector<CRect> down, across;
    down.reserve(rows.size());
    across.reserve(columns.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const CPoint p = rows[i];
        if (!area.PtInRect(p)) continue;
        const LONG x = RoundToPixel(p.x * sx + tx) + (i % 2 ? w - 1 : 0);
        const LONG y = RoundToPixel(p.y * sy + ty);
        const LONG top = std::max(y, clip.top), bottom = std::min(y + h, clip.bottom);
        if (x >= clip.left && x < clip.right && top < bottom) down.emplace_back(x, top, x + 1, bottom);
    }
    for (size_t i = 0; i < columns.size(); ++i) {
        const CPoint p = columns[i];
        if (!area.PtInRect(p)) continue;
        const LONG x = RoundToPixel(p.x * sx + tx);
        const LONG y = RoundToPixel(p.y * sy + ty) + (i % 2 ? h - 1 : 0);
        const LONG left = std::max(x, clip.left), right = std::min(x + w, clip.right);
        if (y >= clip.top && y < clip.bottom && left < right) across.emplace_back(left, y, right, y + 1);
    }
    std::vector<CRect> runs = JoinOnLines(across, true, clip.top, clip.Height());
    const std::vector<CRect> downRuns = JoinOnLines(down, false, clip.left, clip.Width());
    runs.insert(runs.end(), downRuns.begin(), downRuns.end());
    return runs;
}

void DrawMarchingAntsRuns(Kernel::CBaseBitmap& target, CPoint shownAt, const std::vector<CRect>& runs,
                          COLORREF colourA, COLORREF colourB, int phase)
{
    if (!target.HasPixels() || target.GetBitsPerPixel() != 32) return;
    const bool redFirst = target.GetColourOrder() == Kernel::ColourOrder::RGB;
    const std::array<BYTE, 3> a = PixelBytes(colourA, redFirst), b = PixelBytes(colourB, redFirst);
    const CRect clip = target.GetClipRect();
    BYTE* const bits = target.GetBits();
    const std::ptrdiff_t pitch = target.GetRowIncrement();
    // The dashes follow the view's pixels, wherever the target lies.
    const LONG shift = phase + shownAt.x + shownAt.y;
    for (const CRect& run : runs) {
        const CRect drawn = (run - shownAt) & clip;
        for (LONG y = drawn.top; y < drawn.bottom; ++y) {
            BYTE* pixel = bits + y * pitch + std::ptrdiff_t(drawn.left) * 4;
            for (LONG x = drawn.left; x < drawn.right; ++x, pixel += 4)
                std::copy_n(((shift + x + y) & 4 ? a : b).data(), 3, pixel);
        }
    }
}

std::vector<CRect> CoverRuns(const std::vector<CRect>& runs, int cell)
{
    CRect bounds;
    for (const CRect& run : runs) bounds |= run;
    if (bounds.IsRectEmpty() || cell < 1) return {};
    const LONG columns = (bounds.Width() + cell - 1) / cell, rows = (bounds.Height() + cell - 1) / cell;
    // The columns the runs' pixels take in each cell.
    std::vector<CRect> cells(size_t(columns) * size_t(rows));
    for (const CRect& run : runs) {
        if (run.IsRectEmpty()) continue;
        for (LONG row = (run.top - bounds.top) / cell; row <= (run.bottom - 1 - bounds.top) / cell; ++row)
            for (LONG column = (run.left - bounds.left) / cell; column <= (run.right - 1 - bounds.left) / cell; ++column) {
                const CPoint corner(bounds.left + column * cell, bounds.top + row * cell);
                cells[size_t(row) * size_t(columns) + size_t(column)] |= run & CRect(corner, CSize(cell, cell));
            }
    }
    std::vector<CRect> cover;
    for (LONG row = 0; row < rows; ++row) {
        const LONG top = bounds.top + row * cell, bottom = std::min(top + cell, bounds.bottom);
        for (LONG column = 0; column < columns; ++column) {
            const CRect& taken = cells[size_t(row) * size_t(columns) + size_t(column)];
            if (taken.IsRectEmpty()) continue;
            if (!cover.empty() && cover.back().top == top && cover.back().right >= taken.left)
                cover.back().right = taken.right;
            else
                cover.emplace_back(taken.left, top, taken.right, bottom);
        }
    }
    return cover;
}
