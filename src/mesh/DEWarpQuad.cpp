#include "src/mesh/DEWarpQuad.h"

#include <cmath>

namespace {
// Source positions beyond this are outside any bitmap: the pixel keeps the background.
constexpr double kFarSource = 1e9;
} // namespace

CDEWarpQuad::CDEWarpQuad(Kernel::CBaseBitmap& bitmap, const CRect& clip, const CResampler* resampler,
                         const CRect& sourceRect)
    : CPolyScan_Polygon(kInterpolationMask, clip & bitmap.GetClipRect()), m_format(bitmap),
      m_bits(bitmap.GetBits()), m_scanline(bitmap.GetBytesPerScanline()), m_pixelBytes(bitmap.GetBytesPerPixel()),
      m_resampler(resampler), m_x0(sourceRect.left), m_y0(sourceRect.top), m_width(sourceRect.Width()),
      m_height(sourceRect.Height())
{
}

void CDEWarpQuad::FillSpan(int y, const PolyScanVertex& left, const PolyScanVertex& right)
{
    if (!m_resampler || !m_source || m_source->IsEmpty() || !m_format.IsValid() || !m_bits) return;
    int first = 0, last = -1;
    SpanPixels(left, right, first, last);
    PolyScanVertex at, step;
    IncrementaliseX(left, right, first, at, step);
    double u = at.e[PolyScanVertex::U], v = at.e[PolyScanVertex::V];
    const double du = step.e[PolyScanVertex::U], dv = step.e[PolyScanVertex::V];
    const int count = last - first + 1;
    if (count <= 0) return;
    m_xs.resize(size_t(count));
    m_ys.resize(size_t(count));
    for (int i = 0; i < count; ++i, u += du, v += dv) {
        const O2DDblPoint p = m_source->Evaluate(u, v);
        m_xs[size_t(i)] = m_x0 + m_width * p.x;
        m_ys[size_t(i)] = m_y0 + m_height * p.y;
    }
    // Runs of positions inside any bitmap are sampled together; the others keep the background.
    BYTE* row = m_bits + std::ptrdiff_t(y) * m_scanline + std::ptrdiff_t(first) * m_pixelBytes;
    const auto placed = [&](int i) {
        return std::abs(m_xs[size_t(i)]) < kFarSource && std::abs(m_ys[size_t(i)]) < kFarSource; // also no number
    };
    for (int i = 0; i < count;) {
        if (!placed(i)) {
            ++i;
            continue;
        }
        int end = i + 1;
        while (end < count && placed(end)) ++end;
        m_resampler->SampleSpan(&m_xs[size_t(i)], &m_ys[size_t(i)], end - i, row + std::ptrdiff_t(i) * m_pixelBytes, m_format);
        i = end;
    }
}
