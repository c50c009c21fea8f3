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

// The taps of outputs [from, to) with weights in fixed point, rounded and then corrected at the
// heaviest tap so that they sum to exactly 1 (as the float path divides by the weights' sum).
struct FixedTaps {
    int from = 0;
    std::vector<int> start; // per output from the first, and the end
    std::vector<int> index, weight;
    int begin(int o) const { return start[size_t(o - from)]; }
    int end(int o) const { return start[size_t(o - from) + 1]; }
};

void BuildFixedTaps(const CAxisTaps& taps, int from, int to, FixedTaps& fixed)
{
    fixed.from = from;
    fixed.start.assign(1, 0);
    fixed.index.clear();
    fixed.weight.clear();
    for (int o = from; o < to; ++o) {
        const size_t first = fixed.index.size();
        int sum = 0;
        size_t heaviest = first;
        for (const ResampleTap* t = taps.begin(o); t != taps.end(o); ++t) {
            const double exact = double(t->weight) * (1 << kWeightBits);
            const int w = int(exact + (exact < 0 ? -0.5 : 0.5)); // to the nearest, halves away from 0
            if (fixed.index.size() == first || w > fixed.weight[heaviest]) heaviest = fixed.index.size();
            fixed.index.push_back(t->index);
            fixed.weight.push_back(w);
            sum += w;
        }
        if (fixed.index.size() > first) fixed.weight[heaviest] += (1 << kWeightBits) - sum;
        fixed.start.push_back(int(fixed.index.size()));
    }
}

// Whether output o's taps are reference's moved by stride pixels an output, with its weights.
bool IsShiftedCopy(const FixedTaps& taps, int o, int reference, int stride)
{
    const int a = taps.begin(o), b = taps.begin(reference), count = taps.end(o) - a;
    if (count != taps.end(reference) - b) return false;
    const int shift = stride * (o - reference);
    for (int t = 0; t < count; ++t)
        if (taps.index[size_t(a + t)] != taps.index[size_t(b + t)] + shift || taps.weight[size_t(a + t)] != taps.weight[size_t(b + t)])
            return false;
    return true;
}

struct ReduceScratch {
    FixedTaps columns, rows;
    std::vector<int> sums;   // a row's column sums, then its outputs' sums
    std::vector<int> phases; // the column sums in fixed point, split into the stride's phases
    std::vector<unsigned char> regular; // per output: whether its taps are the reference's moved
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
// pair of 16-bit values, multiplied by the pair of weights and added.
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

void ReduceGreyLevelRows(const Kernel::CBaseBitmap& source, Kernel::CBaseBitmap& target, const CAxisTaps& columns,
                         const CAxisTaps& rows, const CRect& area)
{
    if (area.IsRectEmpty()) return;
    ReduceScratch& scratch = ReduceScratchOfThisThread();
    const int left = area.left, right = area.right, outputs = area.Width();
    BuildFixedTaps(columns, left, right, scratch.columns);
    BuildFixedTaps(rows, area.top, area.bottom, scratch.rows);
    const FixedTaps& across = scratch.columns;
    // The source columns read, from a multiple of the stride: pixel i is i - base of the span.
    const int stride = source.Width() % target.Width() == 0 ? source.Width() / target.Width() : 1;
    const int base = columns.FirstIndex(left) / stride * stride, span = columns.LastIndex(right) + 1 - base;
    const int phaseLength = (span + stride - 1) / stride;
    // Outputs whose taps are the middle output's moved by a whole stride read their taps' pixels
    // one phase of the row after another, every tap at once along the outputs.
    const int reference = (left + right) / 2;
    std::vector<unsigned char>& regular = scratch.regular;
    regular.resize(size_t(outputs));
    for (int x = left; x < right; ++x) regular[size_t(x - left)] = IsShiftedCopy(across, x, reference, stride);
    scratch.sums.resize(size_t(std::max(span, outputs)));
    scratch.phases.resize(size_t(phaseLength) * size_t(stride));
    int* const sums = scratch.sums.data();
    const int* const phases = scratch.phases.data();
    const auto phaseOf = [&](int i) { return phases + size_t((i - base) % stride) * size_t(phaseLength) + size_t((i - base) / stride); };
    for (int y = area.top; y < area.bottom; ++y) {
        scratch.tapRows.clear();
        scratch.tapWeights.clear();
        for (int t = scratch.rows.begin(y); t < scratch.rows.end(y); ++t)
            if (const int w = scratch.rows.weight[size_t(t)]) {
                scratch.tapRows.push_back(source.GetRow(scratch.rows.index[size_t(t)]) + base);
                scratch.tapWeights.push_back(w);
            }
        if (scratch.tapRows.size() % 2) {
            scratch.tapRows.push_back(scratch.tapRows.empty() ? source.GetRow(0) + base : scratch.tapRows.back());
            scratch.tapWeights.push_back(0);
        }
        const int taps = int(scratch.tapRows.size());
        if (RunsX86_64V3())
            SumWeightedLevelsAvx2(scratch.tapRows.data(), scratch.tapWeights.data(), taps, span, sums);
        else
            SumWeightedLevelsPlain(scratch.tapRows.data(), scratch.tapWeights.data(), taps, 0, span, sums);
        SplitIntoPhases(sums, span, stride, phaseLength, scratch.phases.data());
        std::fill(sums, sums + outputs, 0);
        for (int x = left; x < right;) {
            int* const sum = sums + (x - left);
            if (!regular[size_t(x - left)]) {
                for (int t = across.begin(x); t < across.end(x); ++t) *sum += *phaseOf(across.index[size_t(t)]) * across.weight[size_t(t)];
                ++x;
                continue;
            }
            int end = x;
            while (end < right && regular[size_t(end - left)]) ++end;
            // Output x + k's tap reads the pixel stride * k after output x's, k further along its phase.
            for (int t = across.begin(x); t < across.end(x); ++t)
                if (const int w = across.weight[size_t(t)]) AddWeightedSums(phaseOf(across.index[size_t(t)]), end - x, w, sum);
            x = end;
        }
        WriteLevels(sums, outputs, target.GetRow(y) + left);
    }
}
