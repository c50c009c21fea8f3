#include "platform/raster/Resampler.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

namespace {

int Normalised(int mode)
{
    switch (mode) {
    case ResampleMode::Nearest:
    case ResampleMode::Bilinear:
    case ResampleMode::Bicubic:
    case ResampleMode::Lanczos: return mode;
    default: return ResampleMode::Bilinear;
    }
}

double Support(int mode)
{
    switch (mode) {
    case ResampleMode::Nearest: return 0.5;
    case ResampleMode::Bicubic: return 2;
    case ResampleMode::Lanczos: return 3;
    default: return 1;
    }
}

double Kernel(int mode, double d)
{
    d = std::fabs(d);
    switch (mode) {
    case ResampleMode::Nearest: return d < 0.5 ? 1 : 0;
    case ResampleMode::Bicubic: // Catmull-Rom
        if (d < 1) return (1.5 * d - 2.5) * d * d + 1;
        if (d < 2) return ((-0.5 * d + 2.5) * d - 4) * d + 2;
        return 0;
    case ResampleMode::Lanczos: {
        if (d < 1e-9) return 1;
        if (d >= 3) return 0;
        const double x = M_PI * d;
        return 3 * std::sin(x) * std::sin(x / 3) / (x * x);
    }
    default: return d < 1 ? 1 - d : 0;
    }
}

struct Tap {
    int index;
    float weight;
};

// The source taps of one output position: centre in source pixels, filter scale >= 1.
void TapsAt(int mode, double centre, double scale, std::vector<Tap>& taps)
{
    taps.clear();
    const double support = Support(mode) * scale;
    const double c = centre - 0.5; // pixel index at the centre
    const int first = int(std::floor(c - support));
    const int last = int(std::ceil(c + support));
    double total = 0;
    for (int i = first; i <= last; ++i) {
        const double w = mode == ResampleMode::Nearest ? (int(std::floor(centre)) == i ? 1 : 0)
                                                       : Kernel(mode, (i - c) / scale);
        if (w == 0) continue;
        taps.push_back({i, float(w)});
        total += w;
    }
    if (total != 0)
        for (Tap& t : taps) t.weight = float(t.weight / total);
}

void Accumulate(const BlendPixel& p, float w, float sum[5])
{
    for (int i = 0; i < 4; ++i) sum[i] += p.c[i] * p.a * w;
    sum[4] += p.a * w;
}

void Resolve(const float sum[5], BlendPixel& out)
{
    out.a = std::clamp(sum[4], 0.0f, 1.0f);
    for (int i = 0; i < 4; ++i) out.c[i] = sum[4] > 1e-7f ? std::clamp(sum[i] / sum[4], 0.0f, 1.0f) : 0.0f;
}

} // namespace

CResampler::CResampler(const Kernel::CBaseBitmap& source, int mode, int acquireMethod, DWORD background)
    : m_mode(Normalised(mode)), m_acquirer(source, acquireMethod, background)
{
}

void CResampler::Sample(double x, double y, BlendPixel& out) const
{
    thread_local std::vector<Tap> xs, ys;
    TapsAt(m_mode, x, 1, xs);
    TapsAt(m_mode, y, 1, ys);
    float sum[5] = {};
    BlendPixel p;
    for (const Tap& ty : ys)
        for (const Tap& tx : xs) {
            m_acquirer.Acquire(tx.index, ty.index, p);
            Accumulate(p, tx.weight * ty.weight, sum);
        }
    Resolve(sum, out);
}

bool CResampler::Resample(Kernel::CBaseBitmap& target) const
{
    const Kernel::CBaseBitmap& source = m_acquirer.Bitmap();
    const CBlendPixelFormat out(target);
    if (!out.IsValid() || !source.HasPixels() || !target.HasPixels() ||
        out.GetModel() != m_acquirer.Format().GetModel())
        return false;
    const int sw = source.Width(), sh = source.Height(), tw = target.Width(), th = target.Height();
    const double sx = double(sw) / tw, sy = double(sh) / th;

    // Horizontal pass into premultiplied floats (tw x sh), then the vertical pass into the target.
    std::vector<float> rows;
    try {
        rows.resize(size_t(tw) * size_t(sh) * 5);
    } catch (const std::bad_alloc&) {
        return false;
    }
    CPixelAcquirer edge(source, AcquireMethod::ClampToEdge);
    tbb::parallel_for(tbb::blocked_range<int>(0, sh), [&](const tbb::blocked_range<int>& range) {
        std::vector<Tap> taps;
        BlendPixel p;
        for (int y = range.begin(); y != range.end(); ++y)
            for (int x = 0; x < tw; ++x) {
                TapsAt(m_mode, (x + 0.5) * sx, std::max(1.0, sx), taps);
                float* sum = &rows[(size_t(y) * tw + x) * 5];
                for (const Tap& t : taps) {
                    edge.Acquire(t.index, y, p);
                    Accumulate(p, t.weight, sum);
                }
            }
    });
    tbb::parallel_for(tbb::blocked_range<int>(0, th), [&](const tbb::blocked_range<int>& range) {
        std::vector<Tap> taps;
        BlendPixel p;
        for (int y = range.begin(); y != range.end(); ++y) {
            TapsAt(m_mode, (y + 0.5) * sy, std::max(1.0, sy), taps);
            BYTE* pixel = target.GetRow(y);
            for (int x = 0; x < tw; ++x, pixel += out.BytesPerPixel()) {
                float sum[5] = {};
                for (const Tap& t : taps) {
                    const float* src = &rows[(size_t(std::clamp(t.index, 0, sh - 1)) * tw + x) * 5];
                    for (int i = 0; i < 5; ++i) sum[i] += src[i] * t.weight;
                }
                Resolve(sum, p);
                out.Store(p, pixel);
            }
        }
    });
    return true;
}
