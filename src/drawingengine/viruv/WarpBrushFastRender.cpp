// The warp brush's full render for the common case: 8-bit pixels with alpha, a bilinear
// source and no mask. The field is spread to the pixels of a row once per row, sample
// positions are kept in fixed point, and each pixel reads its four source pixels straight
// from the rows. With the edge rule the taps beyond the source read its edge; with the other
// rules such pixels go through the source resampler as every other render does. Where the
// processor runs AVX2, runs of eight pixels whose taps all lie inside the source and are all
// opaque are blended together, with the same integer arithmetic.
#include "src/drawingengine/viruv/WarpBrush.h"

#include "platform/kernel/ColourOrder.h"
#include "platform/raster/BlendPixel.h"
#include "platform/raster/TargetClones.h"

#include <immintrin.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Sample positions in fixed point: 8 bits of fraction; the four weights sum to 2^16.
constexpr int kWfBits = 8;
constexpr int kWfSteps = 1 << kWfBits;
constexpr int kWfHalf = 1 << (2 * kWfBits - 1);
// Positions up to this many pixels left of or above the source keep their floor.
constexpr int kWfOffsetPixels = 1024;
constexpr float kWfOffset = float(kWfOffsetPixels * kWfSteps);
constexpr int kWfOffsetSteps = kWfOffsetPixels * kWfSteps;

bool WfIsBgra8(const Kernel::CBaseBitmap& bitmap)
{
    return bitmap.HasPixels() && bitmap.GetBitsPerPixel() == 32 && bitmap.GetColourOrder() == Kernel::ColourOrder::BGR;
}

// One field row at a real row position, blended between the two grid rows around it.
void WfFieldRow(const CWarpField& field, double gy, std::vector<float>& row)
{
    const int h = field.Height();
    const int y0 = std::clamp(int(std::floor(gy)), 0, h - 1);
    const int y1 = std::clamp(int(std::floor(gy)) + 1, 0, h - 1);
    const float fy = gy <= 0 ? 0.0f : float(gy - std::floor(gy));
    const float* above = field.Row(y0);
    const float* below = field.Row(y1);
    row.resize(size_t(field.Width()));
    for (size_t x = 0; x < row.size(); ++x) row[x] = (1 - fy) * above[x] + fy * below[x];
}

// Spreads a field row over count pixels: between grid points g and g + 1 (beyond the last
// grid point the last holds) the values run linearly over the factor's pixels, pixel k of them
// k / factor of the way.
class WfSpread {
public:
    WfSpread(int gridWidth, int factor, int count) : m_gridWidth(gridWidth), m_count(count), m_parts(size_t(factor))
    {
        const float step = 1.0f / float(factor);
        for (int k = 0; k < factor; ++k) m_parts[size_t(k)] = float(k) * step;
    }
    void Spread(const std::vector<float>& row, float* out) const
    {
        const int factor = int(m_parts.size());
        const float* parts = m_parts.data();
        // Whole intervals between two grid points first, then the rest point by point.
        const int whole = std::max(0, std::min(m_count / factor, m_gridWidth - 1));
        switch (factor) { // the usual factors with the pixels of an interval unrolled
        case 1: SpreadWhole<1>(row.data(), whole, parts, out); break;
        case 2: SpreadWhole<2>(row.data(), whole, parts, out); break;
        case 4: SpreadWhole<4>(row.data(), whole, parts, out); break;
        default: SpreadWhole<0>(row.data(), whole, parts, out, factor); break;
        }
        out += std::ptrdiff_t(whole) * factor;
        for (int x = whole * factor; x < m_count; ++x, ++out) {
            const int g = x / factor;
            const float a = row[size_t(std::min(g, m_gridWidth - 1))], b = row[size_t(std::min(g + 1, m_gridWidth - 1))];
            *out = a + parts[x % factor] * (b - a);
        }
    }

private:
    // The intervals g = 0 .. whole - 1, each with all its pixels: Factor of them, or factor for 0.
    template <int Factor>
    static void SpreadWhole(const float* row, int whole, const float* parts, float* out, int factor = Factor)
    {
        const int n = Factor ? Factor : factor;
        for (int g = 0; g < whole; ++g, out += n) {
            const float a = row[g], d = row[g + 1] - a;
            for (int k = 0; k < n; ++k) out[k] = a + parts[k] * d;
        }
    }

    int m_gridWidth, m_count;
    std::vector<float> m_parts;
};

// The sample at (x + 0.5 + d) lies between columns floor(x + d) and the next: its position in
// steps. The offset keeps the truncation a floor, the half rounds to the nearest step.
int WfSteps(float x, float d) { return int((x + d) * kWfSteps + kWfOffset + 0.5f) - kWfOffsetSteps; }

BYTE WfByte(float value) { return BYTE(std::clamp(value + 0.5f, 0.0f, 255.0f)); }

// One channel (the byte at shift) of the four taps of eight pixels, weighted and rounded.
[[gnu::target("arch=x86-64-v3"), gnu::always_inline]] inline __m256i WfChannelV3(const __m256i (&taps)[4],
                                                                                 const __m256i (&weights)[4], int shift)
{
    const __m256i byte = _mm256_set1_epi32(0xFF);
    __m256i sum = _mm256_set1_epi32(kWfHalf);
    for (int t = 0; t < 4; ++t)
        sum = _mm256_add_epi32(sum, _mm256_mullo_epi32(weights[t], _mm256_and_si256(_mm256_srli_epi32(taps[t], shift), byte)));
    return _mm256_srli_epi32(sum, 2 * kWfBits);
}

// Both taps of a row for eight pixels at byte offsets from top, each pair of neighbours read
// as 8 bytes (plain loads: gathers are slower on some processors): pixels 0 to 3 and 4 to 7.
struct WfTapPairs {
    __m256i first, second;
};
[[gnu::target("arch=x86-64-v3"), gnu::always_inline]] inline WfTapPairs WfReadPairsV3(const BYTE* top, const int* offsets)
{
    long long pairs[8];
    for (int i = 0; i < 8; ++i) std::memcpy(&pairs[i], top + offsets[i], 8);
    return {_mm256_set_epi64x(pairs[3], pairs[2], pairs[1], pairs[0]), _mm256_set_epi64x(pairs[7], pairs[6], pairs[5], pairs[4])};
}

// The left (right false) or right taps of eight pixels, in the pixels' order.
[[gnu::target("arch=x86-64-v3"), gnu::always_inline]] inline __m256i WfTapsV3(const WfTapPairs& pairs, bool right)
{
    const __m256 first = _mm256_castsi256_ps(pairs.first), second = _mm256_castsi256_ps(pairs.second);
    // Pixels 0, 1, 4, 5 | 2, 3, 6, 7 from the shuffle; the 8-byte permute restores 0 to 7.
    const __m256 mixed = right ? _mm256_shuffle_ps(first, second, _MM_SHUFFLE(3, 1, 3, 1))
                               : _mm256_shuffle_ps(first, second, _MM_SHUFFLE(2, 0, 2, 0));
    return _mm256_permute4x64_epi64(_mm256_castps_si256(mixed), _MM_SHUFFLE(3, 1, 2, 0));
}

// Blends runs of eight pixels of a row from x on while all their taps lie inside the source
// (sw x sh, rows stride bytes apart from top, byte offsets within an int) and are opaque;
// answers where the first run that does not stops, or count.
// WfSteps of eight lanes, operation by operation.
[[gnu::target("arch=x86-64-v3"), gnu::always_inline]] inline __m256i WfStepsV3(__m256 x, __m256 d)
{
    const __m256 scaled = _mm256_mul_ps(_mm256_add_ps(x, d), _mm256_set1_ps(float(kWfSteps)));
    const __m256 at = _mm256_add_ps(_mm256_add_ps(scaled, _mm256_set1_ps(kWfOffset)), _mm256_set1_ps(0.5f));
    return _mm256_sub_epi32(_mm256_cvttps_epi32(at), _mm256_set1_epi32(kWfOffsetSteps));
}

[[gnu::target("arch=x86-64-v3")]] int WfOpaqueRunsV3(const BYTE* top, int stride, int sw, int sh, const float* dxs,
                                                     const float* dys, int y, int x, int count, BYTE* out)
{
    const __m256i steps = _mm256_set1_epi32(kWfSteps), fraction = _mm256_set1_epi32(kWfSteps - 1);
    const __m256i none = _mm256_set1_epi32(-1);
    const __m256i lastX = _mm256_set1_epi32(sw - 1), lastY = _mm256_set1_epi32(sh - 1);
    const __m256i opaque = _mm256_set1_epi32(int(0xFF000000u));
    for (; x + 8 <= count; x += 8) {
        const __m256 columns = _mm256_add_ps(_mm256_set1_ps(float(x)), _mm256_setr_ps(0, 1, 2, 3, 4, 5, 6, 7));
        const __m256i u = WfStepsV3(columns, _mm256_loadu_ps(dxs + x));
        const __m256i v = WfStepsV3(_mm256_set1_ps(float(y)), _mm256_loadu_ps(dys + x));
        const __m256i x0 = _mm256_srai_epi32(u, kWfBits), y0 = _mm256_srai_epi32(v, kWfBits);
        // 0 <= x0 < sw - 1 and 0 <= y0 < sh - 1: the taps x0 + 1 and y0 + 1 are inside too.
        const __m256i inside = _mm256_and_si256(_mm256_and_si256(_mm256_cmpgt_epi32(x0, none), _mm256_cmpgt_epi32(lastX, x0)),
                                                _mm256_and_si256(_mm256_cmpgt_epi32(y0, none), _mm256_cmpgt_epi32(lastY, y0)));
        if (_mm256_movemask_epi8(inside) != -1) break;
        const __m256i at = _mm256_add_epi32(_mm256_mullo_epi32(y0, _mm256_set1_epi32(stride)), _mm256_slli_epi32(x0, 2));
        alignas(32) int offsets[2][8];
        _mm256_store_si256(reinterpret_cast<__m256i*>(offsets[0]), at);
        _mm256_store_si256(reinterpret_cast<__m256i*>(offsets[1]), _mm256_add_epi32(at, _mm256_set1_epi32(stride)));
        const WfTapPairs above = WfReadPairsV3(top, offsets[0]), below = WfReadPairsV3(top, offsets[1]);
        const __m256i taps[4] = {WfTapsV3(above, false), WfTapsV3(above, true), WfTapsV3(below, false),
                                 WfTapsV3(below, true)};
        const __m256i alphas = _mm256_and_si256(_mm256_and_si256(taps[0], taps[1]), _mm256_and_si256(taps[2], taps[3]));
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(alphas, opaque), opaque)) != -1) break;
        const __m256i fx = _mm256_and_si256(u, fraction), fy = _mm256_and_si256(v, fraction);
        const __m256i gx = _mm256_sub_epi32(steps, fx), gy = _mm256_sub_epi32(steps, fy);
        const __m256i weights[4] = {_mm256_mullo_epi32(gx, gy), _mm256_mullo_epi32(fx, gy), _mm256_mullo_epi32(gx, fy),
                                    _mm256_mullo_epi32(fx, fy)};
        __m256i pixels = _mm256_or_si256(opaque, WfChannelV3(taps, weights, 0));
        pixels = _mm256_or_si256(pixels, _mm256_slli_epi32(WfChannelV3(taps, weights, 8), 8));
        pixels = _mm256_or_si256(pixels, _mm256_slli_epi32(WfChannelV3(taps, weights, 16), 16));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 4 * std::ptrdiff_t(x)), pixels);
    }
    return std::min(x, count);
}

} // namespace

bool CWarpBrush::RenderBilinear8(Kernel::CBaseBitmap& target, CEffectFilterProgress* progress) const
{
    const CResampler& resampler = *m_SourceResampler;
    const Kernel::CBaseBitmap& source = resampler.Acquirer().Bitmap();
    if (resampler.GetMode() != ResampleMode::Bilinear || !WfIsBgra8(source) || !WfIsBgra8(target)) return false;
    const CBlendPixelFormat format(target);
    const int sw = source.Width(), sh = source.Height(), tw = target.Width(), th = target.Height();
    const bool clampEdges = resampler.Acquirer().GetMethod() == AcquireMethod::ClampToEdge;
    // Rows are reached from the first by their stride, which may be negative (bottom-up storage).
    const BYTE* sourceTop = source.GetRow(0);
    const std::ptrdiff_t stride = sh > 1 ? source.GetRow(1) - sourceTop : 0;
    std::vector<float> rowX, rowY, dxs(static_cast<size_t>(tw)), dys(static_cast<size_t>(tw));
    const WfSpread spread(m_FieldX->Width(), m_Factor, tw);
    // The vector version reaches taps by 32-bit byte offsets from the first row.
    const bool vectorRuns = RunsX86_64V3() && std::abs(stride) * std::ptrdiff_t(sh) < INT_MAX - 8;
    for (int y = 0; y < th; ++y) {
        const double gy = double(y) / m_Factor;
        WfFieldRow(*m_FieldX, gy, rowX);
        WfFieldRow(*m_FieldY, gy, rowY);
        spread.Spread(rowX, dxs.data());
        spread.Spread(rowY, dys.data());
        BYTE* const row = target.GetRow(y);
        // Runs the vector version takes are skipped; the next eight pixels after one it
        // refuses are rendered one by one.
        for (int x = 0, plainUntil = 0; x < tw; ++x) {
            if (x >= plainUntil && vectorRuns) {
                x = WfOpaqueRunsV3(sourceTop, int(stride), sw, sh, dxs.data(), dys.data(), y, x, tw, row);
                if (x >= tw) break;
                plainUntil = x + 8;
            }
            BYTE* const out = row + 4 * std::ptrdiff_t(x);
            const int u = WfSteps(float(x), dxs[size_t(x)]), v = WfSteps(float(y), dys[size_t(x)]);
            int x0 = u >> kWfBits, y0 = v >> kWfBits;
            int x1 = x0 + 1, y1 = y0 + 1;
            if (x0 < 0 || y0 < 0 || x1 >= sw || y1 >= sh) {
                if (!clampEdges) {
                    RenderPixel(target, format, x, y, O2DDblPoint(dxs[size_t(x)], dys[size_t(x)]));
                    continue;
                }
                x0 = std::clamp(x0, 0, sw - 1), x1 = std::clamp(x1, 0, sw - 1);
                y0 = std::clamp(y0, 0, sh - 1), y1 = std::clamp(y1, 0, sh - 1);
            }
            const int fx = u & (kWfSteps - 1), fy = v & (kWfSteps - 1);
            const BYTE* top = sourceTop + stride * y0;
            const BYTE* bottom = sourceTop + stride * y1;
            const BYTE* p[4] = {top + 4 * x0, top + 4 * x1, bottom + 4 * x0, bottom + 4 * x1};
            if ((p[0][3] & p[1][3] & p[2][3] & p[3][3]) == 255) {
                const int w00 = (kWfSteps - fx) * (kWfSteps - fy), w01 = fx * (kWfSteps - fy);
                const int w10 = (kWfSteps - fx) * fy, w11 = fx * fy;
                for (int i = 0; i < 3; ++i)
                    out[i] = BYTE((w00 * p[0][i] + w01 * p[1][i] + w10 * p[2][i] + w11 * p[3][i] + kWfHalf) >> (2 * kWfBits));
                out[3] = 255;
                continue;
            }
            // Colours weighted by alpha, so that transparent pixels lend no colour.
            const float ffx = float(fx) / kWfSteps, ffy = float(fy) / kWfSteps;
            const float a[4] = {(1 - ffx) * (1 - ffy) * p[0][3], ffx * (1 - ffy) * p[1][3], (1 - ffx) * ffy * p[2][3],
                                ffx * ffy * p[3][3]};
            const float alpha = a[0] + a[1] + a[2] + a[3];
            for (int i = 0; i < 3; ++i)
                out[i] = alpha > 1e-4f ? WfByte((a[0] * p[0][i] + a[1] * p[1][i] + a[2] * p[2][i] + a[3] * p[3][i]) / alpha) : 0;
            out[3] = WfByte(alpha);
        }
        if (progress) progress->SetProgress(int(std::lround(100.0 * (y + 1) / th)));
    }
    return true;
}
