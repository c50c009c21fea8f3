#include "platform/raster/ReduceGreyLevels.h"

#include "platform/raster/TargetClones.h"

#include <immintrin.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr int kWeightBits = 14;
constexpr int kMiddleBits = 6; // fraction bits of a level between the passes
constexpr int kMiddleShift = kWeightBits - kMiddleBits;
constexpr int kOutputShift = kWeightBits + kMiddleBits;

struct ReduceScratch {
    std::vector<int> sums;   // a row's column sums, then its outputs' sums
    std::vector<int> phases; // the column sums in fixed point, split into the stride's phases
    std::vector<const BYTE*> tapRows;   // an output row's source rows of weight other than 0,
    std::vector<int> tapWeights;        // an even number of them (the last may weigh 0)
};

ReduceScratch& ReduceScratchOfThisThread()
{
    static thread_local ReduceScratch scratch;
    return scratch;
}

// sums[j] = rows[0][j] * weights[0] + rows[1][j] * weights[1] + ... over an even number of taps.
void SumWeightedLevelsPlain(const BYTE* const* rows, const int* weights, int taps, int from, int count, int* sums)
{
    for (int j = from; j < count; ++j) {
        int sum = 0;
        for (int t = 0; t < taps; ++t) sum += int(rows[t][j]) * weights[t];
        sums[j] = sum;
    }
}

// The same sixteen levels at a time, two taps a multiply: each level beside the next tap's as a
// pair of 16-bit values, multiplied by the pair of weights (normalised taps weigh less than 2,
// which fits 16 bits) and added.
[[gnu::target("arch=x86-64-v3")]] void SumWeightedLevelsAvx2(const BYTE* const* rows, const int* weights, int taps, int count,
                                                             int* sums)
{
    int j = 0;
    for (; j + 16 <= count; j += 16) {
        __m256i low = _mm256_setzero_si256(), high = _mm256_setzero_si256();
        for (int t = 0; t < taps; t += 2) {
            const __m256i pair = _mm256_set1_epi32(int((std::uint32_t(weights[t]) & 0xFFFFu) | std::uint32_t(weights[t + 1]) << 16));
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[t] + j));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[t + 1] + j));
            low = _mm256_add_epi32(low, _mm256_madd_epi16(_mm256_cvtepu8_epi16(_mm_unpacklo_epi8(a, b)), pair));
            high = _mm256_add_epi32(high, _mm256_madd_epi16(_mm256_cvtepu8_epi16(_mm_unpackhi_epi8(a, b)), pair));
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(sums + j), low);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(sums + j + 8), high);
    }
    SumWeightedLevelsPlain(rows, weights, taps, j, count, sums);
}

// sums[j] += in[j] * weight.
ONDIX_TARGET_CLONES("avx2", "default")
void AddWeightedSums(const int* __restrict in, int count, int weight, int* __restrict sums)
{
    for (int j = 0; j < count; ++j) sums[j] += in[j] * weight;
}

// Column sums to levels to 1/64, pixel i to phase i % stride at i / stride.
ONDIX_TARGET_CLONES("avx2", "default")
void SplitIntoPhases(const int* __restrict sums, int count, int stride, int phaseLength, int* __restrict phases)
{
    if (stride == 3) { // the super-sampling's factor, with a constant stride the loops vectorise
        const int whole = count / 3;
        for (int m = 0; m < 3; ++m)
            for (int q = 0; q < whole; ++q) phases[m * phaseLength + q] = (sums[3 * q + m] + (1 << (kMiddleShift - 1))) >> kMiddleShift;
        for (int i = 3 * whole; i < count; ++i) phases[i % 3 * phaseLength + i / 3] = (sums[i] + (1 << (kMiddleShift - 1))) >> kMiddleShift;
        return;
    }
    for (int i = 0; i < count; ++i) phases[i % stride * phaseLength + i / stride] = (sums[i] + (1 << (kMiddleShift - 1))) >> kMiddleShift;
}

// Output sums to levels, rounded and clamped.
ONDIX_TARGET_CLONES("avx2", "default")
void WriteLevels(const int* __restrict sums, int count, BYTE* __restrict row)
{
    for (int j = 0; j < count; ++j) row[j] = BYTE(std::clamp((sums[j] + (1 << (kOutputShift - 1))) >> kOutputShift, 0, 255));
}

} // namespace

CFixedAxisTaps::CFixedAxisTaps(const CAxisTaps& taps, int outputs, int inputs)
    : m_stride(outputs > 0 && inputs % outputs == 0 ? inputs / outputs : 1)
{
    m_start.assign(1, 0);
    for (int o = 0; o < outputs; ++o) {
        const size_t first = m_index.size();
        int sum = 0;
        size_t heaviest = first;
        for (const ResampleTap* t = taps.begin(o); t != taps.end(o); ++t) {
            const double exact = double(t->weight) * (1 << kWeightBits);
            const int w = int(exact + (exact < 0 ? -0.5 : 0.5)); // to the nearest, halves away from 0
            if (m_index.size() == first || w > m_weight[heaviest]) heaviest = m_index.size();
            m_index.push_back(t->index);
            m_weight.push_back(w);
            sum += w;
        }
        if (m_index.size() > first) m_weight[heaviest] += (1 << kWeightBits) - sum;
        m_start.push_back(int(m_index.size()));
    }
    const int reference = outputs / 2;
    m_regular.resize(size_t(outputs));
    for (int o = 0; o < outputs; ++o) {
        const int count = end(o) - begin(o);
        bool regular = count == end(reference) - begin(reference);
        for (int t = 0; regular && t < count; ++t)
            regular = Index(begin(o) + t) == Index(begin(reference) + t) + m_stride * (o - reference) &&
                      Weight(begin(o) + t) == Weight(begin(reference) + t);
        m_regular[size_t(o)] = regular;
    }
}

void ReduceGreyLevelRows(const Kernel::CBaseBitmap& source, Kernel::CBaseBitmap& target, const CFixedAxisTaps& columns,
                         const CFixedAxisTaps& rows, const CRect& area)
{
    if (area.IsRectEmpty()) return;
    ReduceScratch& scratch = ReduceScratchOfThisThread();
    const int left = area.left, right = area.right, outputs = area.Width();
    // The source columns read, from a multiple of the stride: pixel i is i - base of the span.
    const int stride = columns.Stride();
    const int base = columns.Index(columns.begin(left)) / stride * stride, span = columns.Index(columns.end(right - 1) - 1) + 1 - base;
    const int phaseLength = (span + stride - 1) / stride;
    scratch.sums.resize(size_t(std::max(span, outputs)));
    scratch.phases.resize(size_t(phaseLength) * size_t(stride));
    int* const sums = scratch.sums.data();
    const int* const phases = scratch.phases.data();
    const auto phaseOf = [&](int i) { return phases + size_t((i - base) % stride) * size_t(phaseLength) + size_t((i - base) / stride); };
    for (int y = area.top; y < area.bottom; ++y) {
        scratch.tapRows.clear();
        scratch.tapWeights.clear();
        for (int t = rows.begin(y); t < rows.end(y); ++t)
            if (const int w = rows.Weight(t)) {
                scratch.tapRows.push_back(source.GetRow(rows.Index(t)) + base);
                scratch.tapWeights.push_back(w);
            }
        if (scratch.tapRows.size() % 2) {
            scratch.tapRows.push_back(scratch.tapRows.back());
            scratch.tapWeights.push_back(0);
        }
        const int taps = int(scratch.tapRows.size());
        if (RunsX86_64V3())
            SumWeightedLevelsAvx2(scratch.tapRows.data(), scratch.tapWeights.data(), taps, span, sums);
        else
            SumWeightedLevelsPlain(scratch.tapRows.data(), scratch.tapWeights.data(), taps, 0, span, sums);
        SplitIntoPhases(sums, span, stride, phaseLength, scratch.phases.data());
        std::fill(sums, sums + outputs, 0);
        // Regular outputs read their taps' pixels one phase of the row after another, every tap
        // at once along the outputs: output x + k's tap reads the pixel stride * k after output
        // x's, k further along its phase.
        for (int x = left; x < right;) {
            int* const sum = sums + (x - left);
            if (!columns.Regular(x)) {
                for (int t = columns.begin(x); t < columns.end(x); ++t) *sum += *phaseOf(columns.Index(t)) * columns.Weight(t);
                ++x;
                continue;
            }
            int end = x;
            while (end < right && columns.Regular(end)) ++end;
            for (int t = columns.begin(x); t < columns.end(x); ++t)
                if (const int w = columns.Weight(t)) AddWeightedSums(phaseOf(columns.Index(t)), end - x, w, sum);
            x = end;
        }
        WriteLevels(sums, outputs, target.GetRow(y) + left);
    }
}
