#include "src/mesh/DEWarpQuad.h"

#include <cmath>

namespace {
// Source positions beyond this are outside any bitmap: the pixel keeps the background.
constexpr double kFarSource = 1e9;
} // namespace

CDEWarpQuad::CDEWarpQuad(Kernel::CBaseBitmap& bitmap, const CRect& clip, const CResampler* resampler,
                         const CRect& sourceRect)
    : CPolyScan_Polygon(kInterpolationMask, clip & bitmap.GetClipRect()), m_bitmap(bitmap), m_format(bitmap),
      m_resampler(resampler), m_x0(sourceRect.left), m_y0(sourceRect.top), m_width(sourceRect.Width()),
      m_height(sourceRect.Height())
{
}

void CDEWarpQuad::FillSpan(int y, const PolyScanVertex& left, const PolyScanVertex& right)
{
    if (!m_resampler || !m_source || m_source->Curve(CMesh_Patch::Top).Count() < 0 || !m_format.IsValid()) return;
    int first = 0, last = -1;
    SpanPixels(left, right, first, last);
    PolyScanVertex at, step;
    IncrementaliseX(left, right, first, at, step);
    double u = at.e[PolyScanVertex::U], v = at.e[PolyScanVertex::V];
    const double du = step.e[PolyScanVertex::U], dv = step.e[PolyScanVertex::V];
    const int bytes = m_bitmap.GetBytesPerPixel();
    BYTE* pixel = m_bitmap.GetBits(CPoint(first, y));
    BlendPixel sample;
    for (int x = first; x <= last; ++x, pixel += bytes, u += du, v += dv) {
        const O2DDblPoint p = m_source->Evaluate(u, v);
        const double sx = m_x0 + m_width * p.x, sy = m_y0 + m_height * p.y;
        if (!(std::abs(sx) < kFarSource && std::abs(sy) < kFarSource)) continue; // also no number
        m_resampler->Sample(sx, sy, sample);
        m_format.Store(sample, pixel);
    }
}
