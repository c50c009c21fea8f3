#include "platform/raster/ResampleGrey.h"

#include "platform/raster/TargetClones.h"

#include <immintrin.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
// The smallest summed alpha whose colour counts, as in the general path.
constexpr float kVisibleAlpha = 1e-7f;

bool IsFourEightBitWithAlphaLast(const Kernel::CBaseBitmap& bitmap)
{
    const Kernel::PixelLayout layout = bitmap.GetLayout();
    return layout.channels == 4 && layout.bitsPerChannel == 8 && layout.alphaIndex == 3;
}

// Whether every pixel of the row is opaque with three equal colour samples.
ONDIX_TARGET_CLONES("avx2", "default") bool RowIsOpaqueGrey(const BYTE* row, int count)
{
    std::uint32_t off = 0;
    for (int i = 0; i < count; ++i) {
        std::uint32_t p;
        std::memcpy(&p, row + 4 * i, 4);
        off |= ((p ^ (p >> 8)) & 0xFFFFu) | (~p >> 24);
    }
    return off == 0;
}

// The column taps eight outputs at a time, lane by lane: tap t of output 8g + lane at
// [start[g] + 8t + lane]. Outputs with fewer taps than others of their eight, and lanes past the
// last output, add taps of weight 0 at a valid index, which change no sum.
// Super-sampled text shrinks by three: its rows are split into phases for the regular eights.
constexpr int kPhasedStride = 3;

struct GreyColumnTaps {
    std::vector<int> start, count; // per eight outputs
    std::vector<int> first, last;  // the source pixels each eight reads
    std::vector<int> index;
    std::vector<float> weight;
    // With kPhasedStride source pixels per output (stride, else 0), the eights whose lanes' taps
    // are their first lane's moved by stride pixels a lane, with the same weights: their taps
    // read eight pixels of one phase of the row, one after another.
    int stride = 0;
    std::vector<unsigned char> regular;
};

// Whether eight g's lane taps are lane 0's moved by the stride, with the same weights.
bool IsRegularEight(const GreyColumnTaps& eights, size_t g, int outputs)
{
    if (eights.stride == 0 || 8 * int(g) + 8 > outputs) return false;
    const int* index = eights.index.data() + eights.start[g];
    const float* weight = eights.weight.data() + eights.start[g];
    for (int t = 0; t < eights.count[g]; ++t)
        for (int lane = 1; lane < 8; ++lane)
            if (index[8 * t + lane] != index[8 * t] + eights.stride * lane || weight[8 * t + lane] != weight[8 * t]) return false;
    return true;
}

void BuildGreyColumnTaps(const CAxisTaps& taps, int outputs, int inputs, GreyColumnTaps& eights)
{
    eights.stride = inputs == kPhasedStride * outputs ? kPhasedStride : 0;
    const int groups = (outputs + 7) / 8;
    eights.start.assign(size_t(groups), 0);
    eights.count.assign(size_t(groups), 0);
    eights.first.assign(size_t(groups), 0);
    eights.last.assign(size_t(groups), 0);
    eights.index.clear();
    eights.weight.clear();
    for (int g = 0; g < groups; ++g) {
        int count = 0, first = INT32_MAX, last = 0;
        for (int x = 8 * g; x < std::min(outputs, 8 * g + 8); ++x) {
            count = std::max(count, int(taps.end(x) - taps.begin(x)));
            for (const ResampleTap* t = taps.begin(x); t != taps.end(x); ++t) {
                first = std::min(first, t->index);
                last = std::max(last, t->index);
            }
        }
        eights.start[size_t(g)] = int(eights.index.size());
        eights.count[size_t(g)] = count;
        eights.first[size_t(g)] = first == INT32_MAX ? 0 : first;
        eights.last[size_t(g)] = last;
        eights.index.resize(eights.index.size() + size_t(count) * 8, 0);
        eights.weight.resize(eights.index.size(), 0.0f);
        for (int lane = 0; lane < 8; ++lane) {
            const int x = 8 * g + lane;
            if (x >= outputs) continue;
            int t = 0, index = 0;
            for (const ResampleTap* tap = taps.begin(x); tap != taps.end(x); ++tap, ++t) {
                eights.index[size_t(eights.start[size_t(g)] + 8 * t + lane)] = index = tap->index;
                eights.weight[size_t(eights.start[size_t(g)] + 8 * t + lane)] = tap->weight;
            }
            for (; t < count; ++t) eights.index[size_t(eights.start[size_t(g)] + 8 * t + lane)] = index;
        }
    }
    eights.regular.resize(size_t(groups));
    for (size_t g = 0; g < size_t(groups); ++g) eights.regular[g] = IsRegularEight(eights, g, outputs);
}

struct GreyScratch {
    GreyColumnTaps columns;
    std::vector<float> whiteSums; // each output's sum over white: its weights' sum
    std::vector<float> rows;      // the source rows filtered along, one after another
    std::vector<float> colour, alpha;
    std::vector<float> levels;           // a source row's first samples as the general path reads them
    std::vector<unsigned char> inkFlags; // per eight source pixels: whether one is not white, then 8 zeros
    std::vector<float> phases;           // with a stride, the phases of the levels one after another
};

GreyScratch& GreyScratchOfThisThread()
{
    static thread_local GreyScratch scratch;
    return scratch;
}

// The row's first samples as byte / 255, and which eights of pixels hold a non-white one.
ONDIX_TARGET_CLONES("avx2", "default") void ReadGreyRow(const BYTE* row, int count, float* levels, unsigned char* ink)
{
    using Words = std::uint32_t __attribute__((vector_size(32)));
    using Floats = float __attribute__((vector_size(32)));
    using Ints = std::int32_t __attribute__((vector_size(32)));
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        Words pixels;
        std::memcpy(&pixels, row + 4 * i, sizeof pixels);
        const Words first = pixels & 0xFFu;
        const Words notWhite = first ^ 0xFFu;
        std::uint32_t any = 0;
        for (int j = 0; j < 8; ++j) any |= notWhite[j];
        ink[i / 8] = any != 0;
        const Floats level = any ? __builtin_convertvector(Ints(first), Floats) / 255.0f : Floats{} + 1.0f;
        std::memcpy(levels + i, &level, sizeof level);
    }
    if (i < count) {
        std::uint32_t notWhite = 0;
        for (; i < count; ++i) {
            levels[i] = float(row[4 * i]) / 255.0f;
            notWhite |= row[4 * i] ^ 0xFFu;
        }
        ink[(count - 1) / 8] = notWhite != 0;
    }
}

// Whether one of the flags [first, last] is set, eight flags at a time (eight zeros follow them).
bool AnyInk(const unsigned char* flags, int first, int last)
{
    for (int k = first; k <= last; k += 8) {
        std::uint64_t eight;
        std::memcpy(&eight, flags + k, sizeof eight);
        const int n = std::min(8, last - k + 1);
        if (eight & (n == 8 ? ~std::uint64_t(0) : (std::uint64_t(1) << (8 * n)) - 1)) return true;
    }
    return false;
}

// Eight outputs from the row's levels: each sum starts at 0 and adds its taps in order.
void SumEightPlain(const float* levels, const int* index, const float* weight, int count, float* out)
{
    float sum[8] = {};
    for (int t = 0; t < count; ++t)
        for (int lane = 0; lane < 8; ++lane) sum[lane] += levels[index[8 * t + lane]] * weight[8 * t + lane];
    std::memcpy(out, sum, sizeof sum);
}

[[gnu::target("arch=x86-64-v3")]] void SumEightAvx2(const float* levels, const int* index, const float* weight, int count,
                                                     float* out)
{
    __m256 sum = _mm256_setzero_ps();
    for (int t = 0; t < count; ++t) {
        const __m256i at = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(index + 8 * t));
        const __m256 product = _mm256_mul_ps(_mm256_i32gather_ps(levels, at, 4), _mm256_loadu_ps(weight + 8 * t));
        sum = _mm256_add_ps(sum, product);
    }
    _mm256_storeu_ps(out, sum);
}

// The same sums for a regular eight, each tap's eight levels read from the phase of the row it
// falls in (phase m holds pixels m, m + stride, ...; each phaseLength long).
[[gnu::target("arch=x86-64-v3")]] void SumRegularEightAvx2(const float* phases, int phaseLength, int stride, const int* index,
                                                            const float* weight, int count, float* out)
{
    __m256 sum = _mm256_setzero_ps();
    for (int t = 0; t < count; ++t) {
        const int first = index[8 * t];
        const __m256 levels = _mm256_loadu_ps(phases + size_t(first % stride) * size_t(phaseLength) + first / stride);
        sum = _mm256_add_ps(sum, _mm256_mul_ps(levels, _mm256_loadu_ps(weight + 8 * t)));
    }
    _mm256_storeu_ps(out, sum);
}

// Levels 3q to 3q + 23, in three vectors, as eight levels of each phase from q.
[[gnu::target("arch=x86-64-v3")]] inline void StoreThirds(__m256 a, __m256 b, __m256 c, float* const phase[3], int q)
{
    const __m256i order0 = _mm256_setr_epi32(0, 3, 6, 1, 4, 7, 2, 5), order1 = _mm256_setr_epi32(1, 4, 7, 2, 5, 0, 3, 6),
                  order2 = _mm256_setr_epi32(2, 5, 0, 3, 6, 1, 4, 7);
    _mm256_storeu_ps(phase[0] + q, _mm256_permutevar8x32_ps(_mm256_blend_ps(_mm256_blend_ps(a, b, 0x92), c, 0x24), order0));
    _mm256_storeu_ps(phase[1] + q, _mm256_permutevar8x32_ps(_mm256_blend_ps(_mm256_blend_ps(a, b, 0x24), c, 0x49), order1));
    _mm256_storeu_ps(phase[2] + q, _mm256_permutevar8x32_ps(_mm256_blend_ps(_mm256_blend_ps(a, b, 0x49), c, 0x92), order2));
}

// The row's levels split into three phases, eight of each from 24 levels at a time.
[[gnu::target("arch=x86-64-v3")]] void SplitThirdsAvx2(const float* levels, int count, int phaseLength, float* phases)
{
    float* const phase[3] = {phases, phases + phaseLength, phases + 2 * size_t(phaseLength)};
    int q = 0;
    for (; 3 * q + 24 <= count; q += 8)
        StoreThirds(_mm256_loadu_ps(levels + 3 * q), _mm256_loadu_ps(levels + 3 * q + 8), _mm256_loadu_ps(levels + 3 * q + 16), phase, q);
    for (int i = 3 * q; i < count; ++i) phase[i % 3][i / 3] = levels[i];
}

// One source row through the column taps, its first sample only, into outputs rounded up to
// eights. Eight outputs whose taps read white pixels only take their weights' sums, which is
// what summing the white would give.
void GreyRowPass(const BYTE* row, int count, GreyScratch& scratch, float* out)
{
    scratch.inkFlags.assign(size_t(count + 7) / 8 + 8, 0);
    const GreyColumnTaps& eights = scratch.columns;
    const bool avx2 = RunsX86_64V3();
    const bool phased = avx2 && eights.stride > 0;
    const int phaseLength = phased ? (count + eights.stride - 1) / eights.stride : 0;
    scratch.levels.resize(size_t(count));
    ReadGreyRow(row, count, scratch.levels.data(), scratch.inkFlags.data());
    bool split = false; // the phases, made at the first regular eight with ink
    for (size_t g = 0; g < eights.start.size(); ++g) {
        float* eight = out + 8 * g;
        if (!AnyInk(scratch.inkFlags.data(), eights.first[g] / 8, eights.last[g] / 8)) {
            std::memcpy(eight, scratch.whiteSums.data() + 8 * g, 8 * sizeof(float));
            continue;
        }
        const int* index = eights.index.data() + eights.start[g];
        const float* weight = eights.weight.data() + eights.start[g];
        if (phased && eights.regular[g]) {
            if (!split) {
                scratch.phases.resize(size_t(phaseLength) * size_t(eights.stride));
                SplitThirdsAvx2(scratch.levels.data(), count, phaseLength, scratch.phases.data());
                split = true;
            }
            SumRegularEightAvx2(scratch.phases.data(), phaseLength, eights.stride, index, weight, eights.count[g], eight);
        } else if (avx2)
            SumEightAvx2(scratch.levels.data(), index, weight, eights.count[g], eight);
        else
            SumEightPlain(scratch.levels.data(), index, weight, eights.count[g], eight);
    }
}

// sum[j] += row[j] * weight, a product and a sum each, as the general path adds its rows.
ONDIX_TARGET_CLONES("avx2", "default") void AddWeightedGrey(const float* row, float weight, int count, float* sum)
{
    for (int j = 0; j < count; ++j) sum[j] += row[j] * weight;
}

// sum[j] = 0 + rows[0][j] * weights[0] + rows[1][j] * weights[1] + ..., in that order: the sums
// of AddWeightedGrey row after row from zero, eight at a time in one pass.
ONDIX_TARGET_CLONES("avx2", "default")
void SumWeightedGrey(const float* const* rows, const float* weights, int taps, int count, float* sum)
{
    using Floats = float __attribute__((vector_size(32)));
    int j = 0;
    for (; j + 8 <= count; j += 8) {
        Floats total{};
        for (int t = 0; t < taps; ++t) {
            Floats row;
            std::memcpy(&row, rows[t] + j, sizeof row);
            const Floats product = row * weights[t];
            total += product;
        }
        std::memcpy(sum + j, &total, sizeof total);
    }
    for (; j < count; ++j) {
        float total = 0.0f;
        for (int t = 0; t < taps; ++t) total += rows[t][j] * weights[t];
        sum[j] = total;
    }
}

// Summed colour and alpha back to opaque grey pixels, as the general path resolves them.
ONDIX_TARGET_CLONES("avx2", "default") void WriteGrey(const float* colour, const float* alpha, int count, BYTE* row)
{
    for (int i = 0; i < count; ++i) {
        const float a = alpha[i];
        const float v = a > kVisibleAlpha ? std::clamp(colour[i] / a, 0.0f, 1.0f) : 0.0f;
        const std::uint32_t grey = std::uint32_t(int(v * 255.0f + 0.5f));
        const std::uint32_t opacity = std::uint32_t(int(std::clamp(a, 0.0f, 1.0f) * 255.0f + 0.5f));
        const std::uint32_t pixel = grey | grey << 8 | grey << 16 | opacity << 24;
        std::memcpy(row + 4 * i, &pixel, 4);
    }
}

} // namespace

bool ResamplesAsOpaqueGrey(const Kernel::CBaseBitmap& source, const Kernel::CBaseBitmap& target)
{
    if (!IsFourEightBitWithAlphaLast(source) || !IsFourEightBitWithAlphaLast(target)) return false;
    for (int y = 0; y < source.Height(); ++y)
        if (!RowIsOpaqueGrey(source.GetRow(y), source.Width())) return false;
    return true;
}

void ResampleOpaqueGreyRows(const Kernel::CBaseBitmap& source, Kernel::CBaseBitmap& target, const CAxisTaps& columns,
                            const CAxisTaps& rows, int top, int bottom)
{
    GreyScratch& scratch = GreyScratchOfThisThread();
    const int sw = source.Width(), tw = target.Width();
    BuildGreyColumnTaps(columns, tw, sw, scratch.columns);
    const size_t width = (size_t(tw) + 7) / 8 * 8; // each filtered row, rounded up to eights
    scratch.whiteSums.assign(width, 0.0f);
    for (int x = 0; x < tw; ++x)
        for (const ResampleTap* t = columns.begin(x); t != columns.end(x); ++t) scratch.whiteSums[size_t(x)] += 1.0f * t->weight;
    const int first = rows.FirstIndex(top), last = rows.LastIndex(bottom);
    scratch.rows.resize(width * size_t(last - first + 1));
    for (int y = first; y <= last; ++y) GreyRowPass(source.GetRow(y), sw, scratch, scratch.rows.data() + size_t(y - first) * width);
    scratch.colour.resize(width);
    scratch.alpha.resize(width);
    // The alpha sums depend on the row taps' weights only: rows with the weights of the row
    // before keep its sums.
    std::vector<float> alphaWeights;
    std::vector<const float*> tapRows;
    std::vector<float> tapWeights;
    for (int y = top; y < bottom; ++y) {
        const bool sameWeights = std::equal(rows.begin(y), rows.end(y), alphaWeights.begin(), alphaWeights.end(),
                                            [](const ResampleTap& t, float w) { return t.weight == w; });
        if (!sameWeights) {
            std::fill(scratch.alpha.begin(), scratch.alpha.end(), 0.0f);
            alphaWeights.clear();
            for (const ResampleTap* t = rows.begin(y); t != rows.end(y); ++t) {
                AddWeightedGrey(scratch.whiteSums.data(), t->weight, tw, scratch.alpha.data());
                alphaWeights.push_back(t->weight);
            }
        }
        tapRows.clear();
        tapWeights.clear();
        for (const ResampleTap* t = rows.begin(y); t != rows.end(y); ++t) {
            tapRows.push_back(scratch.rows.data() + size_t(t->index - first) * width);
            tapWeights.push_back(t->weight);
        }
        SumWeightedGrey(tapRows.data(), tapWeights.data(), int(tapRows.size()), tw, scratch.colour.data());
        WriteGrey(scratch.colour.data(), scratch.alpha.data(), tw, target.GetRow(y));
    }
}
