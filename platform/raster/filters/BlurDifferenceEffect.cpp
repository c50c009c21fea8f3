#include "platform/raster/filters/BlurDifferenceEffect.h"

#include "platform/raster/EightSamples.h"
#include "platform/raster/RasterMemoryBitmap.h"
#include "platform/raster/TargetClones.h"
#include "platform/raster/filters/SamplePlane.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

using Floats8 = EightSamples::Floats;
using Ints8 = EightSamples::Ints;

// Two pixels' samples combined with their fixed-point blur, in levels, rounded: the blurred
// colour is its premultiplied sum over the blurred alpha's (both 15-bit); alpha is the source's.
// A blurred alpha no higher than the blur's rounding offsets (clear) counts as none, as in the
// float blur, so a clear neighbourhood lends no colour. Without a threshold every sample
// changes, and the test is left out.
template <bool kThreshold>
[[gnu::always_inline]] inline void CombineTwo(const BlurDifference& combine, float clear, const std::uint16_t* blurred,
                                              const BYTE* from, Ints8& rounded)
{
    const float keep = combine.keep, gain = combine.gain, offset = combine.offset * 255,
                threshold = combine.threshold * 255;
    const Ints8 alphaOf = {3, 3, 3, 3, 7, 7, 7, 7};
    const Ints8 isAlpha = {0, 0, 0, -1, 0, 0, 0, -1};
    const Floats8 zero{};
    Floats8 b, v;
    EightSamples::LoadWords(reinterpret_cast<const BYTE*>(blurred), b);
    EightSamples::Load(from, v);
    const Floats8 alpha = __builtin_shuffle(b, alphaOf);
    const Floats8 toLevels = alpha > clear ? 255.0f / alpha : zero;
    const Floats8 difference = v - b * toLevels;
    Floats8 out = keep * v + gain * difference + offset;
    if constexpr (kThreshold) {
        const Floats8 magnitude = difference < zero ? -difference : difference;
        out = magnitude >= threshold ? out : v;
    }
    out = out < zero ? zero : out;
    out = out > 255.0f ? zero + 255.0f : out;
    out = isAlpha ? v : out;
    rounded = __builtin_convertvector(out + 0.5f, Ints8);
}

// One row of 8-bit pixels (alpha last) combined with its fixed-point blur, four pixels at a
// time stored as one run of bytes.
template <bool kThreshold>
[[gnu::always_inline]] inline void CombineRow(const BlurDifference& combine, float clear,
                                              const std::uint16_t* __restrict blurred, const BYTE* __restrict from,
                                              BYTE* __restrict to, int count)
{
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        Ints8 low, high;
        CombineTwo<kThreshold>(combine, clear, blurred + 4 * i, from + 4 * i, low);
        CombineTwo<kThreshold>(combine, clear, blurred + 4 * i + 8, from + 4 * i + 8, high);
        EightSamples::StoreSixteen(to + 4 * i, low, high);
    }
    for (; i + 2 <= count; i += 2) {
        Ints8 pair;
        CombineTwo<kThreshold>(combine, clear, blurred + 4 * i, from + 4 * i, pair);
        EightSamples::Store(to + 4 * i, pair);
    }
    // The last pixel as the pairs: the same operations in the same order.
    const float keep = combine.keep, gain = combine.gain, offset = combine.offset * 255,
                threshold = combine.threshold * 255;
    for (; i < count; ++i) {
        const float alpha = float(blurred[4 * i + 3]);
        const float toLevels = alpha > clear ? 255.0f / alpha : 0.0f;
        for (int c = 0; c < 3; ++c) {
            const float v = float(from[4 * i + c]);
            const float difference = v - float(blurred[4 * i + c]) * toLevels;
            const float magnitude = difference < 0 ? -difference : difference;
            const float out = !kThreshold || magnitude >= threshold ? keep * v + gain * difference + offset : v;
            to[4 * i + c] = BYTE(int(std::clamp(out, 0.0f, 255.0f) + 0.5f));
        }
        to[4 * i + 3] = from[4 * i + 3];
    }
}

ONDIX_TARGET_CLONES("arch=x86-64-v3", "default")
void CombineFixedPointRow(const BlurDifference& combine, float clear, const std::uint16_t* __restrict blurred,
                          const BYTE* __restrict from, BYTE* __restrict to, int count)
{
    if (combine.threshold > 0)
        CombineRow<true>(combine, clear, blurred, from, to, count);
    else
        CombineRow<false>(combine, clear, blurred, from, to, count);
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
                                            [&](const std::uint16_t* blurred, const BYTE* from, BYTE* to, int count) {
                                                CombineFixedPointRow(combine, clear, blurred, from, to, count);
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
