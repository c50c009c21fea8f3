#include "platform/raster/filters/BlurDifferenceEffect.h"

#include "platform/raster/EightSamples.h"
#include "platform/raster/RasterMemoryBitmap.h"
#include "platform/raster/TargetClones.h"
#include "platform/raster/filters/SamplePlane.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

using Floats4 = float __attribute__((vector_size(16)));
using Ints4 = int __attribute__((vector_size(16)));
using Floats8 = EightSamples::Floats;
using Ints8 = EightSamples::Ints;
// Sixteen samples (four pixels) a vector, for processors with 64-byte vectors.
using Floats16 = float __attribute__((vector_size(64)));
using Ints16 = int __attribute__((vector_size(64)));
using Bytes16 = std::uint8_t __attribute__((vector_size(16)));

// The factor that takes a blurred sample to levels (times scale) for each blurred alpha: a
// blurred alpha no higher than the blur's rounding offsets (clear) counts as none, as in the
// float blur, so a clear neighbourhood lends no colour.
template <class Floats>
[[gnu::always_inline]] inline Floats Factors(const Floats& alpha, float clear, float scale)
{
    const Floats zero{};
    return alpha > clear ? scale / alpha : zero;
}

// -1 in the lanes of alpha (every fourth, from the fourth), else 0.
template <class Ints> [[gnu::always_inline]] inline Ints AlphaLanes()
{
    Ints lanes{};
    for (int i = 3; i < int(sizeof(Ints) / sizeof(int)); i += 4) lanes[i] = -1;
    return lanes;
}

// Pixels' samples v combined with their fixed-point blur b, in levels, rounded: the blurred
// colour is its premultiplied sum times its pixel's factor (of Factors, with scale 255, or
// 255 × gain without a threshold); alpha is the source's. Without a threshold every sample
// changes, the test is left out and the gain is in the factor:
// (keep + gain) × v − b × factor + offset. Every lane alike, whatever the vectors' width.
template <bool kThreshold, class Floats>
[[gnu::always_inline]] inline auto Mix(const BlurDifference& combine, const Floats& v, const Floats& b,
                                       const Floats& factor)
{
    using Ints = decltype(v < b); // the integer vector of the same lanes
    const float keep = combine.keep, gain = combine.gain, rounding = combine.offset * 255 + 0.5f,
                threshold = combine.threshold * 255;
    const Floats zero{};
    Floats out;
    if constexpr (kThreshold) {
        const Floats difference = v - b * factor;
        const Floats magnitude = difference < zero ? -difference : difference;
        out = magnitude >= threshold ? keep * v + gain * difference + rounding : v + 0.5f;
    } else {
        out = (keep + gain) * v - b * factor + rounding;
    }
    out = AlphaLanes<Ints>() ? v : out;
    // Rounded (the half is already in) and clamped to 0 … 255 as whole numbers, where a minimum
    // and a maximum are one instruction each (of floats, a comparison and a choice).
    Ints whole = __builtin_convertvector(out, Ints);
    whole = whole < 0 ? 0 : whole;
    return whole > 255 ? 255 : whole;
}

// Four pixels' samples, and their blur, as floats.
[[gnu::target("arch=x86-64-v4"), gnu::always_inline]] inline void LoadFourPixels(const BYTE* pixels, Floats16& v)
{
    v = Floats16(_mm512_cvtepi32_ps(_mm512_cvtepu8_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels)))));
}

[[gnu::target("arch=x86-64-v4"), gnu::always_inline]] inline void LoadFourBlurred(const std::uint16_t* blurred,
                                                                                   Floats16& b)
{
    b = Floats16(
        _mm512_cvtepi32_ps(_mm512_cvtepu16_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(blurred)))));
}

// The pixels of a row from the first, sixteen at a time, as CombineRow makes them, with one
// division for their factors (none for an opaque row's); answers how many it did (the rest are
// fewer than sixteen).
template <bool kThreshold, bool kOpaque>
[[gnu::target("arch=x86-64-v4"), gnu::always_inline]] inline int
CombineSixteens(const BlurDifference& combine, float clear, const std::uint16_t* __restrict blurred,
                const BYTE* __restrict from, BYTE* __restrict to, int count)
{
    const float scale = kThreshold ? 255.0f : 255.0f * combine.gain;
    const Floats16 rowFactor = kOpaque && count > 0 ? Factors(Floats16{} + float(blurred[3]), clear, scale) : Floats16{};
    const Ints16 alphaOfEight = {3, 7, 11, 15, 19, 23, 27, 31, 3, 7, 11, 15, 19, 23, 27, 31};
    const Ints16 firstEightOfEach = {0, 1, 2, 3, 4, 5, 6, 7, 16, 17, 18, 19, 20, 21, 22, 23};
    const Ints16 spread = {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3};
    int i = 0;
    for (; i + 16 <= count; i += 16) {
        Floats16 b[4], v[4];
        for (int q = 0; q < 4; ++q) {
            LoadFourBlurred(blurred + 4 * (i + 4 * q), b[q]);
            LoadFourPixels(from + 4 * (i + 4 * q), v[q]);
        }
        if constexpr (kOpaque) {
            for (int q = 0; q < 4; ++q) {
                const Bytes16 bytes = __builtin_convertvector(Mix<kThreshold>(combine, v[q], b[q], rowFactor), Bytes16);
                std::memcpy(to + 4 * (i + 4 * q), &bytes, sizeof bytes);
            }
            continue;
        }
        const Floats16 alphas = __builtin_shuffle(__builtin_shuffle(b[0], b[1], alphaOfEight),
                                                  __builtin_shuffle(b[2], b[3], alphaOfEight), firstEightOfEach);
        const Floats16 factors = Factors(alphas, clear, scale);
        for (int q = 0; q < 4; ++q) {
            const Ints16 out = Mix<kThreshold>(combine, v[q], b[q], __builtin_shuffle(factors, spread + 4 * q));
            const Bytes16 bytes = __builtin_convertvector(out, Bytes16);
            std::memcpy(to + 4 * (i + 4 * q), &bytes, sizeof bytes);
        }
    }
    return i;
}

// One row of 8-bit pixels (alpha last) combined with its fixed-point blur, four pixels at a
// time with one division for their factors, stored as one run of bytes. An opaque
// neighbourhood blurs to the same alpha at every pixel of the row: one factor serves it all.
template <bool kThreshold, bool kOpaque>
[[gnu::always_inline]] inline void CombineRow(const BlurDifference& combine, float clear,
                                              const std::uint16_t* __restrict blurred, const BYTE* __restrict from,
                                              BYTE* __restrict to, int count)
{
    const float scale = kThreshold ? 255.0f : 255.0f * combine.gain;
    const Floats8 rowFactor = kOpaque && count > 0 ? Factors(Floats8{} + float(blurred[3]), clear, scale) : Floats8{};
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        Floats8 bLow, bHigh, vLow, vHigh;
        EightSamples::LoadWords(reinterpret_cast<const BYTE*>(blurred + 4 * i), bLow);
        EightSamples::LoadWords(reinterpret_cast<const BYTE*>(blurred + 4 * i + 8), bHigh);
        EightSamples::Load(from + 4 * i, vLow);
        EightSamples::Load(from + 4 * i + 8, vHigh);
        if constexpr (kOpaque) {
            EightSamples::StoreSixteen(to + 4 * i, Mix<kThreshold>(combine, vLow, bLow, rowFactor),
                                       Mix<kThreshold>(combine, vHigh, bHigh, rowFactor));
            continue;
        }
        const Floats8 factors = Factors(__builtin_shuffle(bLow, bHigh, Ints8{3, 7, 11, 15, 3, 7, 11, 15}), clear, scale);
        const Ints8 low = Mix<kThreshold>(combine, vLow, bLow, __builtin_shuffle(factors, Ints8{0, 0, 0, 0, 1, 1, 1, 1}));
        const Ints8 high =
            Mix<kThreshold>(combine, vHigh, bHigh, __builtin_shuffle(factors, Ints8{2, 2, 2, 2, 3, 3, 3, 3}));
        EightSamples::StoreSixteen(to + 4 * i, low, high);
    }
    for (; i + 2 <= count; i += 2) {
        Floats8 b, v;
        EightSamples::LoadWords(reinterpret_cast<const BYTE*>(blurred + 4 * i), b);
        EightSamples::Load(from + 4 * i, v);
        const Floats8 factor =
            kOpaque ? rowFactor : Factors(__builtin_shuffle(b, Ints8{3, 3, 3, 3, 7, 7, 7, 7}), clear, scale);
        EightSamples::Store(to + 4 * i, Mix<kThreshold>(combine, v, b, factor));
    }
    // The last pixel the same way, in a vector of its four samples.
    for (; i < count; ++i) {
        Floats4 v, b;
        for (int c = 0; c < 4; ++c) {
            v[c] = float(from[4 * i + c]);
            b[c] = float(blurred[4 * i + c]);
        }
        const Ints4 out = Mix<kThreshold>(combine, v, b, Factors(Floats4{} + b[3], clear, scale));
        for (int c = 0; c < 4; ++c) to[4 * i + c] = BYTE(out[c]);
    }
}

// opaque: every pixel the row's blur reads is opaque.
ONDIX_TARGET_CLONES("arch=x86-64-v3", "default")
void CombineFixedPointRow(const BlurDifference& combine, float clear, const std::uint16_t* blurred, const BYTE* from,
                          BYTE* to, int count, bool opaque)
{
    // Direct calls, so that each form is inlined into this function's versions.
    if (combine.threshold > 0 && opaque)
        CombineRow<true, true>(combine, clear, blurred, from, to, count);
    else if (combine.threshold > 0)
        CombineRow<true, false>(combine, clear, blurred, from, to, count);
    else if (opaque)
        CombineRow<false, true>(combine, clear, blurred, from, to, count);
    else
        CombineRow<false, false>(combine, clear, blurred, from, to, count);
}

// Sixteen pixels a step with 64-byte vectors, each pixel as CombineFixedPointRow makes it.
[[gnu::target("arch=x86-64-v4")]]
void CombineFixedPointRowWide(const BlurDifference& combine, float clear, const std::uint16_t* blurred,
                              const BYTE* from, BYTE* to, int count, bool opaque)
{
    const bool threshold = combine.threshold > 0;
    const int done = threshold && opaque ? CombineSixteens<true, true>(combine, clear, blurred, from, to, count)
                     : threshold         ? CombineSixteens<true, false>(combine, clear, blurred, from, to, count)
                     : opaque            ? CombineSixteens<false, true>(combine, clear, blurred, from, to, count)
                                         : CombineSixteens<false, false>(combine, clear, blurred, from, to, count);
    CombineFixedPointRow(combine, clear, blurred + 4 * done, from + 4 * done, to + 4 * done, count - done, opaque);
}

// The wide form where the processor has 64-byte vectors.
void CombineFixedPointRowBest(const BlurDifference& combine, float clear, const std::uint16_t* blurred,
                              const BYTE* from, BYTE* to, int count, bool opaque)
{
    (RunsX86_64V4() ? CombineFixedPointRowWide : CombineFixedPointRow)(combine, clear, blurred, from, to, count,
                                                                        opaque);
}

} // namespace

CBlurDifferenceEffect::CBlurDifferenceEffect(double sigma, const BlurDifference& combine) : m_combine(combine)
{
    m_convolver.m_mode = CConvolver::EdgeExtend;
    m_convolver.SetGaussian(3 * std::max(sigma, 0.0), 3.0);
    m_table8.resize(256 * 256);
    for (int v = 0; v < 256; ++v)
        for (int soft = 0; soft < 256; ++soft)
            m_table8[size_t(v * 256 + soft)] =
                BYTE(std::lround(std::clamp(m_combine(v / 255.0f, soft / 255.0f), 0.0f, 1.0f) * 255));
}

bool CBlurDifferenceEffect::Do(Kernel::CBaseBitmap* bitmap)
{
    return DoFromCopy(bitmap);
}

bool CBlurDifferenceEffect::Do(const FilterParamBlock& block, const O2DLtGeneral&)
{
    if (!block.output || IsAborting()) return false;
    const Kernel::CBaseBitmap* input = block.input ? block.input : block.output;
    const CSampleLayout samples(*block.output);
    if (!samples.valid || input->GetBitsPerPixel() != block.output->GetBitsPerPixel()) return false;
    const CRect rect = block.rectNow & block.output->GetBounds() & input->GetBounds();
    if (rect.IsRectEmpty()) return true;
    // The convolver is shared by concurrent tiles: it is only read here.
    CConvolver convolver = m_convolver;
    if (convolver.TakesFixedPoint(*input)) {
        const BlurDifference combine = m_combine;
        // Each pass starts its sums about half a unit a tap up: two passes over a clear
        // neighbourhood leave up to reach + 1 units.
        const float clear = float(convolver.GetKernel().size() / 2 + 1);
        return convolver.ConvolveFixedPoint(input, block.output, rect, rect.TopLeft(),
                                            [&](const std::uint16_t* blurred, const BYTE* from, BYTE* to, int count,
                                                bool opaque) {
                                                CombineFixedPointRowBest(combine, clear, blurred, from, to, count,
                                                                         opaque);
                                            }) &&
               !IsAborting();
    }
    return CombineBlurred(input, block, rect);
}

// The other formats: the blur is written out (into the output, or beside it in place), then
// each sample combined with it.
bool CBlurDifferenceEffect::CombineBlurred(const Kernel::CBaseBitmap* input, const FilterParamBlock& block,
                                           const CRect& rect) const
{
    const CSampleLayout samples(*block.output);
    const bool inPlace = input == block.output;
    CRasterMemoryBitmap blurred;
    if (inPlace && !blurred.Create(rect.Width(), rect.Height(), input->GetBitsPerPixel(), input->GetColourOrder(), 0))
        return false;
    CConvolver convolver = m_convolver;
    if (!convolver.Convolve(input, inPlace ? &blurred : block.output, rect, inPlace ? CPoint(0, 0) : rect.TopLeft()))
        return false;
    const int channels = samples.layout.channels, bytes = samples.layout.BytesPerSample();
    const int alpha = samples.layout.alphaIndex, width = rect.Width();
    const float maxValue = samples.maxValue;
    tbb::parallel_for(tbb::blocked_range<int>(rect.top, rect.bottom), [&](const tbb::blocked_range<int>& rows) {
        for (int y = rows.begin(); y < rows.end(); ++y) {
            const BYTE* from = input->GetBits(CPoint(rect.left, y));
            BYTE* to = block.output->GetBits(CPoint(rect.left, y));
            const BYTE* soft = inPlace ? blurred.GetRow(y - rect.top) : to;
            if (bytes == 1) {
                // Every sample through the table, then alpha put back: no test per sample.
                const BYTE* table = m_table8.data();
                for (int i = 0; i < width * channels; ++i) to[i] = table[size_t(from[i]) * 256 + soft[i]];
                if (alpha >= 0)
                    for (int i = alpha; i < width * channels; i += channels) to[i] = from[i];
                continue;
            }
            for (int i = 0; i < width * channels; ++i) {
                if (i % channels == alpha) {
                    Kernel::WriteSample(to, i, bytes, Kernel::ReadSample(from, i, bytes));
                    continue;
                }
                const float out = m_combine(float(Kernel::ReadSample(from, i, bytes)) / maxValue,
                                            float(Kernel::ReadSample(soft, i, bytes)) / maxValue);
                Kernel::WriteSample(to, i, bytes, unsigned(std::lround(std::clamp(out, 0.0f, 1.0f) * maxValue)));
            }
        }
    });
    return !IsAborting();
}
