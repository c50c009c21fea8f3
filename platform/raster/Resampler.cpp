#include "platform/raster/Resampler.h"

#include "platform/raster/ResampleGrey.h"
#include "platform/raster/ResampleRows.h"
#include "platform/raster/ResampleTaps.h"
#include "platform/raster/TargetClones.h"
#include "platform/raster/WeightedRowSum.h"

#include <tbb/blocked_range.h>
#include <tbb/enumerable_thread_specific.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <cmath>
#include <cstring>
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

using Tap = ResampleTap;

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

CAxisTaps::CAxisTaps(int mode, int outputs, int inputs)
{
    const double step = double(inputs) / outputs;
    std::vector<Tap> taps;
    m_start.push_back(0);
    for (int o = 0; o < outputs; ++o) {
        TapsAt(mode, (o + 0.5) * step, std::max(1.0, step), taps);
        for (const Tap& t : taps) m_taps.push_back({std::clamp(t.index, 0, inputs - 1), t.weight});
        m_start.push_back(int(m_taps.size()));
    }
}

namespace {

using FloatX4 = float __attribute__((vector_size(16)));

// One source row, premultiplied (colours times alpha, then alpha), through the column taps.
// Each sum starts at 0 and adds its terms in the taps' order, each a float product on its own
// (the clones leave out fused multiply-adds), so the result does not depend on the processor.
ONDIX_TARGET_CLONES("avx2", "default") void RowPass(const float* premultiplied, int floats, const CAxisTaps& taps,
                                                       int outputs, float* out)
{
    if (floats == 4) {
        for (int x = 0; x < outputs; ++x, out += 4) {
            FloatX4 sum{};
            for (const Tap* t = taps.begin(x); t != taps.end(x); ++t) {
                FloatX4 v;
                std::memcpy(&v, premultiplied + t->index * 4, sizeof v);
                sum += v * t->weight;
            }
            std::memcpy(out, &sum, sizeof sum);
        }
        return;
    }
    for (int x = 0; x < outputs; ++x, out += floats) {
        std::fill(out, out + floats, 0.0f);
        for (const Tap* t = taps.begin(x); t != taps.end(x); ++t)
            for (int i = 0; i < floats; ++i) out[i] += premultiplied[t->index * floats + i] * t->weight;
    }
}

// Working rows of one thread of a resampling, kept from band to band and let go when the
// resampling ends: for a large picture they run to megabytes a thread.
struct ResampleScratch {
    std::vector<BlendPixel> pixels;
    std::vector<float> premultiplied, rows, sums;
};

// Output rows a task makes; the source rows their taps share are filtered once for them.
constexpr int kResampleBand = 32;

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

namespace {

// The bilinear taps of one axis as TapsAt gives them: the pixel at or left of the centre and,
// unless the centre is that pixel's, the next; weights normalised by their double sum.
struct BilinearTaps {
    int first = 0;
    int count = 0;
    float w[2] = {};
};

inline BilinearTaps BilinearTapsAt(double centre)
{
    BilinearTaps taps;
    const double c = centre - 0.5;
    taps.first = int(std::floor(c));
    double w[2] = {}, total = 0;
    for (int k = 0; k < 2; ++k) {
        const double d = std::fabs((taps.first + k) - c);
        const double weight = d < 1 ? 1 - d : 0;
        if (weight == 0) continue;
        w[taps.count++] = weight;
        total += weight;
    }
    for (int k = 0; k < taps.count; ++k) taps.w[k] = total != 0 ? float(w[k] / total) : float(w[k]);
    return taps;
}

} // namespace

void CResampler::SampleRow(const double* xs, const double* ys, int count, BlendPixel* out) const
{
    const Kernel::CBaseBitmap& source = m_acquirer.Bitmap();
    const CBlendPixelFormat& format = m_acquirer.Format();
    const BYTE* bits = source.GetBits();
    const int colours = format.GetModel();
    if (m_mode != ResampleMode::Bilinear || !bits || !format.IsEightBit() || colours == CBlendPixelFormat::CMYK) {
        for (int i = 0; i < count; ++i) Sample(xs[i], ys[i], out[i]);
        return;
    }
    // The bitmap's shape asked once for the row, not once a tap; the sums are Sample's, term
    // by term, with the samples read from the bytes.
    const int width = source.Width(), height = source.Height(), step = source.GetBytesPerPixel();
    const std::ptrdiff_t scanline = source.GetBytesPerScanline();
    const int alpha = format.AlphaIndex();
    int index[3] = {};
    for (int c = 0; c < colours; ++c) index[c] = format.SampleIndex(c);
    const std::array<float, 256>& unit = ByteToUnit();
    const auto pixelAt = [&](int x, int y) { return bits + std::ptrdiff_t(y) * scanline + std::ptrdiff_t(x) * step; };
    const auto inside = [&](int x, int y) { return x >= 0 && y >= 0 && x < width && y < height; };
    // Each pixel's taps worked out once; a row of a transform without a turn shares its
    // vertical taps.
    thread_local std::vector<BilinearTaps> acrossTaps, downTaps;
    acrossTaps.resize(size_t(count));
    downTaps.resize(size_t(count));
    for (int i = 0; i < count; ++i) {
        const BilinearTaps across = acrossTaps[size_t(i)] = BilinearTapsAt(xs[i]);
        const BilinearTaps down = downTaps[size_t(i)] =
            i > 0 && ys[i] == ys[i - 1] ? downTaps[size_t(i - 1)] : BilinearTapsAt(ys[i]);
        for (int r = 0; r < down.count; ++r)
            if (inside(across.first, down.first + r)) __builtin_prefetch(pixelAt(across.first, down.first + r));
    }
    for (int i = 0; i < count; ++i) {
        const BilinearTaps& across = acrossTaps[size_t(i)];
        const BilinearTaps& down = downTaps[size_t(i)];
        float sum[5] = {};
        for (int r = 0; r < down.count; ++r)
            for (int k = 0; k < across.count; ++k) {
                const int x = across.first + k, y = down.first + r;
                const float w = across.w[k] * down.w[r];
                if (!inside(x, y)) {
                    BlendPixel p;
                    m_acquirer.Acquire(x, y, p);
                    Accumulate(p, w, sum);
                    continue;
                }
                const BYTE* pixel = pixelAt(x, y);
                const float a = alpha >= 0 ? unit[pixel[alpha]] : 1.0f;
                for (int c = 0; c < colours; ++c) sum[c] += unit[pixel[index[c]]] * a * w;
                sum[4] += a * w;
            }
        Resolve(sum, out[i]);
    }
}

bool CResampler::Resample(Kernel::CBaseBitmap& target) const
{
    const Kernel::CBaseBitmap& source = m_acquirer.Bitmap();
    const CBlendPixelFormat& in = m_acquirer.Format();
    const CBlendPixelFormat out(target);
    if (!out.IsValid() || !source.HasPixels() || !target.HasPixels() || out.GetModel() != in.GetModel())
        return false;
    const int sw = source.Width(), sh = source.Height(), tw = target.Width(), th = target.Height();
    const CResampleRows rowsOf(in, out);
    const int floats = rowsOf.FloatsPerPixel();

    // Horizontal pass of the source rows a band of output rows reads, then the vertical pass.
    const CAxisTaps columns(m_mode, tw, sw), rows(m_mode, th, sh);
    const bool grey = ResamplesAsOpaqueGrey(source, target);
    tbb::enumerable_thread_specific<ResampleScratch> scratches;
    const auto band = [&](int top, int bottom) {
        if (grey) return ResampleOpaqueGreyRows(source, target, columns, rows, top, bottom);
        ResampleScratch& scratch = scratches.local();
        const int first = rows.FirstIndex(top), last = rows.LastIndex(bottom);
        const size_t rowFloats = size_t(tw) * size_t(floats);
        scratch.premultiplied.resize(size_t(sw) * size_t(floats));
        scratch.rows.resize(rowFloats * size_t(last - first + 1));
        scratch.sums.resize(rowFloats);
        for (int y = first; y <= last; ++y) {
            rowsOf.Read(source.GetRow(y), sw, scratch.premultiplied.data(), scratch.pixels);
            RowPass(scratch.premultiplied.data(), floats, columns, tw,
                    scratch.rows.data() + size_t(y - first) * rowFloats);
        }
        for (int y = top; y < bottom; ++y) {
            std::fill(scratch.sums.begin(), scratch.sums.end(), 0.0f);
            for (const Tap* t = rows.begin(y); t != rows.end(y); ++t)
                AddWeightedRow(scratch.rows.data() + size_t(t->index - first) * rowFloats, t->weight, int(rowFloats),
                            scratch.sums.data());
            rowsOf.Write(scratch.sums.data(), tw, target.GetRow(y), scratch.pixels);
        }
    };
    try {
        tbb::parallel_for(tbb::blocked_range<int>(0, (th + kResampleBand - 1) / kResampleBand, 1),
                          [&](const tbb::blocked_range<int>& range) {
                              for (int b = range.begin(); b != range.end(); ++b)
                                  band(b * kResampleBand, std::min(th, (b + 1) * kResampleBand));
                          });
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}
