// CResampler::SampleSpan. Bilinear and bicubic positions whose taps all lie inside an 8-bit
// source with alpha, written in the same layout, are summed from the bytes: four samples a
// vector, premultiplied by alpha, each tap row filtered across and then the rows down; bilinear
// ones whose taps are all opaque, eight at a time in fixed point (BilinearSpan.h), where alpha
// changes nothing and weights in 1/256 steps keep within a level. Other pixels and positions
// near the edge, where the acquirer answers, go through Sample.
#include "platform/raster/Resampler.h"

#include "platform/raster/BilinearSpan.h"
#include "platform/raster/TargetClones.h"

#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

using FloatX4 = float __attribute__((vector_size(16)));
using IntX4 = int __attribute__((vector_size(16)));
using ByteX4 = unsigned char __attribute__((vector_size(4)));
constexpr int kAlpha = 3; // the lane of alpha: the fast path takes formats with alpha last
constexpr FloatX4 kColours = {1, 1, 1, 0}, kAlphaLane = {0, 0, 0, 1};

// The taps of one axis: the first source index and the normalised weights.
template <int Taps> struct AxisTaps {
    int first = 0;
    float w[Taps] = {};
};

// The taps at a continuous position when all of them lie in [0, size); false otherwise. Two
// taps are bilinear, four Catmull-Rom (its kernel at the distances 1 + d, d, 1 - d and 2 - d,
// which sum to 1).
template <int Taps> [[gnu::always_inline]] inline bool TapsInside(double position, int size, AxisTaps<Taps>& taps)
{
    constexpr int before = Taps / 2 - 1; // taps before the one at or left of the position
    const double c = position - 0.5;
    if (!(c >= before && c < size - Taps / 2)) return false; // also no number
    const int whole = int(c); // c >= 0: truncation is the floor
    const double d = c - whole;
    taps.first = whole - before;
    if constexpr (Taps == 2) {
        taps.w[0] = float(1 - d);
        taps.w[1] = float(d);
    } else {
        const double d2 = d * d, d3 = d2 * d;
        taps.w[0] = float(-0.5 * d3 + d2 - 0.5 * d);
        taps.w[1] = float(1.5 * d3 - 2.5 * d2 + 1);
        taps.w[2] = float(-1.5 * d3 + 2 * d2 + 0.5 * d);
        taps.w[3] = float(0.5 * d3 - 0.5 * d2);
    }
    return true;
}

// Whether pixels of both formats are four 8-bit samples with alpha last, in one memory order,
// that the blending form takes as they are.
bool SameDirectLayout(const CBlendPixelFormat& a, const CBlendPixelFormat& b)
{
    if (!a.IsEightBit() || !b.IsEightBit() || a.BytesPerPixel() != 4 || b.BytesPerPixel() != 4 || a.AlphaIndex() != kAlpha ||
        a.GetModel() != CBlendPixelFormat::RGB || b.GetModel() != a.GetModel() || b.AlphaIndex() != a.AlphaIndex())
        return false;
    for (int i = 0; i < 3; ++i)
        if (a.SampleIndex(i) != b.SampleIndex(i)) return false;
    return true;
}

// The sum of a row of taps, colours times alpha (in bytes squared) and alpha (in bytes).
template <int Taps> inline FloatX4 PremultipliedRow(const BYTE* pixel, const AxisTaps<Taps>& across)
{
    FloatX4 sum{};
    for (int k = 0; k < Taps; ++k, pixel += 4) {
        ByteX4 bytes;
        std::memcpy(&bytes, pixel, 4);
        const FloatX4 v = __builtin_convertvector(bytes, FloatX4);
        sum += v * (kColours * v[kAlpha] + kAlphaLane) * across.w[k];
    }
    return sum;
}

// Colours back from premultiplied, as Sample resolves them (0 where alpha is about none), and
// every sample clamped, rounded and stored as a byte.
inline void StoreResolved(FloatX4 sum, BYTE* pixel)
{
    const float a = sum[kAlpha];
    FloatX4 out = a > 255e-7f ? sum / a : FloatX4{};
    out = out * kColours + kAlphaLane * a;
    out = out < 0 ? FloatX4{} : out;
    out = out > 255 ? FloatX4{} + 255 : out;
    const ByteX4 bytes = __builtin_convertvector(__builtin_convertvector(out + 0.5f, IntX4), ByteX4);
    std::memcpy(pixel, &bytes, 4);
}

// The span from its bytes where the taps lie inside, through Sample elsewhere.
template <int Taps>
[[gnu::always_inline]] inline void SampleDirect(const CResampler& resampler, const double* xs, const double* ys, int count, BYTE* pixels,
                  const CBlendPixelFormat& format)
{
    const Kernel::CBaseBitmap& source = resampler.Acquirer().Bitmap();
    const int width = source.Width(), height = source.Height();
    const BYTE* bits = source.GetBits();
    const std::ptrdiff_t scanline = source.GetBytesPerScanline();
    AxisTaps<Taps> across, down;
    for (int i = 0; i < count; ++i, pixels += 4) {
        if (!TapsInside(xs[i], width, across) || !TapsInside(ys[i], height, down)) {
            BlendPixel sample;
            resampler.Sample(xs[i], ys[i], sample);
            format.Store(sample, pixels);
            continue;
        }
        const BYTE* row = bits + std::ptrdiff_t(down.first) * scanline + std::ptrdiff_t(across.first) * 4;
        FloatX4 sum{};
        for (int r = 0; r < Taps; ++r, row += scanline) sum += PremultipliedRow(row, across) * down.w[r];
        StoreResolved(sum, pixels);
    }
}

// Whether the processor runs AVX2 and the source's pixels are 32-bit indices apart from the first.
bool WideFits(const Kernel::CBaseBitmap& source)
{
    const std::ptrdiff_t scanline = source.GetBytesPerScanline();
    return RunsX86_64V3() && scanline % 4 == 0 && std::ptrdiff_t(source.Height()) * (scanline / 4) < std::ptrdiff_t(1) << 31;
}

#define ONDIX_AVX2 [[gnu::target("arch=x86-64-v3"), gnu::always_inline]] inline

// ka a + kb b + kc c.
ONDIX_AVX2 __m256 Combined(__m256 a, float ka, __m256 b, float kb, __m256 c, float kc)
{
    return _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(a, _mm256_set1_ps(ka)), _mm256_mul_ps(b, _mm256_set1_ps(kb))),
                         _mm256_mul_ps(c, _mm256_set1_ps(kc)));
}

// The weights of an axis' taps at the fractions f, as TapsInside makes them.
template <int Taps> ONDIX_AVX2 void EightWeights(__m256 f, __m256 (&w)[Taps])
{
    const __m256 one = _mm256_set1_ps(1);
    if constexpr (Taps == 2) {
        w[0] = _mm256_sub_ps(one, f);
        w[1] = f;
    } else {
        const __m256 f2 = _mm256_mul_ps(f, f), f3 = _mm256_mul_ps(f2, f), half = _mm256_set1_ps(0.5f);
        w[0] = Combined(f3, -0.5f, f2, 1, f, -0.5f);
        w[1] = _mm256_add_ps(Combined(f3, 1.5f, f2, -2.5f, f, 0), one);
        w[2] = Combined(f3, -1.5f, f2, 2, f, 0.5f);
        w[3] = _mm256_mul_ps(_mm256_sub_ps(f3, f2), half);
    }
}

// The weights of the taps of eight positions along one axis: pair of four doubles each,
// already less one half.
template <int Taps> ONDIX_AVX2 void EightTaps(__m256d low, __m256d high, __m256 (&w)[Taps])
{
    const __m128i wholeLow = _mm256_cvttpd_epi32(low), wholeHigh = _mm256_cvttpd_epi32(high);
    const __m256 f = _mm256_set_m128(_mm256_cvtpd_ps(_mm256_sub_pd(high, _mm256_cvtepi32_pd(wholeHigh))),
                                     _mm256_cvtpd_ps(_mm256_sub_pd(low, _mm256_cvtepi32_pd(wholeLow))));
    EightWeights<Taps>(f, w);
}

// Tap k of a row of taps of eight positions as taps[k], the positions' first taps firsts[i]
// pixels from bits: each position's taps read together in one load (plain loads: gathers are
// slow on some processors) and turned into vectors by tap.
template <int Taps> ONDIX_AVX2 void ReadTapRows(const int* bits, const int* firsts, __m256i (&taps)[Taps])
{
    if constexpr (Taps == 2) {
        long long pairs[8];
        for (int i = 0; i < 8; ++i) std::memcpy(&pairs[i], bits + firsts[i], 8);
        // Positions 0, 1 | 4, 5 and 2, 3 | 6, 7: the shuffle takes first or second taps in order.
        const __m256 a = _mm256_castsi256_ps(_mm256_set_epi64x(pairs[5], pairs[4], pairs[1], pairs[0]));
        const __m256 b = _mm256_castsi256_ps(_mm256_set_epi64x(pairs[7], pairs[6], pairs[3], pairs[2]));
        taps[0] = _mm256_castps_si256(_mm256_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0)));
        taps[1] = _mm256_castps_si256(_mm256_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1)));
    } else {
        // Position i and i + 4 in one vector, then a 4 x 4 transpose in each half.
        __m256i v[4];
        for (int i = 0; i < 4; ++i)
            v[i] = _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bits + firsts[i]))),
                                           _mm_loadu_si128(reinterpret_cast<const __m128i*>(bits + firsts[i + 4])), 1);
        const __m256i low01 = _mm256_unpacklo_epi32(v[0], v[1]), low23 = _mm256_unpacklo_epi32(v[2], v[3]);
        const __m256i high01 = _mm256_unpackhi_epi32(v[0], v[1]), high23 = _mm256_unpackhi_epi32(v[2], v[3]);
        taps[0] = _mm256_unpacklo_epi64(low01, low23);
        taps[1] = _mm256_unpackhi_epi64(low01, low23);
        taps[2] = _mm256_unpacklo_epi64(high01, high23);
        taps[3] = _mm256_unpackhi_epi64(high01, high23);
    }
}

// The tap pixels of every position whose taps all lie inside the source, copied into taps:
// position i's Taps rows of Taps pixels from pixel i * Taps * Taps on; the others' left as they
// were. Their addresses are worked out first and the copies then made in a tight loop, so that
// the memory loads of a sparse span (a large reduction reads pixels far apart) overlap, where
// among the sums' arithmetic only a few would be waiting at a time.
template <int Taps> void GatherTaps(const Kernel::CBaseBitmap& source, const double* xs, const double* ys, int count, int* taps)
{
    const BYTE* bits = source.GetBits();
    const int width = source.Width(), height = source.Height();
    const std::ptrdiff_t scanline = source.GetBytesPerScanline();
    thread_local std::vector<std::ptrdiff_t> offsets;
    offsets.resize(size_t(count));
    std::ptrdiff_t* const firsts = offsets.data();
    AxisTaps<Taps> across, down;
    for (int i = 0; i < count; ++i)
        firsts[i] = TapsInside(xs[i], width, across) && TapsInside(ys[i], height, down)
                        ? std::ptrdiff_t(down.first) * scanline + std::ptrdiff_t(across.first) * 4
                        : -1;
    for (int i = 0; i < count; ++i, taps += Taps * Taps) {
        if (firsts[i] < 0) continue;
        const BYTE* row = bits + firsts[i];
        for (int r = 0; r < Taps; ++r, row += scanline) std::memcpy(taps + r * Taps, row, 4 * Taps);
    }
}

// Eight positions at once with AVX2 while all their taps lie inside the source, the sums of
// SampleDirect from the taps GatherTaps copied: colours times alpha, each tap row weighted
// across, then the rows down. Returns how many positions it sampled.
template <int Taps>
[[gnu::target("arch=x86-64-v3")]] int SampleEights(const Kernel::CBaseBitmap& source, const double* xs, const double* ys,
                                            int count, const int* gathered, BYTE* pixels)
{
    constexpr int before = Taps / 2 - 1, perPosition = Taps * Taps;
    alignas(32) static constexpr int kFirsts[8] = {0, perPosition, 2 * perPosition, 3 * perPosition,
                                                    4 * perPosition, 5 * perPosition, 6 * perPosition, 7 * perPosition};
    const __m256i byte = _mm256_set1_epi32(0xFF), opaqueAlpha = _mm256_set1_epi32(int(0xFF000000u));
    const __m256d half = _mm256_set1_pd(0.5), low = _mm256_set1_pd(before);
    const __m256d highX = _mm256_set1_pd(source.Width() - Taps / 2), highY = _mm256_set1_pd(source.Height() - Taps / 2);
    const __m256 none = _mm256_set1_ps(255e-7f), top = _mm256_set1_ps(255), round = _mm256_set1_ps(0.5f),
                 nothing = _mm256_setzero_ps();
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        // Centres in pixel indices; every tap inside on both axes for all eight.
        const __m256d c[4] = {_mm256_sub_pd(_mm256_loadu_pd(xs + i), half), _mm256_sub_pd(_mm256_loadu_pd(xs + i + 4), half),
                              _mm256_sub_pd(_mm256_loadu_pd(ys + i), half), _mm256_sub_pd(_mm256_loadu_pd(ys + i + 4), half)};
        __m256d inside = _mm256_castsi256_pd(_mm256_set1_epi64x(-1));
        for (int k = 0; k < 4; ++k)
            inside = _mm256_and_pd(inside, _mm256_and_pd(_mm256_cmp_pd(c[k], low, _CMP_GE_OQ),
                                                         _mm256_cmp_pd(c[k], k < 2 ? highX : highY, _CMP_LT_OQ)));
        if (_mm256_movemask_pd(inside) != 0xF) break;
        __m256 wx[Taps], wy[Taps];
        EightTaps<Taps>(c[0], c[1], wx);
        EightTaps<Taps>(c[2], c[3], wy);
        __m256i taps[Taps][Taps], every = _mm256_set1_epi32(-1);
        for (int r = 0; r < Taps; ++r) {
            ReadTapRows<Taps>(gathered + i * perPosition + r * Taps, kFirsts, taps[r]);
            for (int k = 0; k < Taps; ++k) every = _mm256_and_si256(every, taps[r][k]);
        }
        // When every tap is opaque, premultiplying by alpha and dividing by it again change
        // nothing: the colours are the weighted sums of the bytes and alpha is full.
        const bool opaque = _mm256_testc_si256(every, opaqueAlpha);
        __m256 sum[4] = {nothing, nothing, nothing, nothing};
        for (int r = 0; r < Taps; ++r) {
            __m256 across[4] = {nothing, nothing, nothing, nothing};
            for (int k = 0; k < Taps; ++k) {
                const __m256i p = taps[r][k];
                const __m256 wa = opaque ? wx[k] : _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_srli_epi32(p, 24)), wx[k]);
                across[3] = _mm256_add_ps(across[3], wa);
                for (int ch = 0; ch < 3; ++ch) {
                    const __m256 value = _mm256_cvtepi32_ps(_mm256_and_si256(_mm256_srli_epi32(p, 8 * ch), byte));
                    across[ch] = _mm256_add_ps(across[ch], _mm256_mul_ps(value, wa));
                }
            }
            for (int ch = 0; ch < 4; ++ch) sum[ch] = _mm256_add_ps(sum[ch], _mm256_mul_ps(across[ch], wy[r]));
        }
        __m256i out = opaqueAlpha;
        if (opaque) {
            for (int ch = 0; ch < 3; ++ch) {
                const __m256i b = _mm256_cvttps_epi32(_mm256_add_ps(_mm256_min_ps(_mm256_max_ps(sum[ch], nothing), top), round));
                out = _mm256_or_si256(out, _mm256_slli_epi32(b, 8 * ch));
            }
        } else {
            // Colours back from premultiplied (0 where alpha is about none), clamped, rounded.
            const __m256 shows = _mm256_cmp_ps(sum[3], none, _CMP_GT_OQ);
            out = _mm256_cvttps_epi32(_mm256_add_ps(_mm256_min_ps(_mm256_max_ps(sum[3], nothing), top), round));
            out = _mm256_slli_epi32(out, 24);
            for (int ch = 0; ch < 3; ++ch) {
                const __m256 value = _mm256_and_ps(shows, _mm256_div_ps(sum[ch], sum[3]));
                const __m256i b = _mm256_cvttps_epi32(_mm256_add_ps(_mm256_min_ps(_mm256_max_ps(value, nothing), top), round));
                out = _mm256_or_si256(out, _mm256_slli_epi32(b, 8 * ch));
            }
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixels + 4 * i), out);
    }
    return i;
}

ONDIX_TARGET_CLONES("avx2", "default")
void SampleDirectBilinear(const CResampler& resampler, const double* xs, const double* ys, int count, BYTE* pixels,
                          const CBlendPixelFormat& format)
{
    SampleDirect<2>(resampler, xs, ys, count, pixels, format);
}

ONDIX_TARGET_CLONES("avx2", "default")
void SampleDirectBicubic(const CResampler& resampler, const double* xs, const double* ys, int count, BYTE* pixels,
                         const CBlendPixelFormat& format)
{
    SampleDirect<4>(resampler, xs, ys, count, pixels, format);
}

} // namespace

void CResampler::SampleSpan(const double* xs, const double* ys, int count, BYTE* pixels,
                            const CBlendPixelFormat& format) const
{
    const bool direct = m_acquirer.Bitmap().HasPixels() && SameDirectLayout(m_acquirer.Format(), format);
    if (direct && (m_mode == ResampleMode::Bilinear || m_mode == ResampleMode::Bicubic)) {
        const bool bilinear = m_mode == ResampleMode::Bilinear;
        const auto plain = bilinear ? SampleDirectBilinear : SampleDirectBicubic;
        if (!WideFits(m_acquirer.Bitmap())) return plain(*this, xs, ys, count, pixels, format);
        const Kernel::CBaseBitmap& source = m_acquirer.Bitmap();
        // Positions whose taps are gathered at a time: enough for the loads to overlap, few
        // enough that a span the opaque mixing mostly covers gathers little for nothing.
        constexpr int kGatheredPositions = 512;
        thread_local std::vector<int> gathered;
        while (count > 0) {
            // Opaque bilinear eights are mixed straight from the source, in fixed point. What
            // they leave gathers its taps first (the far-apart loads of a strong reduction then
            // overlap) and is sampled eight at a time while the taps lie inside; then the
            // position that stopped them, or the tail shorter than eight, the plain way.
            int done = bilinear ? int(BilinearSpan::MixOpaqueAt(source.GetBits(), source.GetBytesPerScanline(),
                                                                source.Width(), source.Height(), xs, ys, count, pixels))
                                : 0;
            if (count - done >= 8) {
                const int chunk = std::min(count - done, kGatheredPositions);
                gathered.resize(size_t(chunk) * (bilinear ? 4 : 16));
                if (bilinear) {
                    GatherTaps<2>(source, xs + done, ys + done, chunk, gathered.data());
                    done += SampleEights<2>(source, xs + done, ys + done, chunk, gathered.data(), pixels + 4 * done);
                } else {
                    GatherTaps<4>(source, xs + done, ys + done, chunk, gathered.data());
                    done += SampleEights<4>(source, xs + done, ys + done, chunk, gathered.data(), pixels + 4 * done);
                }
            }
            const int rest = count - done < 8 ? count - done : 1;
            plain(*this, xs + done, ys + done, rest, pixels + 4 * done, format);
            done += rest;
            xs += done, ys += done, pixels += 4 * done, count -= done;
        }
        return;
    }
    const int step = format.BytesPerPixel();
    BlendPixel sample;
    for (int i = 0; i < count; ++i, pixels += step) {
        Sample(xs[i], ys[i], sample);
        format.Store(sample, pixels);
    }
}
