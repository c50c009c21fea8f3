/*
 * Paints gradients into the clipped area of 32-bit bitmaps. A Render function first builds a
 * colour table, either a ramp along the stops or a 256 by 256 patch, already in the target's
 * channel order. A sweep then turns pixel positions into table indices, so the costly blending is
 * done once per entry and not per pixel. Targets without pixels or of another depth, and tables
 * that could not be allocated, leave the bitmap untouched. FillSolid and MapGreyThroughRamp change
 * existing pixels directly instead.
 */
#include "src/drawingengine/viruv/VirUVSpans.h"

#include "platform/kernel/AllocationCap.h"
#include "src/drawingengine/viruv/VirUVAffine.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <tuple>
#include <utility>

namespace VirUVSpans {

namespace {

using std::int64_t;

// Thresholds of |v / u| in 1/1024 for the conical sweep's 128 steps per quarter turn.
constexpr int kSpanTangents[128] = {
    12, 24, 36, 49, 61, 73, 86, 98, 110, 123, 135, 148, 160, 173, 186, 198, 211, 224, 237, 250, 263, 276,
    289, 303, 316, 330, 344, 357, 371, 385, 399, 414, 428, 443, 458, 472, 488, 503, 518, 534, 550, 566,
    582, 599, 616, 633, 650, 668, 686, 704, 722, 741, 760, 780, 800, 820, 841, 862, 884, 906, 928, 952,
    975, 999, 1024, 1050, 1076, 1103, 1130, 1159, 1188, 1218, 1249, 1281, 1314, 1348, 1383, 1419, 1457, 1496, 1537, 1579,
    1622, 1668, 1715, 1765, 1816, 1870, 1927, 1986, 2048, 2114, 2183, 2255, 2332, 2414, 2500, 2592, 2690, 2794, 2906, 3027,
    3156, 3296, 3448, 3613, 3794, 3992, 4210, 4453, 4723, 5027, 5370, 5763, 6214, 6741, 7362, 8107, 9017, 10153, 11612, 13556,
    16276, 20354, 27149, 40733, 81474, 753695996};

bool SpanUsable(const Kernel::CBaseBitmap& target)
{
    return target.HasPixels() && target.GetBitsPerPixel() == 32;
}

// Calls pixel(x, y) for every pixel of the clip rectangle, row by row, and writes its answer.
template <class Pixel>
void SpanEachPixel(Kernel::CBaseBitmap& target, Pixel pixel)
{
    // Cutting the clip to the bounds keeps the row pointer inside the pixels. Callers may rely on
    // the order, rows downward and pixels left to right: SweepUnitMapped carries state from one
    // pixel to the next.
    const CRect clip = target.GetClipRect() & target.GetBounds();
    for (int y = clip.top; y < clip.bottom; ++y) {
        auto* row = reinterpret_cast<DWORD*>(target.GetBits(CPoint(clip.left, y)));
        for (int x = clip.left; x < clip.right; ++x) *row++ = pixel(x, y);
    }
}

// A float coordinate as an integer, truncated toward zero and held well inside the int range.
int SpanTrunc(float v)
{
    // Converting a float beyond the int range is undefined, hence the clamp first. Truncation
    // makes both -0.7 and 0.7 zero.
    return int(std::clamp(v, -1.0e9f, 1.0e9f));
}

int SpanByte(DWORD colour, int shift)
{
    return int((colour >> shift) & 0xFF);
}

// A table that a call fills once; empty when the memory is not there.
std::vector<DWORD> SpanTable(size_t entries)
{
    // A refused cap and a failed allocation both come back as an empty table, which the callers
    // test before indexing.
    std::vector<DWORD> table;
    if (!Kernel::AllocationCap::Permits(std::uint64_t(entries) * sizeof(DWORD))) return table;
    try {
        table.resize(entries);
    } catch (const std::bad_alloc&) {
        table.clear();
    }
    return table;
}

// The map of the square 0 to size onto the parallelogram a, b, c, inverted.
bool SpanUnitMap(VirUVAffine& map, int size, CPoint a, CPoint b, CPoint c)
{
    // After the inversion the map takes target pixels to unit coordinates: a becomes (0, 0), b
    // becomes (size, 0) and c becomes (0, size). It fails when the axes allow no inverse.
    return map.SetFromAxes(CPoint(0, 0), size, size, a, b, c) && map.Invert();
}

} // namespace

DWORD SwapRedBlue(DWORD colour)
{
    // Green and the top byte stay in place, so 0x00112233 becomes 0x00332211; a second call
    // restores the colour.
    return (colour & 0xFF00FF00u) | ((colour & 0xFF) << 16) | ((colour >> 16) & 0xFF);
}

DWORD InOrder(DWORD colour, int colourOrder)
{
    return colourOrder != 0 ? SwapRedBlue(colour) : colour;
}

void NormaliseStops(VirUVStops& stops)
{
    // Missing positions become 100 and surplus ones are dropped. The loop then forces them into 0
    // to 100 and non-decreasing order, which the interval search of BuildColourRamp depends on:
    // 50, 30, 120 becomes 50, 50, 100.
    stops.positions.resize(stops.colours.size(), 100);
    WORD floor = 0;
    for (WORD& p : stops.positions) {
        p = std::clamp<WORD>(p, floor, 100);
        floor = p;
    }
}

// Gives n + 1 entries spread evenly from position 0 to 100, or none when there are no stops, n is
// not positive or memory is lacking. Blending covers the low three bytes, so the top byte of an
// entry is zero.
std::vector<DWORD> BuildColourRamp(const VirUVStops& stops, int colourOrder, int n)
{
    // The shorter of the two lists sets the count, so a missing position is not read.
    const int count = std::min(stops.Count(), int(stops.positions.size()));
    if (count <= 0 || n <= 0) return {};
    std::vector<DWORD> ramp = SpanTable(size_t(n) + 1);
    if (ramp.empty()) return ramp;
    const bool swap = colourOrder != 0;
    for (int k = 0; k <= n; ++k) {
        // Positions are compared in hundredths of a percent, which keeps the steps of a long ramp
        // distinct in integer arithmetic.
        const int64_t e = int64_t(k) * 10000 / n;
        // The interval search stays within the stops even when they end below 100.
        int i = std::min(1, count - 1);
        while (i < count - 1 && e > int64_t(stops.positions[i]) * 100) ++i;
        // Entries before the first position clamp to its colour and those after the last to the
        // last colour. A single stop has lo equal to hi and fills the whole ramp.
        const int64_t lo = int64_t(stops.positions[std::max(i - 1, 0)]) * 100;
        const int64_t hi = int64_t(stops.positions[i]) * 100;
        // Equal positions make a step rather than a division by zero.
        const int f = hi > lo ? int(std::clamp<int64_t>((e - lo) * 255 / (hi - lo), 0, 255)) : 255;
        // The weights add up to 255 while the shift divides by 256, so a byte of 255 blended with
        // itself gives 254. Halfway from 0 to 255, at k = 128 of n = 255, f is 127 and the byte
        // 126.
        const int g = 255 - f;
        const DWORD a = stops.colours[std::max(i - 1, 0)];
        const DWORD b = stops.colours[i];
        DWORD entry = 0;
        for (int shift = 0; shift < 24; shift += 8)
            entry |= DWORD((SpanByte(a, shift) * g + SpanByte(b, shift) * f) >> 8) << shift;
        ramp[k] = swap ? SwapRedBlue(entry) : entry;
    }
    return ramp;
}

// Adds the unblended end colours to the ramp for pixels that lie outside the gradient. If the ramp
// could not be made, entries stays empty and the size checks of the sweeps stop the drawing.
VirUVColourTable RampTable(const VirUVStops& stops, int colourOrder, int n)
{
    VirUVColourTable table;
    table.entries = BuildColourRamp(stops, colourOrder, n);
    if (!stops.colours.empty()) {
        table.first = InOrder(stops.colours.front(), colourOrder);
        table.last = InOrder(stops.colours.back(), colourOrder);
    }
    return table;
}

int MirrorCoordinate(int a)
{
    // Folds a coordinate back and forth over 0 to 255: 300 lies in an odd period, 45 past its
    // start, and gives 210, while 600 lies in an even one and gives 90. The absolute value makes
    // -300 give 210 as well.
    const int folded = std::abs(a % 255);
    return (a / 255) % 2 != 0 ? 255 - folded : folded;
}

void FillSolid(Kernel::CBaseBitmap& target, DWORD colour)
{
    if (!SpanUsable(target)) return;
    const DWORD value = InOrder(colour, target.GetColourOrder()) & 0xFFFFFF;
    const CRect clip = target.GetClipRect() & target.GetBounds();
    for (int y = clip.top; y < clip.bottom; ++y) {
        auto* row = reinterpret_cast<DWORD*>(target.GetBits(CPoint(clip.left, y)));
        // The top byte of the existing pixel is kept, and that of the fill colour was masked off
        // above.
        for (int x = clip.left; x < clip.right; ++x, ++row) *row = (*row & 0xFF000000u) | value;
    }
}

// Projects the pixel onto the axis in fixed point with 10 fraction bits. For an axis from (0, 0)
// to (100, 0) and a span of 256, sx is 2611, so x = 50 gives 130550 >> 10 = entry 127.
void SweepLinear(Kernel::CBaseBitmap& target, CPoint start, CPoint end, const VirUVColourTable& table, int span)
{
    const double ex = double(end.x) - start.x, ey = double(end.y) - start.y;
    const int64_t len = int64_t(std::sqrt(ex * ex + ey * ey));
    if (len == 0 || !SpanUsable(target) || int(table.entries.size()) < span) return;
    // The y difference is reversed because rows grow downward; the minus sign in g undoes this for
    // the pixel offset.
    const double theta = std::atan2(double(start.y) - end.y, ex);
    const int64_t sx = int64_t(std::cos(theta) * 1024 * (span - 1) / double(len));
    const int64_t sy = int64_t(std::sin(theta) * 1024 * (span - 1) / double(len));
    const int64_t endG = int64_t(span) * 1024;
    SpanEachPixel(target, [&](int x, int y) {
        const int64_t g = (int64_t(x) - start.x) * sx - (int64_t(y) - start.y) * sy;
        if (g < 0) return table.first;
        // The scale uses span - 1, so the end point itself still falls in the last table entry or
        // just before it, and the plain last colour begins slightly beyond.
        if (g >= endG) return table.last;
        return table.entries[size_t(g >> 10)];
    });
}

// Uses one table entry per whole pixel of distance, so the table must hold r + 1 entries. With the
// edge at offset (3, 4) r is 5, and a pixel at offset (3, 3) takes entry 4.
void SweepRadialByDistance(Kernel::CBaseBitmap& target, CPoint centre, CPoint edge, const VirUVColourTable& table)
{
    const int64_t ex = int64_t(edge.x) - centre.x, ey = int64_t(edge.y) - centre.y;
    const int64_t r2 = ex * ex + ey * ey;
    const int64_t r = int64_t(std::sqrt(double(r2)));
    if (r == 0 || !SpanUsable(target) || int64_t(table.entries.size()) < r + 1) return;
    SpanEachPixel(target, [&](int x, int y) {
        const int64_t dx = int64_t(x) - centre.x, dy = int64_t(y) - centre.y;
        const int64_t d2 = dx * dx + dy * dy;
        // Comparing squares settles the pixels outside the circle without a square root.
        if (d2 >= r2) return table.last;
        return table.entries[size_t(std::min<int64_t>(int64_t(std::sqrt(double(d2))), r))];
    });
}

// Maps pixels back into a space where the axis points lie 255 from the centre, so an ellipse
// becomes a circle and a parallelogram a square. The distance there is the table index, which is
// why at least 256 entries are required.
void SweepUnitMapped(Kernel::CBaseBitmap& target, CPoint centre, CPoint axis1, CPoint axis2,
                     const VirUVColourTable& table, UnitSweep kind)
{
    VirUVAffine map;
    if (!SpanUsable(target) || table.entries.size() < 256 || !SpanUnitMap(map, 255, centre, axis1, axis2))
        return;
    static const auto squares = [] {
        std::vector<int> s(256);
        for (int i = 0; i < 256; ++i) s[i] = i * i;
        return s;
    }();
    // These three carry over between pixels, since neighbours in a row have nearly the same
    // radius. The impossible row number makes the first pixel start with a full search.
    int index = 0;
    float previous = 0;
    int rowStart = INT_MIN;
    SpanEachPixel(target, [&](int x, int y) {
        const float u = float(x) * map.m11 + float(y) * map.m21 + map.dx;
        const float v = float(x) * map.m12 + float(y) * map.m22 + map.dy;
        if (kind == UnitSweep::Square) {
            // Testing the range before truncation keeps the index within 0 to 255; the larger
            // coordinate then gives the square contour.
            if (u < -255 || u > 255 || v < -255 || v > 255) return table.last;
            return table.entries[size_t(std::max(std::abs(SpanTrunc(u)), std::abs(SpanTrunc(v))))];
        }
        const float q = u * u + v * v;
        if (kind == UnitSweep::RadiusByRoot) {
            if (q > 65025) return table.last;
            return table.entries[size_t(std::min(SpanTrunc(std::sqrt(q)), 255))];
        }
        // The radius is followed through the squares table from pixel to pixel of a row.
        if (y != rowStart) {
            // Each row starts afresh, because the jump from the end of the previous one is large.
            // The search finds the first square not below q or stops one short of it.
            rowStart = y;
            const int wanted = SpanTrunc(q);
            int lo = 0, hi = 255;
            while (lo < hi) {
                const int mid = (lo + hi) / 2;
                if (wanted > squares[mid]) lo = mid + 1;
                else hi = mid - 1;
            }
            index = lo;
        } else if (q < previous) {
            while (index > 0 && float(squares[index]) > q) --index;
        } else if (q > previous) {
            while (index < 255 && q > float(squares[index])) ++index;
        }
        // The index is followed outside the circle too, before the early returns, so it is already
        // close when the row enters the circle. Moving outward it stops at the first square not
        // below q and moving inward at the last not above it: q = 50 gives 8 or 7.
        previous = q;
        if (q > 65025) return table.last;
        if (q <= 0) return table.first;
        return table.entries[size_t(index)];
    });
}

// Turns the pixel offset so that u runs along the given direction, then finds the angle by its
// tangent instead of an arctangent per pixel. The ramp covers half a turn and is mirrored on the
// other side: entry 0 lies along the direction, 128 at right angles and 255 opposite.
void SweepConical(Kernel::CBaseBitmap& target, CPoint centre, CPoint direction, const VirUVColourTable& table)
{
    if (!SpanUsable(target) || table.entries.size() < 256) return;
    const float theta = std::atan2(float(centre.y) - float(direction.y), float(direction.x) - float(centre.x));
    const int64_t s = int64_t(std::sin(theta) * 1024.0f);
    const int64_t k = int64_t(std::cos(theta) * 1024.0f);
    SpanEachPixel(target, [&](int x, int y) {
        const int64_t dx = int64_t(x) - centre.x, dy = int64_t(y) - centre.y;
        const int64_t u = (dx * k - dy * s) >> 10;
        const int64_t v = (dx * s + dy * k) >> 10;
        // With u = 0 there is no quotient to form; the pixel is at a right angle or at the centre
        // itself and takes the middle entry.
        int index = 128;
        if (u != 0 && v == 0) index = u < 0 ? 255 : 0;
        else if (u != 0) {
            // The sign of v is dropped, which gives the mirroring. At 45 degrees t is 1024 and the
            // search ends at 64; at 135 degrees u is negative and the index becomes 255 - 64 =
            // 191.
            const int64_t t = std::abs((v * 1024) / u);
            int lo = 0, hi = 127;
            while (lo < hi) {
                const int mid = (lo + hi) / 2;
                if (t > kSpanTangents[mid]) lo = mid + 1;
                else hi = mid - 1;
            }
            index = u < 0 ? 255 - lo : lo;
        }
        return table.entries[size_t(index)];
    });
}

void RenderLinearGradient(Kernel::CBaseBitmap& target, CPoint start, CPoint end, const VirUVStops& stops)
{
    SweepLinear(target, start, end, RampTable(stops, target.GetColourOrder(), 256), 256);
}

void RenderRadialGradient(Kernel::CBaseBitmap& target, CPoint centre, CPoint edge, const VirUVStops& stops)
{
    const double ex = double(edge.x) - centre.x, ey = double(edge.y) - centre.y;
    const double distance = std::sqrt(ex * ex + ey * ey);
    // Two stops need no more than the 256-step ramp, so the circle is drawn as an ellipse with
    // equal axes. Other counts get a ramp as long as the radius.
    if (stops.Count() == 2) {
        const int r = int(std::min(distance, 1.0e9));
        SweepUnitMapped(target, centre, CPoint(centre.x + r, centre.y), CPoint(centre.x, centre.y + r),
                        RampTable(stops, target.GetColourOrder(), 256), UnitSweep::RadiusBySquares);
        return;
    }
    const double r = std::floor(distance);
    // A radius below one pixel has nothing to spread, and the upper limit bounds the size of the
    // ramp as well as the cast to int.
    if (r < 1 || r > 1.0e8) return;
    SweepRadialByDistance(target, centre, edge, RampTable(stops, target.GetColourOrder(), int(r)));
}

void RenderEllipseGradient(Kernel::CBaseBitmap& target, CPoint centre, CPoint axis1, CPoint axis2,
                           const VirUVStops& stops)
{
    SweepUnitMapped(target, centre, axis1, axis2, RampTable(stops, target.GetColourOrder(), 256),
                    stops.Count() == 2 ? UnitSweep::RadiusBySquares : UnitSweep::RadiusByRoot);
}

void RenderConicalGradient(Kernel::CBaseBitmap& target, CPoint centre, CPoint direction, const VirUVStops& stops)
{
    // An n of 255 yields exactly the 256 entries that the sweep indexes.
    SweepConical(target, centre, direction, RampTable(stops, target.GetColourOrder(), 255));
}

void RenderSquareGradient(Kernel::CBaseBitmap& target, CPoint centre, CPoint axis1, CPoint axis2,
                          const VirUVStops& stops)
{
    SweepUnitMapped(target, centre, axis1, axis2, RampTable(stops, target.GetColourOrder(), 255), UnitSweep::Square);
}

void RenderFourColour(Kernel::CBaseBitmap& target, CPoint p, CPoint q, CPoint r, const std::vector<DWORD>& colours,
                      bool mirrored)
{
    VirUVAffine map;
    if (!SpanUsable(target) || !SpanUnitMap(map, 256, p, q, r)) return;
    // These corner colours stand in when fewer than four are given. c[0] sits at the origin, c[1]
    // at the end of u, c[3] at the end of v and c[2] opposite the origin.
    DWORD c[4] = {0xFFFFFF, 0xFFFFFF, 0x000000, 0xFFFFFF};
    if (mirrored) {
        const DWORD fallback[4] = {0x00FFFF, 0xFFFF00, 0xFF00FF, 0xFF00FF};
        std::copy(fallback, fallback + 4, c);
    }
    if (colours.size() >= 4) std::copy(colours.begin(), colours.begin() + 4, c);
    std::vector<DWORD> table = SpanTable(256 * 256);
    if (table.empty()) return;
    const int order = target.GetColourOrder();
    for (int v = 0; v < 256; ++v)
        for (int u = 0; u < 256; ++u) {
            DWORD entry = 0;
            for (int shift = 0; shift < 24; shift += 8) {
                // Bilinear blend with 16 fraction bits: first down the left and right edges by v,
                // then across by u. With left 0 and right 255, u = 128 gives 127.
                const int left = (SpanByte(c[0], shift) << 16) + v * ((SpanByte(c[3], shift) - SpanByte(c[0], shift)) * 256);
                const int right = (SpanByte(c[1], shift) << 16) + v * ((SpanByte(c[2], shift) - SpanByte(c[1], shift)) * 256);
                entry |= DWORD(((left + u * ((right - left) >> 8)) >> 16) & 0xFF) << shift;
            }
            table[size_t(v) * 256 + u] = InOrder(entry, order);
        }
    SpanEachPixel(target, [&](int x, int y) {
        const int u = SpanTrunc(float(x) * map.m11 + float(y) * map.m21 + map.dx);
        const int v = SpanTrunc(float(x) * map.m12 + float(y) * map.m22 + map.dy);
        // Outside the patch the nearest edge colour continues, or the patch repeats as mirror
        // images.
        const int cu = mirrored ? MirrorCoordinate(u) : std::clamp(u, 0, 255);
        const int cv = mirrored ? MirrorCoordinate(v) : std::clamp(v, 0, 255);
        return table[size_t(cv) * 256 + cu];
    });
}

// Fills a triangular half of a 256 by 256 table, where j + k is at most 255, and folds or pulls
// pixels from the other half into it. The entries beyond the diagonal are not computed, so the
// lookup must not reach them.
void RenderThreeColour(Kernel::CBaseBitmap& target, CPoint p, CPoint q, CPoint r, const std::vector<DWORD>& colours,
                       bool mirrored)
{
    VirUVAffine map;
    if (!SpanUsable(target) || !SpanUnitMap(map, 256, p, q, r)) return;
    DWORD c[3] = {0x00FF00, 0xFF0000, 0x0000FF};
    if (mirrored) std::fill(c, c + 3, 0);
    if (colours.size() >= 3) std::copy(colours.begin(), colours.begin() + 3, c);
    std::vector<DWORD> table = SpanTable(256 * 256);
    if (table.empty()) return;
    const int order = target.GetColourOrder();
    for (int j = 0; j < 256; ++j) {
        // Rows shorten toward the third corner, and the last still has one entry, so the division
        // by count below is never by zero.
        const int count = 256 - j;
        for (int k = 0; k < count; ++k) {
            DWORD entry = 0;
            for (int shift = 0; shift < 24; shift += 8) {
                const int b0 = SpanByte(c[0], shift), b1 = SpanByte(c[1], shift), b2 = SpanByte(c[2], shift);
                // The mirrored form assigns the corners differently: c[1] at the origin, c[2] at
                // the end of k and c[0] at the end of j, instead of c[0], c[1] and c[2].
                const int from = mirrored ? (b1 << 16) + j * ((b0 - b1) * 256) : (b0 << 16) + j * ((b2 - b0) * 256);
                const int to = mirrored ? (b2 << 16) + j * ((b0 - b2) * 256) : (b1 << 16) + j * ((b2 - b1) * 256);
                const int step = (to - from) / count;
                entry |= DWORD(((from + k * step) >> 16) & 0xFF) << shift;
            }
            table[size_t(j) * 256 + k] = InOrder(entry, order);
        }
    }
    SpanEachPixel(target, [&](int x, int y) {
        const int u = SpanTrunc(float(x) * map.m11 + float(y) * map.m21 + map.dx);
        const int v = SpanTrunc(float(x) * map.m12 + float(y) * map.m22 + map.dy);
        int k = 0, j = 0;
        if (mirrored) {
            k = MirrorCoordinate(u);
            j = MirrorCoordinate(v);
            // Reflects the point across the diagonal: k = 200, j = 100 becomes 155 and 55.
            if (k + j > 255) std::tie(k, j) = std::pair(255 - j, 255 - k);
        } else {
            k = std::clamp(u, 0, 255);
            j = std::clamp(v, 0, 255);
            // Takes the excess off both coordinates: 200 and 100 exceed by 45 and give 155 and 55.
            // Neither turns negative, because the other was clamped to 255.
            const int over = std::max(0, j + k - 255);
            k -= over;
            j -= over;
        }
        return table[size_t(j) * 256 + k];
    });
}

// Recolours existing pixels by brightness. The ramp comes in the target's channel order, and its
// entries replace the whole pixel, top byte included.
void MapGreyThroughRamp(Kernel::CBaseBitmap& target, const VirUVStops& stops)
{
    if (!SpanUsable(target)) return;
    const std::vector<DWORD> ramp = BuildColourRamp(stops, target.GetColourOrder(), 255);
    if (ramp.size() < 256) return;
    const CRect clip = target.GetClipRect() & target.GetBounds();
    for (int y = clip.top; y < clip.bottom; ++y) {
        auto* row = reinterpret_cast<DWORD*>(target.GetBits(CPoint(clip.left, y)));
        for (int x = clip.left; x < clip.right; ++x, ++row) {
            const DWORD g = *row;
            // The weights 10, 5 and 6 add up to 21, so the index stays within 0 to 255; a pixel
            // with just 200 in the green byte gives 2000 / 21 = 95.
            row[0] = ramp[size_t((SpanByte(g, 8) * 10 + SpanByte(g, 0) * 5 + SpanByte(g, 16) * 6) / 21)];
        }
    }
}

} // namespace VirUVSpans
