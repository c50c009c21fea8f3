#include "src/mesh/DEWarpQuad.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// Source positions beyond this are outside any bitmap: the pixel keeps the background.
constexpr double kFarSource = 1e9;
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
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
    const size_t pixels = m_clip.IsRectEmpty() ? 0 : size_t(m_clip.Width()) * size_t(m_clip.Height());
    m_positions->xs.assign(pixels, kNone);
    m_positions->ys.assign(pixels, kNone);
}

CDEWarpQuad::~CDEWarpQuad()
{
    m_positions->held = false;
}

void CDEWarpQuad::PolyScan()
{
    if (!m_resampler || !m_format.IsValid() || !m_bits) return;
    struct Point {
        double x, y, sx, sy; // device position and source position
    };
    Point corners[4];
    double top = m_vertices[0].e[PolyScanVertex::Y], bottom = top;
    for (size_t i = 0; i < 4; ++i) {
        const PolyScanVertex& v = m_vertices[i];
        corners[i] = {v.e[PolyScanVertex::X], v.e[PolyScanVertex::Y], v.e[PolyScanVertex::U], v.e[PolyScanVertex::V]};
        top = std::min(top, corners[i].y);
        bottom = std::max(bottom, corners[i].y);
    }
    // Clamped before conversion: corners may lie far outside, or be no numbers at all.
    if (!(top <= bottom)) return;
    const int firstRow = int(std::max(double(m_clip.top), std::ceil(top - 0.5)));
    const int lastRow = int(std::min(double(m_clip.bottom - 1), std::ceil(bottom - 0.5) - 1));
    // Each edge that is not level: its rows (half-open in y, so that a corner shared by two
    // edges is crossed once) and its change of x, source x and source y per unit of y.
    struct Edge {
        int top, bottom; // first row and one past the last
        Point from, slope;
    };
    Edge edges[4];
    size_t edgeCount = 0;
    for (size_t i = 0; i < 4; ++i) {
        const Point& a = corners[i];
        const Point& b = corners[(i + 1) % 4];
        if (!(a.y != b.y)) continue;
        const Point& upper = a.y < b.y ? a : b;
        const Point& lower = a.y < b.y ? b : a;
        const double dy = lower.y - upper.y;
        const auto row = [&](double at) { return int(std::clamp(std::ceil(at - 0.5), double(firstRow), double(lastRow + 1))); };
        edges[edgeCount++] = {row(upper.y), row(lower.y), upper,
                              {(lower.x - upper.x) / dy, 1, (lower.sx - upper.sx) / dy, (lower.sy - upper.sy) / dy}};
    }
    const std::ptrdiff_t width = m_clip.Width();
    for (int y = firstRow; y <= lastRow; ++y) {
        const double centre = y + 0.5;
        Point crossings[4];
        size_t count = 0;
        for (size_t i = 0; i < edgeCount; ++i) {
            const Edge& edge = edges[i];
            if (y < edge.top || y >= edge.bottom) continue;
            const double t = centre - edge.from.y;
            crossings[count++] = {edge.from.x + edge.slope.x * t, centre, edge.from.sx + edge.slope.sx * t,
                                  edge.from.sy + edge.slope.sy * t};
        }
        for (size_t i = 1; i < count; ++i) // at most four: insertion sort by x
            for (size_t j = i; j > 0 && crossings[j].x < crossings[j - 1].x; --j) std::swap(crossings[j], crossings[j - 1]);
        double* xs = m_positions->xs.data() + (y - m_clip.top) * width - m_clip.left;
        double* ys = m_positions->ys.data() + (y - m_clip.top) * width - m_clip.left;
        for (size_t i = 0; i + 1 < count; i += 2) {
            // Pixels whose centres lie on the span, the left and right ends included.
            const Point& left = crossings[i];
            const Point& right = crossings[i + 1];
            const double a = std::ceil(left.x - 0.5), b = std::floor(right.x - 0.5);
            if (!(a <= b)) continue;
            const int first = int(std::max(a, double(m_clip.left)));
            const int last = int(std::min(b, double(m_clip.right - 1)));
            if (last < first) continue;
            m_filled += last - first + 1;
            const double span = right.x - left.x;
            const double perPixel = span > 0 ? 1 / span : 0;
            const double dx = (right.sx - left.sx) * perPixel, dy = (right.sy - left.sy) * perPixel;
            double sx = left.sx + dx * (first + 0.5 - left.x), sy = left.sy + dy * (first + 0.5 - left.x);
            for (int x = first; x <= last; ++x, sx += dx, sy += dy) {
                if (!(std::abs(sx) < kFarSource && std::abs(sy) < kFarSource)) continue; // also no number
                xs[x] = sx;
                ys[x] = sy;
            }
        }
    }
}

void CDEWarpQuad::Flush()
{
    if (!m_resampler || !m_format.IsValid() || !m_bits || m_positions->xs.empty()) return;
    const int width = m_clip.Width();
    for (int y = m_clip.top; y < m_clip.bottom; ++y) {
        const double* xs = m_positions->xs.data() + size_t(y - m_clip.top) * size_t(width);
        const double* ys = m_positions->ys.data() + size_t(y - m_clip.top) * size_t(width);
        BYTE* row = m_bits + std::ptrdiff_t(y) * m_scanline + std::ptrdiff_t(m_clip.left) * m_pixelBytes;
        for (int i = 0; i < width;) {
            if (std::isnan(xs[i])) {
                ++i;
                continue;
            }
            int end = i + 1;
            while (end < width && !std::isnan(xs[end])) ++end;
            m_resampler->SampleSpan(xs + i, ys + i, end - i, row + std::ptrdiff_t(i) * m_pixelBytes, m_format);
            i = end;
        }
    }
}
