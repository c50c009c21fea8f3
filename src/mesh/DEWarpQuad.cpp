#include "src/mesh/DEWarpQuad.h"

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

void CDEWarpQuad::FillSpan(int y, const PolyScanVertex& left, const PolyScanVertex& right)
{
    if (!m_resampler || !m_format.IsValid() || !m_bits) return;
    int first = 0, last = -1;
    SpanPixels(left, right, first, last);
    PolyScanVertex at, step;
    IncrementaliseX(left, right, first, at, step);
    double sx = at.e[PolyScanVertex::U], sy = at.e[PolyScanVertex::V];
    const double dx = step.e[PolyScanVertex::U], dy = step.e[PolyScanVertex::V];
    const size_t row = size_t(y - m_clip.top) * size_t(m_clip.Width()) - size_t(m_clip.left);
    double* xs = m_positions->xs.data() + row;
    double* ys = m_positions->ys.data() + row;
    for (int x = first; x <= last; ++x, sx += dx, sy += dy) {
        if (!(std::abs(sx) < kFarSource && std::abs(sy) < kFarSource)) continue; // also no number
        xs[x] = sx;
        ys[x] = sy;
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
