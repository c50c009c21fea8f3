/*
 * Fills four-cornered polygons row by row, sampling at pixel centres. ScanStrip loads corners into
 * m_vertices and calls PolyScan, which finds where the edges cross each row, sorts the crossings
 * and hands each non-empty pair to FillSpan. CScanQuad's FillSpan then steps the interpolated
 * values along the row and stores them as colours.
 */
#include "platform/raster/PolyScan.h"

#include "platform/raster/BlendPixel.h"

#include <algorithm>
#include <cmath>

namespace {
// The masked elements of a and b mixed at t (the others are left as they are).
void Mix(const PolyScanVertex& a, const PolyScanVertex& b, double t, unsigned mask, PolyScanVertex& out)
{
    // Each pass clears the lowest set bit, and the loop ends before ctz could meet 0, for which it
    // is undefined.
    for (; mask; mask &= mask - 1) {
        const size_t i = size_t(__builtin_ctz(mask));
        out.e[i] = a.e[i] + (b.e[i] - a.e[i]) * t;
    }
}
} // namespace

bool CPolyScan_Polygon::IsVisible() const
{
    // Tests only the bounding box, so a polygon that passes may still fill nothing.
    double left = m_vertices[0].e[PolyScanVertex::X], right = left;
    double top = m_vertices[0].e[PolyScanVertex::Y], bottom = top;
    for (const PolyScanVertex& v : m_vertices) {
        left = std::min(left, v.e[PolyScanVertex::X]);
        right = std::max(right, v.e[PolyScanVertex::X]);
        top = std::min(top, v.e[PolyScanVertex::Y]);
        bottom = std::max(bottom, v.e[PolyScanVertex::Y]);
    }
    // Pixel centres lie half a pixel inside the clip rectangle's sides.
    return right >= m_clip.left + 0.5 && left <= m_clip.right - 0.5 && bottom >= m_clip.top + 0.5 &&
           top <= m_clip.bottom - 0.5;
}

void CPolyScan_Polygon::PolyScan()
{
    // X is mixed even when the caller's mask lacks it, since sorting and span limits depend on it.
    const unsigned mask = unsigned(m_mask | (1 << PolyScanVertex::X)) & ((1u << PolyScanVertex::kCount) - 1);
    double top = m_vertices[0].e[PolyScanVertex::Y], bottom = top;
    for (const PolyScanVertex& v : m_vertices) {
        top = std::min(top, v.e[PolyScanVertex::Y]);
        bottom = std::max(bottom, v.e[PolyScanVertex::Y]);
    }
    // Clamped before conversion: vertices may lie far outside, or be no numbers at all.
    if (!(top <= bottom)) return;
    // Rows whose centre lies from top up to, but not including, bottom: 1.5 to 4.5 gives rows 1 to
    // 3, leaving row 4 to a polygon that starts at 4.5.
    const int first = int(std::max(double(m_clip.top), std::ceil(top - 0.5)));
    const int last = int(std::min(double(m_clip.bottom - 1), std::ceil(bottom - 0.5) - 1));
    std::array<PolyScanVertex, 4>& crossings = m_crossings;
    for (int y = first; y <= last; ++y) {
        const double centre = y + 0.5;
        size_t count = 0;
        for (size_t i = 0; i < 4; ++i) {
            const PolyScanVertex& a = m_vertices[i];
            const PolyScanVertex& b = m_vertices[(i + 1) % 4];
            const double ya = a.e[PolyScanVertex::Y], yb = b.e[PolyScanVertex::Y];
            // Half-open in y, so that a vertex shared by two edges is crossed once.
            if ((ya <= centre && centre < yb) || (yb <= centre && centre < ya))
                Mix(a, b, (centre - ya) / (yb - ya), mask, crossings[count++]);
        }
        for (size_t i = 1; i < count; ++i) // at most four: insertion sort by x
            for (size_t j = i; j > 0 && crossings[j].e[PolyScanVertex::X] < crossings[j - 1].e[PolyScanVertex::X]; --j)
                std::swap(crossings[j], crossings[j - 1]);
        // Crossings pair up as entry and exit, so a quad whose sides cross each other can fill two
        // separate spans in one row.
        for (size_t i = 0; i + 1 < count; i += 2) {
            int a = 0, b = -1;
            SpanPixels(crossings[i], crossings[i + 1], a, b);
            // FillSpan relies on this check: it takes the address of the first pixel before its
            // loop.
            if (b < a) continue;
            m_filled += b - a + 1;
            FillSpan(y, crossings[i], crossings[i + 1]);
        }
    }
}

void CPolyScan_Polygon::ScanStrip(const PolyScanCorner* top, const PolyScanCorner* bottom, size_t count)
{
    for (size_t k = 1; k < count; ++k) {
        // Down one side and back along the other, so that consecutive corners form the quad's
        // edges; bottom k - 1 before bottom k would cross them. Fewer than two corners a side draw
        // nothing.
        const PolyScanCorner* corners[4] = {top + k - 1, top + k, bottom + k, bottom + k - 1};
        bool near = true;
        for (size_t c = 0; c < 4; ++c) {
            const PolyScanCorner& corner = *corners[c];
            near = near && std::abs(corner[0]) < kFarCorner && std::abs(corner[1]) < kFarCorner; // false for no number
            std::array<double, PolyScanVertex::kCount>& e = m_vertices[c].e;
            e[PolyScanVertex::X] = corner[0];
            e[PolyScanVertex::Y] = corner[1];
            e[PolyScanVertex::U] = corner[2];
            e[PolyScanVertex::V] = corner[3];
        }
        if (near && IsVisible()) PolyScan();
    }
}

void CPolyScan_Polygon::SpanPixels(const PolyScanVertex& left, const PolyScanVertex& right, int& first, int& last) const
{
    const double a = std::ceil(left.e[PolyScanVertex::X] - 0.5), b = std::floor(right.e[PolyScanVertex::X] - 0.5);
    // Written as a negation so that a NaN limit also gives the empty span.
    if (!(a <= b)) {
        first = 0, last = -1;
        return;
    }
    // Both ends count, unlike the rows: 2.5 to 5.5 gives pixels 2 to 5. Clipping can still leave
    // last below first, which callers must read as empty.
    first = int(std::max(a, double(m_clip.left)));
    last = int(std::min(b, double(m_clip.right - 1)));
}

void CPolyScan_Polygon::IncrementaliseX(const PolyScanVertex& left, const PolyScanVertex& right, int first,
                                        PolyScanVertex& start, PolyScanVertex& step) const
{
    const double x0 = left.e[PolyScanVertex::X], width = right.e[PolyScanVertex::X] - x0;
    // Values are taken at the first pixel's centre, not at the crossing. For a span from x 2 to 6
    // with an element going from 0 to 1, pixel 2 starts at 0.125 and the step is 0.25.
    const double t = width > 0 ? (first + 0.5 - x0) / width : 0;
    const unsigned mask =
        unsigned(m_mask & ~((1 << PolyScanVertex::X) | (1 << PolyScanVertex::Y))) & ((1u << PolyScanVertex::kCount) - 1);
    // Mix writes only masked elements; the rest must be zero because FillSpan reads and steps them
    // too.
    start = {};
    step = {};
    Mix(left, right, t, mask, start);
    if (width > 0)
        for (unsigned m = mask; m; m &= m - 1) {
            const size_t i = size_t(__builtin_ctz(m));
            step.e[i] = (right.e[i] - left.e[i]) / width;
        }
}

CScanQuad::CScanQuad(Kernel::CBaseBitmap& bitmap, const CRect& clip, int interpolationMask)
    : CPolyScan_Polygon(interpolationMask, clip & bitmap.GetClipRect()), m_bitmap(bitmap)
{
}

void CScanQuad::FillSpan(int y, const PolyScanVertex& left, const PolyScanVertex& right)
{
    int first = 0, last = -1;
    SpanPixels(left, right, first, last);
    PolyScanVertex value, step;
    IncrementaliseX(left, right, first, value, step);
    const CBlendPixelFormat format(m_bitmap);
    BYTE* pixel = m_bitmap.GetBits(CPoint(first, y));
    for (int x = first; x <= last; ++x, pixel += m_bitmap.GetBytesPerPixel()) {
        BlendPixel out;
        // Repeated adding of steps can drift slightly past the end values, hence the clamp.
        for (int c = 0; c < 3; ++c) out.c[c] = float(std::clamp(value.e[size_t(c)], 0.0, 1.0));
        format.Store(out, pixel);
        for (int i = 0; i < PolyScanVertex::kCount; ++i) value.e[size_t(i)] += step.e[size_t(i)];
    }
}
