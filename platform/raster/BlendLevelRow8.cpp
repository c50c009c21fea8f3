#include "platform/raster/BlendLevelRow8.h"

#include "platform/raster/BlendBlock8.h"
#include "platform/raster/BlendCompositor.h"
#include "platform/raster/BlendLevelMixes.h"
#include "platform/raster/BlendMode.h"
#include "platform/raster/TargetClones.h"

#include <immintrin.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

using namespace BlendBlock8;
using namespace BlendLevels;

// Channel shift (0, 8, 16 or 24) of a pixel word as a level 0..255.
[[gnu::always_inline]] inline float LevelAt(std::uint32_t word, int shift)
{
    return float(std::int32_t((word >> shift) & 255));
}

// A level 0..255 as a byte, rounded to the nearest (ties to even) in one conversion; the
// arithmetic strays from 0..255 by far less than half a level, so no clamp is needed.
[[gnu::always_inline]] inline std::uint32_t LevelToByte(float v) { return std::uint32_t(__builtin_irintf(v)); }

// A pixel word's colour levels in memory order, and its luminosity by the weights of its channels.
[[gnu::always_inline]] inline ColourLevels<float> LevelsOf(std::uint32_t word, const float (&lumWeights)[3])
{
    const float c[3] = {LevelAt(word, 0), LevelAt(word, 8), LevelAt(word, 16)};
    return {{c[0], c[1], c[2]}, lumWeights[0] * c[0] + lumWeights[1] * c[1] + lumWeights[2] * c[2]};
}

// The weights of 100 times the luminosity of the channels in memory order, red in byte red.
struct LumWeights100 {
    float weights[3];
    explicit LumWeights100(int red) : weights{red ? 11.0f : 30.0f, 59, red ? 30.0f : 11.0f} {}
};

// A pixel source-over composited on levels with the colours of Mix, rounded once: within a
// level of the exact composite; where the source alpha times the weight is 0 the arithmetic
// gives the target's word. Channels are taken in memory order.
template <class Mix>
struct LevelComposite {
    static constexpr bool kCoveredTakesSource = Mix::kTakesSource;
    [[gnu::always_inline]] static std::uint32_t Pixel(std::uint32_t sw, std::uint32_t tw, float weight,
                                                      const float (&lumWeights)[3])
    {
        const ColourLevels<float> b = LevelsOf(tw, lumWeights), s = LevelsOf(sw, lumWeights);
        float out[3];
        const float alphaOut = SourceOver<Mix>(b, s, LevelAt(sw, 24) * weight, LevelAt(tw, 24), out);
        return LevelToByte(out[0]) | LevelToByte(out[1]) << 8 | LevelToByte(out[2]) << 16 | LevelToByte(alphaOut) << 24;
    }
};

// How far ahead of the pixels being blended both rows are fetched into the cache: the
// processor's own fetching ahead lags behind two rows read and one written, and over a picture
// far larger than the cache each load waited on memory, the row taking three times as long.
constexpr int kFetchAheadBytes = 2048;

// Asks for the cache lines of the next kBlockPixels pixels of both rows kFetchAheadBytes ahead.
[[gnu::always_inline]] inline void FetchAhead(const BYTE* source, const BYTE* target)
{
    for (int line = 0; line < 4 * kBlockPixels; line += 64) {
        __builtin_prefetch(source + kFetchAheadBytes + line);
        __builtin_prefetch(target + kFetchAheadBytes + line, 1);
    }
}

// One block of pixels, each unpacked, blended and packed by Composite in registers, in one pass.
// A block whose every pixel the source leaves clear (alpha or weight 0) stays as it is; with
// Normal, one that the source covers wholly (alpha 255, weight 1) takes its pixels, as the
// arithmetic would.
template <class Composite>
[[gnu::always_inline]] inline void BlendBlock(const BYTE* source, BYTE* target, const float* coverage, float opacity,
                                              int red, int n)
{
    std::uint32_t sourceWords[kBlockPixels], targetWords[kBlockPixels];
    float weights[kBlockPixels];
    CopyWords(sourceWords, source, n);
    Weigh(coverage, opacity, n, weights);
    // Integer reductions: the vectoriser leaves a loop of flags scalar. A weight's bits order
    // as it does against 0 and 1.
    constexpr std::int32_t kOne = std::bit_cast<std::int32_t>(1.0f);
    std::uint32_t any = 0, leastAlpha = 255;
    std::int32_t leastWeight = kOne;
    for (int i = 0; i < n; ++i) {
        const std::uint32_t alpha = sourceWords[i] >> 24;
        const std::int32_t weight = std::bit_cast<std::int32_t>(weights[i]);
        any |= weight > 0 ? alpha : 0;
        leastAlpha = std::min(leastAlpha, alpha);
        leastWeight = std::min(leastWeight, weight);
    }
    if (any == 0) return;
    if (Composite::kCoveredTakesSource && leastAlpha == 255 && leastWeight == kOne) {
        CopyWords(target, sourceWords, n);
        return;
    }
    CopyWords(targetWords, target, n);
    const LumWeights100 lum(red);
    for (int i = 0; i < n; ++i)
        targetWords[i] = Composite::Pixel(sourceWords[i], targetWords[i], weights[i], lum.weights);
    CopyWords(target, targetWords, n);
}

// The row on processors without AVX2, vectorised by GCC.
template <class Composite>
void BlendRow(const BYTE* source, BYTE* target, const float* coverage, float opacity, int red, int count)
{
    for (int done = 0; done < count; done += kBlockPixels) {
        const int n = std::min(kBlockPixels, count - done);
        FetchAhead(source + 4 * done, target + 4 * done);
        BlendBlock<Composite>(source + 4 * done, target + 4 * done, coverage ? coverage + done : nullptr, opacity,
                              red, n);
    }
}

// The row on processors with AVX-512: sixteen pixels at a time in 64-byte registers, each
// channel widened and narrowed by byte shuffles within 16-byte lanes (a lane holds four pixels).
#define ONDIX_WIDE [[gnu::target("arch=x86-64-v4"), gnu::always_inline]] inline

// The byte shuffles that take the channels of the four pixels of a 16-byte lane apart, in
// memory order and alpha last, and put them back, as four 32-bit words each.
struct LaneShuffles {
    int pick[4][4] = {}, put[4] = {};
    constexpr LaneShuffles()
    {
        // Shuffle indices with the top bit set give 0.
        constexpr int kZero = int(0x80808000u);
        for (int c = 0; c < 4; ++c)
            for (int j = 0; j < 4; ++j) pick[c][j] = kZero | (4 * j + c);
        // Packed, a 16-byte lane holds channel 0 of its four pixels, then channel 1, 2 and 3.
        for (int j = 0; j < 4; ++j)
            for (int c = 0; c < 4; ++c) put[j] |= (4 * c + j) << (8 * c);
    }
};
constexpr LaneShuffles kLaneShuffles;

// The weights of 100 times the luminosity in a pixel's bytes, red in byte red, alpha's 0.
constexpr std::int32_t LumWeightBytes(int red) { return red ? 0x001E3B0B : 0x000B3B1E; }

// The lane shuffles in every 16-byte lane of sixteen pixels, and the luminosity's weights in
// each pixel.
struct ChannelShuffles {
    __m512i pick[4], put, lumWeights;
    [[gnu::target("arch=x86-64-v4")]] explicit ChannelShuffles(int red)
    {
        const LaneShuffles& lane = kLaneShuffles;
        for (int c = 0; c < 4; ++c) pick[c] = _mm512_set4_epi32(lane.pick[c][3], lane.pick[c][2], lane.pick[c][1], lane.pick[c][0]);
        put = _mm512_set4_epi32(lane.put[3], lane.put[2], lane.put[1], lane.put[0]);
        lumWeights = _mm512_set1_epi32(LumWeightBytes(red));
    }
};

// A channel's levels, taken apart by its pick.
ONDIX_WIDE Floats16 LevelsOf(__m512i pixels, __m512i pick)
{
    return __builtin_convertvector(Ints16(_mm512_shuffle_epi8(pixels, pick)), Floats16);
}

// A pixel's colour levels and 100 times its luminosity, worked on its bytes: exact integers.
ONDIX_WIDE ColourLevels<Floats16> ColoursOf(__m512i pixels, const ChannelShuffles& shuffles)
{
    const __m512i lum = _mm512_madd_epi16(_mm512_maddubs_epi16(pixels, shuffles.lumWeights), _mm512_set1_epi16(1));
    return {{LevelsOf(pixels, shuffles.pick[0]), LevelsOf(pixels, shuffles.pick[1]), LevelsOf(pixels, shuffles.pick[2])},
            __builtin_convertvector(Ints16(lum), Floats16)};
}

// Levels rounded to the nearest (ties to even). (The masked form: the plain one's intrinsic
// draws a false warning of an uninitialised value.)
ONDIX_WIDE __m512i Rounded(Floats16 levels) { return _mm512_maskz_cvtps_epi32(0xffff, __m512(levels)); }

// Sixteen pixels from their channels' levels, each rounded and held to 0..255 as it is packed
// (to 16 bits signed, then to bytes unsigned).
ONDIX_WIDE __m512i PixelsOf(const Floats16 (&levels)[4], const ChannelShuffles& shuffles)
{
    const __m512i low = _mm512_packs_epi32(Rounded(levels[0]), Rounded(levels[1]));
    const __m512i high = _mm512_packs_epi32(Rounded(levels[2]), Rounded(levels[3]));
    return _mm512_shuffle_epi8(_mm512_packus_epi16(low, high), shuffles.put);
}

// Sixteen pixels blended: a run that the source leaves clear (alpha or weight 0) stays as it
// is; with Normal, one that it covers wholly (alpha 255, weight 1) takes its pixels.
template <class Mix>
ONDIX_WIDE __m512i BlendSixteen(__m512i sourcePixels, __m512i targetPixels, Floats16 weight,
                                const ChannelShuffles& shuffles)
{
    const __m512i(&pick)[4] = shuffles.pick;
    const Floats16 alpha = LevelsOf(sourcePixels, pick[3]), as = alpha * weight;
    if (!_mm512_cmp_ps_mask(__m512(as), _mm512_setzero_ps(), _CMP_GT_OQ)) return targetPixels;
    if (Mix::kTakesSource) {
        const __mmask16 opaque = _mm512_cmp_ps_mask(__m512(alpha), _mm512_set1_ps(255), _CMP_EQ_OQ);
        if (_mm512_mask_cmp_ps_mask(opaque, __m512(weight), _mm512_set1_ps(1), _CMP_GE_OQ) == 0xffff)
            return sourcePixels;
    }
    Floats16 out[4];
    out[3] = SourceOver<Mix>(ColoursOf(targetPixels, shuffles), ColoursOf(sourcePixels, shuffles), as,
                             LevelsOf(targetPixels, pick[3]), out);
    return PixelsOf(out, shuffles);
}

// Whole blocks of the row (count a multiple of the block) as four runs of sixteen pixels, their
// loads issued together: spread one to a run, they waited on memory one after another and the
// row took half as long again. Covered: whether a coverage is given.
template <class Mix, bool Covered>
ONDIX_WIDE void BlendBlocksWide(const BYTE* source, BYTE* target, const float* coverage, float opacity, int count,
                                const ChannelShuffles& shuffles)
{
    constexpr int kRuns = 4;
    static_assert(16 * kRuns == kBlockPixels, "a block is fetched ahead as one");
    for (int done = 0; done < count; done += kBlockPixels) {
        FetchAhead(source + 4 * done, target + 4 * done);
        __m512i sources[kRuns], targets[kRuns];
        Floats16 weights[kRuns];
#pragma GCC unroll 4
        for (int r = 0; r < kRuns; ++r) {
            sources[r] = _mm512_loadu_si512(source + 4 * done + 64 * r);
            targets[r] = _mm512_loadu_si512(target + 4 * done + 64 * r);
            weights[r] = Covered ? Floats16(_mm512_loadu_ps(coverage + done + 16 * r)) * opacity
                                 : Splat<Floats16>(opacity);
        }
#pragma GCC unroll 4
        for (int r = 0; r < kRuns; ++r)
            _mm512_storeu_si512(target + 4 * done + 64 * r, BlendSixteen<Mix>(sources[r], targets[r], weights[r], shuffles));
    }
}

// Blends the row as BlendRow does: its whole blocks, then the last pixels in runs of sixteen,
// the last ones masked.
template <class Mix>
[[gnu::target("arch=x86-64-v4"), gnu::flatten]] void BlendRowWide(const BYTE* source, BYTE* target,
                                                                    const float* coverage, float opacity, int red,
                                                                    int count)
{
    const ChannelShuffles shuffles(red);
    const int whole = count - count % kBlockPixels;
    if (coverage)
        BlendBlocksWide<Mix, true>(source, target, coverage, opacity, whole, shuffles);
    else
        BlendBlocksWide<Mix, false>(source, target, coverage, opacity, whole, shuffles);
    for (int done = whole; done < count; done += 16) {
        const auto lanes = __mmask16((1u << std::min(count - done, 16)) - 1);
        const __m512i sourcePixels = _mm512_maskz_loadu_epi32(lanes, source + 4 * done);
        const __m512i targetPixels = _mm512_maskz_loadu_epi32(lanes, target + 4 * done);
        const Floats16 weight = coverage ? Floats16(_mm512_maskz_loadu_ps(lanes, coverage + done)) * opacity
                                         : Splat<Floats16>(opacity);
        _mm512_mask_storeu_epi32(target + 4 * done, lanes, BlendSixteen<Mix>(sourcePixels, targetPixels, weight, shuffles));
    }
}

// The row on processors with AVX2 but not AVX-512: eight pixels at a time in 32-byte registers,
// taken apart and put back by the same byte shuffles as the AVX-512 row's, and the same formulas.
#define ONDIX_AVX2 [[gnu::target("arch=x86-64-v3"), gnu::always_inline]] inline

struct ChannelShuffles8 {
    __m256i pick[4], put, lumWeights;
    [[gnu::target("arch=x86-64-v3")]] explicit ChannelShuffles8(int red)
    {
        const LaneShuffles& lane = kLaneShuffles;
        for (int c = 0; c < 4; ++c) pick[c] = _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(lane.pick[c])));
        put = _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(lane.put)));
        lumWeights = _mm256_set1_epi32(LumWeightBytes(red));
    }
};

ONDIX_AVX2 Floats8 LevelsOf(__m256i pixels, __m256i pick)
{
    return __builtin_convertvector(Ints8(_mm256_shuffle_epi8(pixels, pick)), Floats8);
}

ONDIX_AVX2 ColourLevels<Floats8> ColoursOf(__m256i pixels, const ChannelShuffles8& shuffles)
{
    const __m256i lum = _mm256_madd_epi16(_mm256_maddubs_epi16(pixels, shuffles.lumWeights), _mm256_set1_epi16(1));
    return {{LevelsOf(pixels, shuffles.pick[0]), LevelsOf(pixels, shuffles.pick[1]), LevelsOf(pixels, shuffles.pick[2])},
            __builtin_convertvector(Ints8(lum), Floats8)};
}

ONDIX_AVX2 __m256i PixelsOf(const Floats8 (&levels)[4], const ChannelShuffles8& shuffles)
{
    __m256i rounded[4];
    for (int c = 0; c < 4; ++c) rounded[c] = _mm256_cvtps_epi32(__m256(levels[c]));
    const __m256i low = _mm256_packs_epi32(rounded[0], rounded[1]);
    const __m256i high = _mm256_packs_epi32(rounded[2], rounded[3]);
    return _mm256_shuffle_epi8(_mm256_packus_epi16(low, high), shuffles.put);
}

// Eight pixels blended, as BlendSixteen blends sixteen.
template <class Mix>
ONDIX_AVX2 __m256i BlendEight(__m256i sourcePixels, __m256i targetPixels, Floats8 weight,
                              const ChannelShuffles8& shuffles)
{
    const __m256i(&pick)[4] = shuffles.pick;
    const Floats8 alpha = LevelsOf(sourcePixels, pick[3]), as = alpha * weight;
    if (!_mm256_movemask_ps(_mm256_cmp_ps(__m256(as), _mm256_setzero_ps(), _CMP_GT_OQ))) return targetPixels;
    if (Mix::kTakesSource) {
        const __m256 opaque = _mm256_and_ps(_mm256_cmp_ps(__m256(alpha), _mm256_set1_ps(255), _CMP_EQ_OQ),
                                            _mm256_cmp_ps(__m256(weight), _mm256_set1_ps(1), _CMP_GE_OQ));
        if (_mm256_movemask_ps(opaque) == 0xff) return sourcePixels;
    }
    Floats8 out[4];
    out[3] = SourceOver<Mix>(ColoursOf(targetPixels, shuffles), ColoursOf(sourcePixels, shuffles), as,
                             LevelsOf(targetPixels, pick[3]), out);
    return PixelsOf(out, shuffles);
}

// Whole blocks of the row (count a multiple of the block), eight pixels at a time. (Sixteen
// registers hold no more than a run's loads and its arithmetic: the AVX-512 row's loads of four
// runs together would be spilled to the stack.)
template <class Mix, bool Covered>
ONDIX_AVX2 void BlendBlocksAvx2(const BYTE* source, BYTE* target, const float* coverage, float opacity, int count,
                                const ChannelShuffles8& shuffles)
{
    for (int done = 0; done < count; done += 8) {
        if (done % kBlockPixels == 0) FetchAhead(source + 4 * done, target + 4 * done);
        const __m256i sourcePixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + 4 * done));
        const __m256i targetPixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(target + 4 * done));
        const Floats8 weight = Covered ? Floats8(_mm256_loadu_ps(coverage + done)) * opacity : Splat<Floats8>(opacity);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(target + 4 * done),
                            BlendEight<Mix>(sourcePixels, targetPixels, weight, shuffles));
    }
}

// Blends the row as BlendRow does: its whole blocks, then the last pixels in runs of eight, the
// last ones masked.
template <class Mix>
[[gnu::target("arch=x86-64-v3"), gnu::flatten]] void BlendRowAvx2(const BYTE* source, BYTE* target,
                                                                    const float* coverage, float opacity, int red,
                                                                    int count)
{
    const ChannelShuffles8 shuffles(red);
    const int whole = count - count % kBlockPixels;
    if (coverage)
        BlendBlocksAvx2<Mix, true>(source, target, coverage, opacity, whole, shuffles);
    else
        BlendBlocksAvx2<Mix, false>(source, target, coverage, opacity, whole, shuffles);
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    for (int done = whole; done < count; done += 8) {
        // Lanes below the count have their top bit set.
        const __m256i lanes = _mm256_cmpgt_epi32(_mm256_set1_epi32(count - done), lane);
        const auto* s = reinterpret_cast<const int*>(source + 4 * done);
        auto* t = reinterpret_cast<int*>(target + 4 * done);
        const Floats8 weight = coverage ? Floats8(_mm256_maskload_ps(coverage + done, lanes)) * opacity
                                        : Splat<Floats8>(opacity);
        _mm256_maskstore_epi32(t, lanes, BlendEight<Mix>(_mm256_maskload_epi32(s, lanes),
                                                         _mm256_maskload_epi32(t, lanes), weight, shuffles));
    }
}

#undef ONDIX_AVX2

// Soft Light where the processor has AVX-512 VBMI as well. Its blended level is
// cb + (2 cs / 255 - 1) · G, G being cb (255 - cb) / 255 where the source darkens (up to a half)
// and 255 · D(cb / 255) - cb where it lightens (Level::SoftLight), both within 0..63.75. G comes
// from a table of 256 bytes for each half, in quarter levels (within an eighth of a level),
// looked up by the target's bytes 64 at a time, in place of a cubic, a square root and the
// choices between them: the row takes a sixth less time.
struct SoftLightShifts {
    alignas(64) std::uint8_t darkening[256], lightening[256];
    SoftLightShifts()
    {
        for (int level = 0; level < 256; ++level) {
            const double x = level / 255.0, d = x <= 0.25 ? ((16 * x - 12) * x + 4) * x : std::sqrt(x);
            darkening[level] = std::uint8_t(std::lround(4 * 255 * x * (1 - x)));
            lightening[level] = std::uint8_t(std::lround(4 * 255 * (d - x)));
        }
    }
};

#define ONDIX_VBMI [[gnu::target("arch=x86-64-v4,avx512vbmi"), gnu::always_inline]] inline

// A table of 256 bytes in four registers.
struct ByteTable {
    __m512i quarters[4];
    [[gnu::target("arch=x86-64-v4,avx512vbmi")]] explicit ByteTable(const std::uint8_t (&bytes)[256])
    {
        for (int q = 0; q < 4; ++q) quarters[q] = _mm512_load_si512(bytes + 64 * q);
    }
    // The table's byte at each byte of indices; high holds the indices' top bits.
    ONDIX_VBMI __m512i At(__m512i indices, __mmask64 high) const
    {
        return _mm512_mask_blend_epi8(high, _mm512_permutex2var_epi8(quarters[0], indices, quarters[1]),
                                      _mm512_permutex2var_epi8(quarters[2], indices, quarters[3]));
    }
};

// Sixteen pixels in Soft Light, as BlendSixteen blends them.
ONDIX_VBMI __m512i SoftLightSixteen(__m512i sourcePixels, __m512i targetPixels, Floats16 weight,
                                    const ChannelShuffles& shuffles, const ByteTable& darkening,
                                    const ByteTable& lightening)
{
    const __m512i(&pick)[4] = shuffles.pick;
    const Floats16 as = LevelsOf(sourcePixels, pick[3]) * weight;
    if (!_mm512_cmp_ps_mask(__m512(as), _mm512_setzero_ps(), _CMP_GT_OQ)) return targetPixels;
    // G for each byte (alpha's unused): the source's top bit tells the half it lies in.
    const __mmask64 high = _mm512_movepi8_mask(targetPixels);
    const __m512i shifts = _mm512_mask_blend_epi8(_mm512_movepi8_mask(sourcePixels), darkening.At(targetPixels, high),
                                                  lightening.At(targetPixels, high));
    const SourceOverLevels<Floats16> shares(as, LevelsOf(targetPixels, pick[3]));
    Floats16 out[4];
    out[3] = shares.alphaOut;
    for (int c = 0; c < 3; ++c) {
        const Floats16 cb = LevelsOf(targetPixels, pick[c]), cs = LevelsOf(sourcePixels, pick[c]);
        const Floats16 strength = cs * (2.0f / 1020) - 0.25f; // 2 cs / 255 - 1, over 4 for the quarters
        out[c] = shares.Mix(cb, cs, cb + strength * LevelsOf(shifts, pick[c]));
    }
    return PixelsOf(out, shuffles);
}

// The Soft Light row with the tables, sixteen pixels at a time, the last ones masked.
[[gnu::target("arch=x86-64-v4,avx512vbmi"), gnu::flatten]] void SoftLightRowWide(const BYTE* source, BYTE* target,
                                                                                 const float* coverage, float opacity,
                                                                                 int red, int count)
{
    static const SoftLightShifts shifts;
    const ByteTable darkening(shifts.darkening), lightening(shifts.lightening);
    const ChannelShuffles shuffles(red);
    for (int done = 0; done < count; done += 16) {
        if (done % kBlockPixels == 0) FetchAhead(source + 4 * done, target + 4 * done);
        const auto lanes = __mmask16((1u << std::min(count - done, 16)) - 1);
        const __m512i sourcePixels = _mm512_maskz_loadu_epi32(lanes, source + 4 * done);
        const __m512i targetPixels = _mm512_maskz_loadu_epi32(lanes, target + 4 * done);
        const Floats16 weight = coverage ? Floats16(_mm512_maskz_loadu_ps(lanes, coverage + done)) * opacity
                                         : Splat<Floats16>(opacity);
        _mm512_mask_storeu_epi32(target + 4 * done, lanes,
                                 SoftLightSixteen(sourcePixels, targetPixels, weight, shuffles, darkening, lightening));
    }
}

#undef ONDIX_VBMI
#undef ONDIX_WIDE

// The rows of a mix: the one with byte tables (if any), the AVX-512 one or the AVX2 one, the
// first that the processor runs, else the plain one.
struct LevelRows {
    BlendRowKernel8 row, avx2Row, wideRow, tableRow = nullptr;
    BlendRowKernel8 Chosen() const
    {
        if (tableRow && RunsX86_64V4Vbmi()) return tableRow;
        if (RunsX86_64V4()) return wideRow;
        return RunsX86_64V3() ? avx2Row : row;
    }
};
template <class Mix>
constexpr LevelRows kRows = {BlendRow<LevelComposite<Mix>>, BlendRowAvx2<Mix>, BlendRowWide<Mix>};
using SoftLightMix = SeparableLevels<Level::SoftLight>;
constexpr LevelRows kSoftLightRows = {BlendRow<LevelComposite<SoftLightMix>>, BlendRowAvx2<SoftLightMix>,
                                      BlendRowWide<SoftLightMix>, SoftLightRowWide};

// The rows of each formula, found by the formula's address.
template <class Formula>
struct RowKernel {
    Formula formula;
    LevelRows rows;
};

namespace F = BlendFormula;

constexpr RowKernel<F::Separable> kSeparableKernels[] = {
    {F::Normal, kRows<SeparableLevels<Level::Normal>>},
    {F::Multiply, kRows<SeparableLevels<Level::Multiply>>},
    {F::Screen, kRows<SeparableLevels<Level::Screen>>},
    {F::Overlay, kRows<SeparableLevels<Level::Overlay>>},
    {F::Darken, kRows<SeparableLevels<Level::Darken>>},
    {F::Lighten, kRows<SeparableLevels<Level::Lighten>>},
    {F::ColourDodge, kRows<SeparableLevels<Level::Dodge>>},
    {F::ColourBurn, kRows<SeparableLevels<Level::Burn>>},
    {F::HardLight, kRows<SeparableLevels<Level::HardLight>>},
    {F::SoftLight, kSoftLightRows},
    {F::Difference, kRows<SeparableLevels<Level::Difference>>},
    {F::Exclusion, kRows<SeparableLevels<Level::Exclusion>>},
    {F::Add, kRows<SeparableLevels<Level::Add>>},
    {F::Subtract, kRows<SeparableLevels<Level::Subtract>>},
    {F::Invert, kRows<SeparableLevels<Level::Invert>>},
};
constexpr RowKernel<F::NonSeparable> kNonSeparableKernels[] = {
    {F::Hue, kRows<HslLevels<From::Source, From::Backdrop, From::Backdrop>>},
    {F::Saturation, kRows<HslLevels<From::Backdrop, From::Source, From::Backdrop>>},
    {F::Colour, kRows<HslLevels<From::Source, From::Source, From::Backdrop>>},
    {F::Luminosity, kRows<HslLevels<From::Backdrop, From::Backdrop, From::Source>>},
    {F::DarkerColour, kRows<WholeColourLevels<false>>},
    {F::LighterColour, kRows<WholeColourLevels<true>>},
};

template <class Formula, size_t N>
BlendRowKernel8 KernelIn(const RowKernel<Formula> (&kernels)[N], Formula formula)
{
    for (const RowKernel<Formula>& k : kernels)
        if (formula && k.formula == formula) return k.rows.Chosen();
    return nullptr;
}

} // namespace

BlendRowKernel8 LevelRowKernel8(const CBlendCompositor& compositor)
{
    if (BlendRowKernel8 row = KernelIn(kSeparableKernels, compositor.GetSourceOverFormula())) return row;
    return KernelIn(kNonSeparableKernels, compositor.GetSourceOverNonSeparable());
}

void BlendNormalRow8(const BYTE* source, BYTE* target, const float* coverage, int opacity, int count)
{
    // Normal treats every colour alike, so the byte of red does not matter.
    kRows<SeparableLevels<Level::Normal>>.Chosen()(source, target, coverage, float(std::clamp(opacity, 0, 255)) / 255.0f, 0, count);
}
