#include "platform/raster/BilinearSpan.h"

#include "platform/raster/EightSamples.h"
#include "platform/raster/TargetClones.h"

#include <immintrin.h>

#include <cstring>

namespace {

using Floats4 = float __attribute__((vector_size(16)));
using Ints4 = int __attribute__((vector_size(16)));
using Bytes16 = std::uint8_t __attribute__((vector_size(16)));

// One pixel's channels from the 2 x 2 pixels p, p + 4 (row above) and q, q + 4 (row below).
// Every partial sum is a whole number below 2^24, so float arithmetic gives it exactly; the
// two pixels of a row are mixed in one eight-lane vector.
[[gnu::always_inline]] inline std::uint32_t MixPixel(const std::uint8_t* p, const std::uint8_t* q, int wx, int wy)
{
    using EightSamples::Floats;
    static constexpr Floats kLeft{256, 256, 256, 256, 0, 0, 0, 0}, kSign{-1, -1, -1, -1, 1, 1, 1, 1};
    const Floats across = kLeft + float(wx) * kSign; // 256 − wx for the left pixel, wx for the right
    Floats row;
    EightSamples::Load(p, row);
    row *= across;
    const Floats4 top = __builtin_shufflevector(row, row, 0, 1, 2, 3) + __builtin_shufflevector(row, row, 4, 5, 6, 7);
    EightSamples::Load(q, row);
    row *= across;
    const Floats4 bottom =
        __builtin_shufflevector(row, row, 0, 1, 2, 3) + __builtin_shufflevector(row, row, 4, 5, 6, 7);
    const Floats4 mixed = top * 256 + (bottom - top) * float(wy) + 32768;
    const Ints4 channels = __builtin_convertvector(mixed, Ints4) >> 16;
    const Bytes16 bytes = __builtin_shufflevector(Bytes16(channels), Bytes16(channels), 0, 4, 8, 12, 0, 4, 8, 12, 0, 4,
                                                  8, 12, 0, 4, 8, 12);
    std::uint32_t word;
    std::memcpy(&word, &bytes, 4);
    return word;
}

ONDIX_TARGET_CLONES("avx2", "default")
void MixOneByOne(const std::uint8_t* bits, std::ptrdiff_t stride, std::int64_t x, std::int64_t y, std::int64_t dx,
                 std::int64_t dy, std::int64_t count, std::uint8_t* out)
{
    for (; count > 0; --count, x += dx, y += dy, out += 4) {
        const std::int64_t stepsX = x >> 24, stepsY = y >> 24; // positions in 1/256 pixels
        const std::uint8_t* p = bits + (stepsY >> 8) * stride + (stepsX >> 8) * 4;
        const std::uint32_t word = MixPixel(p, p + stride, int(stepsX & 255), int(stepsY & 255));
        std::memcpy(out, &word, 4);
    }
}

#define ONDIX_AVX2 [[gnu::target("arch=x86-64-v3"), gnu::always_inline]] inline

// The 1/256 steps of eight positions, four a vector in order, as 32-bit lanes ordered
// 0, 1, 4, 5 | 2, 3, 6, 7: the order in which the mixing below takes its pixels.
ONDIX_AVX2 __m256i EightSteps(__m256i low, __m256i high)
{
    const __m256 steps = _mm256_shuffle_ps(_mm256_castsi256_ps(_mm256_srli_epi64(low, 24)),
                                           _mm256_castsi256_ps(_mm256_srli_epi64(high, 24)), _MM_SHUFFLE(2, 0, 2, 0));
    return _mm256_and_si256(_mm256_castps_si256(steps), _mm256_set1_epi32(255));
}

// Byte offsets of four positions' pixels from the source's first.
ONDIX_AVX2 __m256i FourOffsets(__m256i x, __m256i y, __m256i stride)
{
    return _mm256_add_epi64(_mm256_mul_epu32(_mm256_srli_epi64(y, 32), stride),
                            _mm256_andnot_si256(_mm256_set1_epi64x(3), _mm256_srli_epi64(x, 30)));
}

// The eight bytes at each of four offsets from bits: a pixel and its right neighbour. Plain
// loads: gathers are slow on some processors.
ONDIX_AVX2 __m256i FourPairs(const std::uint8_t* bits, __m256i offsets)
{
    alignas(32) std::int64_t at[4];
    _mm256_store_si256(reinterpret_cast<__m256i*>(at), offsets);
    long long pairs[4];
    for (int i = 0; i < 4; ++i) std::memcpy(&pairs[i], bits + at[i], 8);
    return _mm256_setr_epi64x(pairs[0], pairs[1], pairs[2], pairs[3]);
}

// The channels of the two pixels whose neighbourhoods are interleaved in rows (the row above's
// bytes and the row below's in turn, the left pixel's in the low eight bytes of each half), as
// 32-bit lanes: down first, each pixel of the row weighted by wy (its low half 256 − wy, its
// high half wy), then across by wx, as MixPixel sums them.
ONDIX_AVX2 __m256i MixTwo(__m256i rows, __m256i wy, __m256i wx)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i left = _mm256_madd_epi16(_mm256_unpacklo_epi8(rows, zero), wy);
    const __m256i right = _mm256_madd_epi16(_mm256_unpackhi_epi8(rows, zero), wy);
    const __m256i mixed = _mm256_add_epi32(_mm256_slli_epi32(left, 8),
                                           _mm256_mullo_epi32(_mm256_sub_epi32(right, left), wx));
    return _mm256_srli_epi32(_mm256_add_epi32(mixed, _mm256_set1_epi32(32768)), 16);
}

// The 2 x 2 neighbourhoods of eight pixels, four offsets from bits in each half: the row
// above's pixel pairs and the row below's, pixels 0 | 2, 1 | 3 and 4 | 6, 5 | 7 in their halves.
struct EightNeighbourhoods {
    __m256i aboveLow, belowLow, aboveHigh, belowHigh;
};

ONDIX_AVX2 EightNeighbourhoods ReadEight(const std::uint8_t* bits, std::ptrdiff_t stride, __m256i offsetsLow,
                                         __m256i offsetsHigh)
{
    return {FourPairs(bits, offsetsLow), FourPairs(bits + stride, offsetsLow), FourPairs(bits, offsetsHigh),
            FourPairs(bits + stride, offsetsHigh)};
}

// Whether the fourth byte of every pixel of the neighbourhoods is 255.
ONDIX_AVX2 bool AllOpaque(const EightNeighbourhoods& n)
{
    const __m256i every = _mm256_and_si256(_mm256_and_si256(n.aboveLow, n.belowLow), _mm256_and_si256(n.aboveHigh, n.belowHigh));
    return _mm256_testc_si256(every, _mm256_set1_epi32(int(0xFF000000u)));
}

// The eight pixels' bytes in order, from their neighbourhoods and their 1/256 steps across and
// down (32-bit lanes ordered 0, 1, 4, 5 | 2, 3, 6, 7).
ONDIX_AVX2 __m256i MixEight(const EightNeighbourhoods& n, __m256i wx, __m256i wy)
{
    const __m256i rows[4] = {_mm256_unpacklo_epi8(n.aboveLow, n.belowLow), _mm256_unpackhi_epi8(n.aboveLow, n.belowLow),
                             _mm256_unpacklo_epi8(n.aboveHigh, n.belowHigh), _mm256_unpackhi_epi8(n.aboveHigh, n.belowHigh)};
    const __m256i wyPairs = _mm256_or_si256(_mm256_slli_epi32(wy, 16), _mm256_sub_epi32(_mm256_set1_epi32(256), wy));
    const __m256i mixed01 = _mm256_packus_epi32(
        MixTwo(rows[0], _mm256_shuffle_epi32(wyPairs, 0x00), _mm256_shuffle_epi32(wx, 0x00)),
        MixTwo(rows[1], _mm256_shuffle_epi32(wyPairs, 0x55), _mm256_shuffle_epi32(wx, 0x55)));
    const __m256i mixed45 = _mm256_packus_epi32(
        MixTwo(rows[2], _mm256_shuffle_epi32(wyPairs, 0xAA), _mm256_shuffle_epi32(wx, 0xAA)),
        MixTwo(rows[3], _mm256_shuffle_epi32(wyPairs, 0xFF), _mm256_shuffle_epi32(wx, 0xFF)));
    // Pixels 0, 1, 4, 5 | 2, 3, 6, 7 back in order.
    return _mm256_permute4x64_epi64(_mm256_packus_epi16(mixed01, mixed45), _MM_SHUFFLE(3, 1, 2, 0));
}

// The rows where the row after next reads, when rows step down or up through the source: fetched
// while this one mixes (prefetches never fault, wherever they point).
ONDIX_AVX2 void Prefetch(const std::uint8_t* bits, std::ptrdiff_t stride, __m256i offsets)
{
    const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(bits) + std::uint64_t(_mm256_extract_epi64(offsets, 0));
    _mm_prefetch(reinterpret_cast<const char*>(first + 3 * stride), _MM_HINT_T0);
    _mm_prefetch(reinterpret_cast<const char*>(first - 2 * stride), _MM_HINT_T0);
}

// Eight pixels a step with AVX2, the same bytes as MixOneByOne; returns how many it wrote.
[[gnu::target("arch=x86-64-v3")]] std::int64_t MixEights(const std::uint8_t* bits, std::ptrdiff_t stride,
                                                        std::int64_t x, std::int64_t y, std::int64_t dx,
                                                        std::int64_t dy, std::int64_t count, std::uint8_t* out)
{
    __m256i xLow = _mm256_setr_epi64x(x, x + dx, x + 2 * dx, x + 3 * dx);
    __m256i yLow = _mm256_setr_epi64x(y, y + dy, y + 2 * dy, y + 3 * dy);
    __m256i xHigh = _mm256_add_epi64(xLow, _mm256_set1_epi64x(4 * dx));
    __m256i yHigh = _mm256_add_epi64(yLow, _mm256_set1_epi64x(4 * dy));
    const __m256i stepX = _mm256_set1_epi64x(8 * dx), stepY = _mm256_set1_epi64x(8 * dy);
    const __m256i strides = _mm256_set1_epi64x(stride);
    std::int64_t done = 0;
    for (; done + 8 <= count; done += 8, out += 32) {
        const __m256i offsetsLow = FourOffsets(xLow, yLow, strides), offsetsHigh = FourOffsets(xHigh, yHigh, strides);
        Prefetch(bits, stride, offsetsLow);
        const EightNeighbourhoods neighbourhoods = ReadEight(bits, stride, offsetsLow, offsetsHigh);
        const __m256i bytes = MixEight(neighbourhoods, EightSteps(xLow, xHigh), EightSteps(yLow, yHigh));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), bytes);
        xLow = _mm256_add_epi64(xLow, stepX), xHigh = _mm256_add_epi64(xHigh, stepX);
        yLow = _mm256_add_epi64(yLow, stepY), yHigh = _mm256_add_epi64(yHigh, stepY);
    }
    return done;
}

// Four positions' 1/256 steps from the pixel centre at index 0, rounded to the nearest, and
// whether each lies within [0, limit) (not for no number, whose step is INT_MIN).
ONDIX_AVX2 __m128i FourRoundedSteps(const double* positions, __m128i limit, __m128i& inside)
{
    const __m256d scaled = _mm256_mul_pd(_mm256_sub_pd(_mm256_loadu_pd(positions), _mm256_set1_pd(0.5 - 0.5 / 256)),
                                         _mm256_set1_pd(256));
    const __m128i steps = _mm256_cvttpd_epi32(_mm256_floor_pd(scaled));
    inside = _mm_and_si128(_mm_cmpgt_epi32(steps, _mm_set1_epi32(-1)), _mm_cmplt_epi32(steps, limit));
    return steps;
}

// Eight positions' steps (lanes 0 to 3 in low, 4 to 7 in high) in the order MixEight takes.
ONDIX_AVX2 __m256i MixOrder(__m128i low, __m128i high)
{
    return _mm256_permute4x64_epi64(_mm256_set_m128i(high, low), _MM_SHUFFLE(3, 1, 2, 0));
}

// Byte offsets from the source's first pixel of four positions' whole pixels.
ONDIX_AVX2 __m256i FourOffsetsOfSteps(__m128i stepsX, __m128i stepsY, __m256i stride)
{
    const __m256i wholeX = _mm256_cvtepi32_epi64(_mm_srai_epi32(stepsX, 8));
    const __m256i wholeY = _mm256_cvtepi32_epi64(_mm_srai_epi32(stepsY, 8));
    return _mm256_add_epi64(_mm256_mul_epu32(wholeY, stride), _mm256_slli_epi64(wholeX, 2));
}

[[gnu::target("arch=x86-64-v3")]] std::int64_t MixOpaqueEights(const std::uint8_t* bits, std::ptrdiff_t stride,
                                                              int width, int height, const double* xs,
                                                              const double* ys, std::int64_t count, std::uint8_t* out)
{
    // A whole pixel below width − 1 (height − 1) has its right (lower) neighbour inside.
    const __m128i limitX = _mm_set1_epi32((width - 1) * 256), limitY = _mm_set1_epi32((height - 1) * 256);
    const __m256i strides = _mm256_set1_epi64x(stride), steps = _mm256_set1_epi32(255);
    std::int64_t done = 0;
    for (; done + 8 <= count; done += 8, out += 32) {
        __m128i in[4];
        const __m128i xLow = FourRoundedSteps(xs + done, limitX, in[0]), xHigh = FourRoundedSteps(xs + done + 4, limitX, in[1]);
        const __m128i yLow = FourRoundedSteps(ys + done, limitY, in[2]), yHigh = FourRoundedSteps(ys + done + 4, limitY, in[3]);
        const __m128i inside = _mm_and_si128(_mm_and_si128(in[0], in[1]), _mm_and_si128(in[2], in[3]));
        if (_mm_movemask_epi8(inside) != 0xFFFF) break;
        const __m256i offsetsLow = FourOffsetsOfSteps(xLow, yLow, strides);
        Prefetch(bits, stride, offsetsLow);
        const EightNeighbourhoods neighbourhoods = ReadEight(bits, stride, offsetsLow, FourOffsetsOfSteps(xHigh, yHigh, strides));
        if (!AllOpaque(neighbourhoods)) break;
        const __m256i wx = _mm256_and_si256(MixOrder(xLow, xHigh), steps);
        const __m256i wy = _mm256_and_si256(MixOrder(yLow, yHigh), steps);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), MixEight(neighbourhoods, wx, wy));
    }
    return done;
}

} // namespace

namespace BilinearSpan {

void MixFourBytes(const std::uint8_t* bits, std::ptrdiff_t stride, std::int64_t x, std::int64_t y, std::int64_t dx,
             std::int64_t dy, std::int64_t count, std::uint8_t* out)
{
    // The wide way multiplies whole rows by the stride in 32 bits.
    if (RunsX86_64V3() && stride > 0 && stride < (std::ptrdiff_t(1) << 32)) {
        const std::int64_t done = MixEights(bits, stride, x, y, dx, dy, count, out);
        x += done * dx, y += done * dy, count -= done, out += 4 * done;
    }
    MixOneByOne(bits, stride, x, y, dx, dy, count, out);
}

std::int64_t MixOpaqueAt(const std::uint8_t* bits, std::ptrdiff_t stride, int width, int height, const double* xs,
                         const double* ys, std::int64_t count, std::uint8_t* out)
{
    const bool fits = stride > 0 && stride < (std::ptrdiff_t(1) << 32) && width > 1 && height > 1 &&
                      width < (1 << 22) && height < (1 << 22);
    return RunsX86_64V3() && fits ? MixOpaqueEights(bits, stride, width, height, xs, ys, count, out) : 0;
}

} // namespace BilinearSpan
