#include "src/mesh/DEWarpQuad.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

namespace {
// Source positions beyond this are outside any bitmap: the pixel keeps the background. Corners
// beyond it are not scanned, as the polygon scanner leaves them out of a strip.
constexpr double kFarSource = CPolyScan_Polygon::kFarCorner;
// Positions between two within this are all kept.
constexpr double kSafeSource = kFarSource / 2;
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// Floor and ceiling of a value well within the range of int, by truncation: the library's
// rounding takes a score of instructions without SSE4.1, and every span asks for two.
inline int Floor(double value)
{
    const int whole = int(value);
    return whole - (value < whole);
}
inline int Ceil(double value)
{
    const int whole = int(value);
    return whole + (value > whole);
}
} // namespace

CDEWarpQuad::Positions& CDEWarpQuad::OfThisThread()
{
    static thread_local Positions positions;
    return positions;
}

CDEWarpQuad::CDEWarpQuad(Kernel::CBaseBitmap& bitmap, const CRect& clip, const CResampler* resampler)
    : CPolyScan_Polygon(kInterpolationMask, clip & bitmap.GetClipRect()), m_format(bitmap),
      m_bits(bitmap.GetBits()), m_scanline(bitmap.GetBytesPerScanline()), m_pixelBytes(bitmap.GetBytesPerPixel()),
      m_resampler(resampler), m_positions(&OfThisThread())
{
    if (m_positions->held) {
        m_own = std::make_unique<Positions>();
        m_positions = m_own.get();
    }
    m_positions->held = true;
    const bool empty = m_clip.IsRectEmpty();
    const size_t pixels = empty ? 0 : size_t(m_clip.Width()) * size_t(m_clip.Height());
    m_positions->xs.resize(pixels);
    m_positions->ys.resize(pixels);
    m_positions->firsts.assign(empty ? 0 : size_t(m_clip.Height()), INT_MAX);
    m_positions->lasts.assign(empty ? 0 : size_t(m_clip.Height()), INT_MIN);
}

CDEWarpQuad::~CDEWarpQuad()
{
    m_positions->held = false;
}

inline CDEWarpQuad::Rows CDEWarpQuad::RowsBetween(const Point& a, const Point& b, int firstRow, int endRow)
{
    if (!(a.y != b.y)) return {firstRow, firstRow};
    const auto row = [&](double at) { return std::clamp(Ceil(at - 0.5), firstRow, endRow); };
    return a.y < b.y ? Rows{row(a.y), row(b.y)} : Rows{row(b.y), row(a.y)};
}

inline CDEWarpQuad::Edge CDEWarpQuad::EdgeBetween(const Point& a, const Point& b, int firstRow, int endRow)
{
    if (!(a.y != b.y)) return {{firstRow, firstRow}, {}, {}};
    const Point& upper = a.y < b.y ? a : b;
    const Point& lower = a.y < b.y ? b : a;
    const double perRow = 1 / (lower.y - upper.y);
    return {RowsBetween(a, b, firstRow, endRow), upper,
            {(lower.x - upper.x) * perRow, 1, (lower.sx - upper.sx) * perRow, (lower.sy - upper.sy) * perRow}};
}

inline CDEWarpQuad::Point CDEWarpQuad::Crossing(const Edge& edge, double centre)
{
    const double t = centre - edge.from.y;
    return {edge.from.x + edge.slope.x * t, centre, edge.from.sx + edge.slope.sx * t, edge.from.sy + edge.slope.sy * t};
}

void CDEWarpQuad::PolyScan()
{
    if (!m_resampler || !m_format.IsValid() || !m_bits) return;
    Point corners[4];
    double top = m_vertices[0].e[PolyScanVertex::Y], bottom = top;
    bool near = true;
    for (size_t i = 0; i < 4; ++i) {
        const PolyScanVertex& v = m_vertices[i];
        corners[i] = {v.e[PolyScanVertex::X], v.e[PolyScanVertex::Y], v.e[PolyScanVertex::U], v.e[PolyScanVertex::V]};
        near = near && std::abs(corners[i].x) < kFarSource && std::abs(corners[i].y) < kFarSource; // false for no number
        top = std::min(top, corners[i].y);
        bottom = std::max(bottom, corners[i].y);
    }
    // Rows and pixels are whole numbers of int: corners so far away (which the render leaves
    // out) or no numbers are not scanned.
    if (!near) return;
    const int firstRow = std::max(int(m_clip.top), Ceil(top - 0.5));
    const int lastRow = std::min(int(m_clip.bottom - 1), Ceil(bottom - 0.5) - 1);
    if (lastRow < firstRow) return;
    // Edge i runs from corner i to corner i + 1.
    Edge edges[4];
    int rises[4]; // which way each edge goes in y: 1 down the bitmap, -1 up, 0 level
    size_t topCorner = 0;
    for (size_t i = 0; i < 4; ++i) {
        const Point& a = corners[i];
        const Point& b = corners[(i + 1) % 4];
        if (a.y < corners[topCorner].y) topCorner = i;
        rises[i] = (b.y > a.y) - (b.y < a.y);
        edges[i] = EdgeBetween(a, b, firstRow, lastRow + 1);
    }
    const bool zigzag = rises[0] != 0 && rises[0] == rises[2] && rises[1] == rises[3] && rises[0] == -rises[1];
    if (!zigzag) {
        // Every row crosses one edge on each side from the top corner down: the edges
        // topCorner, topCorner + 1, ... on one, topCorner - 1, topCorner - 2, ... on the other.
        size_t forward = topCorner, backward = (topCorner + 3) % 4;
        for (int y = firstRow; y <= lastRow; ++y) {
            for (int k = 0; k < 3 && y >= edges[forward].rows.bottom; ++k) forward = (forward + 1) % 4;
            for (int k = 0; k < 3 && y >= edges[backward].rows.bottom; ++k) backward = (backward + 3) % 4;
            // In edge order, as the sorted crossings of the general case would be.
            const double centre = y + 0.5;
            Point first = Crossing(edges[std::min(forward, backward)], centre);
            Point second = Crossing(edges[std::max(forward, backward)], centre);
            if (second.x < first.x) std::swap(first, second);
            KeepSpan(y, first, second);
        }
        return;
    }
    for (int y = firstRow; y <= lastRow; ++y) {
        const double centre = y + 0.5;
        Point crossings[4];
        size_t count = 0;
        for (const Edge& edge : edges)
            if (edge.rows.Crosses(y)) crossings[count++] = Crossing(edge, centre);
        KeepSorted(y, crossings, count);
    }
}

void CDEWarpQuad::KeepSorted(int y, Point* crossings, size_t count)
{
    for (size_t i = 1; i < count; ++i) // at most four: insertion sort by x
        for (size_t j = i; j > 0 && crossings[j].x < crossings[j - 1].x; --j) std::swap(crossings[j], crossings[j - 1]);
    for (size_t i = 0; i + 1 < count; i += 2) KeepSpan(y, crossings[i], crossings[i + 1]);
}

void CDEWarpQuad::ScanStrip(const PolyScanCorner* top, const PolyScanCorner* bottom, size_t count)
{
    if (!m_resampler || !m_format.IsValid() || !m_bits) return;
    // Parts of a few quadrilaterals, one after another, each row by row: every pixel still
    // sees its quadrilaterals in their order.
    for (size_t first = 0; first + 1 < count; first += kStripQuads)
        ScanStripPart(top + first, bottom + first, std::min(kStripQuads, count - 1 - first) + 1);
}

void CDEWarpQuad::ScanStripPart(const PolyScanCorner* top, const PolyScanCorner* bottom, size_t count)
{
    constexpr size_t kCorners = kStripQuads + 1;
    const int clipTop = int(m_clip.top), clipEnd = int(m_clip.bottom);
    const auto point = [](const PolyScanCorner& c) { return Point{c[0], c[1], c[2], c[3]}; };
    const auto isNear = [](const Point& p) { return std::abs(p.x) < kFarSource && std::abs(p.y) < kFarSource; }; // false for no number
    Point upper[kCorners], lower[kCorners];
    bool near[kCorners]; // both ends of side k
    Edge sides[kCorners];
    for (size_t k = 0; k < count; ++k) {
        upper[k] = point(top[k]);
        lower[k] = point(bottom[k]);
        near[k] = isNear(upper[k]) && isNear(lower[k]);
        sides[k] = near[k] ? EdgeBetween(upper[k], lower[k], clipTop, clipEnd) : Edge{{clipTop, clipTop}, {}, {}};
    }
    // Each quadrilateral's top and bottom edges and rows (none when it is left out), and the
    // rows of them all.
    Rows tops[kStripQuads], bottoms[kStripQuads];
    int firstRows[kStripQuads], endRows[kStripQuads];
    // The rows that cross both sides of a quadrilateral and neither of its other edges (all rows
    // of a quadrilateral whose edges are crossed otherwise are taken one by one).
    Rows sidesOnly[kStripQuads];
    int firstRow = clipEnd, endRow = clipTop;
    const size_t quads = count - 1;
    for (size_t k = 0; k < quads; ++k) {
        firstRows[k] = clipEnd, endRows[k] = clipTop;
        sidesOnly[k] = {clipTop, clipTop};
        if (!near[k] || !near[k + 1]) continue;
        tops[k] = RowsBetween(upper[k], upper[k + 1], clipTop, clipEnd);
        bottoms[k] = RowsBetween(lower[k], lower[k + 1], clipTop, clipEnd);
        const Rows both{std::max(sides[k].rows.top, sides[k + 1].rows.top), std::min(sides[k].rows.bottom, sides[k + 1].rows.bottom)};
        const auto meets = [&both](const Rows& r) { return r.top < r.bottom && r.top < both.bottom && both.top < r.bottom; };
        if (!meets(tops[k]) && !meets(bottoms[k])) sidesOnly[k] = both;
        const double high = std::min(std::min(upper[k].y, upper[k + 1].y), std::min(lower[k].y, lower[k + 1].y));
        const double low = std::max(std::max(upper[k].y, upper[k + 1].y), std::max(lower[k].y, lower[k + 1].y));
        firstRows[k] = std::max(clipTop, Ceil(high - 0.5));
        endRows[k] = std::min(clipEnd, Ceil(low - 0.5));
        firstRow = std::min(firstRow, firstRows[k]);
        endRow = std::max(endRow, endRows[k]);
    }
    Point sideCrossings[kCorners];
    bool safe[kCorners]; // the crossing's source position, and so every one between two such
    for (int y = firstRow; y < endRow; ++y) {
        const double centre = y + 0.5;
        for (size_t k = 0; k < count; ++k)
            if (sides[k].rows.Crosses(y)) {
                const Point& p = sideCrossings[k] = Crossing(sides[k], centre);
                safe[k] = std::abs(p.sx) < kSafeSource && std::abs(p.sy) < kSafeSource; // false for no number
            }
        for (size_t k = 0; k < quads;) {
            if (y < firstRows[k] || y >= endRows[k]) {
                ++k;
                continue;
            }
            // Quadrilaterals side by side from left to right, crossed on their sides only, and
            // their sides' source positions well inside: one run of spans.
            size_t end = k;
            while (end < quads && sidesOnly[end].Crosses(y) && safe[end] && safe[end + 1] &&
                   sideCrossings[end].x < sideCrossings[end + 1].x)
                ++end;
            if (end > k) {
                KeepRun(y, sideCrossings + k, end - k + 1);
                k = end;
                continue;
            }
            // Quadrilateral k's edges in its corners' order: top, right side, bottom, left side.
            const bool left = sides[k].rows.Crosses(y), right = sides[k + 1].rows.Crosses(y);
            const bool acrossTop = tops[k].Crosses(y), acrossBottom = bottoms[k].Crosses(y);
            if (!acrossTop && !acrossBottom) {
                const Point& a = sideCrossings[k];
                const Point& b = sideCrossings[k + 1];
                if (left && right) a.x < b.x ? KeepSpan(y, a, b) : KeepSpan(y, b, a);
                ++k;
                continue;
            }
            Point crossings[4];
            size_t found = 0;
            // Set up here: most rows cross neither.
            if (acrossTop) crossings[found++] = Crossing(EdgeBetween(upper[k], upper[k + 1], clipTop, clipEnd), centre);
            if (right) crossings[found++] = sideCrossings[k + 1];
            if (acrossBottom) crossings[found++] = Crossing(EdgeBetween(lower[k], lower[k + 1], clipTop, clipEnd), centre);
            if (left) crossings[found++] = sideCrossings[k];
            KeepSorted(y, crossings, found);
            ++k;
        }
    }
}

CDEWarpQuad::RowReach CDEWarpQuad::Reach(int y, int first, int last)
{
    const std::ptrdiff_t width = m_clip.Width();
    const size_t row = size_t(y - m_clip.top);
    double* xs = m_positions->xs.data() + std::ptrdiff_t(row) * width - m_clip.left;
    double* ys = m_positions->ys.data() + std::ptrdiff_t(row) * width - m_clip.left;
    int& reachFirst = m_positions->firsts[row];
    int& reachLast = m_positions->lasts[row];
    const int keptFirst = reachFirst, keptLast = reachLast;
    if (keptFirst <= keptLast) {
        for (int x = last + 1; x < keptFirst; ++x) xs[x] = kNone;
        for (int x = keptLast + 1; x < first; ++x) xs[x] = kNone;
    }
    reachFirst = std::min(keptFirst, first), reachLast = std::max(keptLast, last);
    return {xs, ys, keptFirst, keptLast};
}

void CDEWarpQuad::KeepSpan(int y, const Point& left, const Point& right)
{
    // Pixels whose centres lie on the span, the left and right ends included.
    const int first = std::max(Ceil(left.x - 0.5), int(m_clip.left));
    const int last = std::min(Floor(right.x - 0.5), int(m_clip.right - 1));
    if (last < first) return;
    m_filled += last - first + 1;
    const RowReach reach = Reach(y, first, last);
    double* xs = reach.xs;
    double* ys = reach.ys;
    const double span = right.x - left.x;
    const double perPixel = span > 0 ? 1 / span : 0;
    const double dx = (right.sx - left.sx) * perPixel, dy = (right.sy - left.sy) * perPixel;
    double sx = left.sx + dx * (first + 0.5 - left.x), sy = left.sy + dy * (first + 0.5 - left.x);
    // Both ends well inside the limit: so is every position between them, each one kept.
    const double endX = sx + dx * (last - first), endY = sy + dy * (last - first);
    if (std::abs(sx) < kSafeSource && std::abs(sy) < kSafeSource && std::abs(endX) < kSafeSource &&
        std::abs(endY) < kSafeSource) { // false for no number
        for (int x = first; x <= last; ++x, sx += dx, sy += dy) {
            xs[x] = sx;
            ys[x] = sy;
        }
        return;
    }
    for (int x = first; x <= last; ++x, sx += dx, sy += dy) {
        if (std::abs(sx) < kFarSource && std::abs(sy) < kFarSource) { // false for no number
            xs[x] = sx;
            ys[x] = sy;
        } else if (x < reach.keptFirst || x > reach.keptLast) {
            xs[x] = kNone;
        }
    }
}

void CDEWarpQuad::KeepRun(int y, const Point* crossings, size_t count)
{
    const int clipLeft = int(m_clip.left), clipLast = int(m_clip.right - 1);
    int first = std::max(Ceil(crossings[0].x - 0.5), clipLeft);
    const int last = std::min(Floor(crossings[count - 1].x - 0.5), clipLast);
    if (last < first) return;
    // The spans meet: together they reach from the first crossing to the last.
    const RowReach reach = Reach(y, first, last);
    double* xs = reach.xs;
    double* ys = reach.ys;
    for (size_t i = 0; i + 1 < count; ++i) {
        const Point& left = crossings[i];
        const Point& right = crossings[i + 1];
        const int end = std::min(Floor(right.x - 0.5), clipLast), next = std::max(Ceil(right.x - 0.5), clipLeft);
        if (first <= end) {
            // As KeepSpan has them.
            m_filled += end - first + 1;
            const double perPixel = 1 / (right.x - left.x);
            const double dx = (right.sx - left.sx) * perPixel, dy = (right.sy - left.sy) * perPixel;
            double sx = left.sx + dx * (first + 0.5 - left.x), sy = left.sy + dy * (first + 0.5 - left.x);
            for (int x = first; x <= end; ++x, sx += dx, sy += dy) {
                xs[x] = sx;
                ys[x] = sy;
            }
        }
        first = next;
    }
}

void CDEWarpQuad::Flush()
{
    if (!m_resampler || !m_format.IsValid() || !m_bits || m_positions->xs.empty()) return;
    const int width = m_clip.Width();
    for (int y = m_clip.top; y < m_clip.bottom; ++y) {
        const size_t row = size_t(y - m_clip.top);
        if (m_positions->firsts[row] > m_positions->lasts[row]) continue; // no span
        const int from = m_positions->firsts[row] - m_clip.left, to = m_positions->lasts[row] - m_clip.left + 1;
        const double* xs = m_positions->xs.data() + row * size_t(width);
        const double* ys = m_positions->ys.data() + row * size_t(width);
        BYTE* pixels = m_bits + std::ptrdiff_t(y) * m_scanline + std::ptrdiff_t(m_clip.left) * m_pixelBytes;
        for (int i = from; i < to;) {
            if (std::isnan(xs[i])) {
                ++i;
                continue;
            }
            // The run's end, four positions at a time while none of them is missing.
            int end = i + 1;
            while (end + 4 <= to && !(std::isnan(xs[end]) | std::isnan(xs[end + 1]) | std::isnan(xs[end + 2]) | std::isnan(xs[end + 3])))
                end += 4;
            while (end < to && !std::isnan(xs[end])) ++end;
            m_resampler->SampleSpan(xs + i, ys + i, end - i, pixels + std::ptrdiff_t(i) * m_pixelBytes, m_format);
            i = end;
        }
    }
}
