#include "platform/raster/filters/FixedPointFir.h"

#include "platform/raster/TargetClones.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Outputs a pass keeps in the first cache while the taps add up into them.
constexpr int kChunk = 512;

// kLines outputs a line apart, each from j0 on: at(k, j0) for the tap k of −r … r + kLines − 1,
// the first output's centre at 0. Within a chunk the outputs share their taps' samples, which
// stay in the first cache: each is fetched from farther once for all of them.
template <int kLines, class TapAt>
[[gnu::always_inline]] inline void FixedTaps(const TapAt& at, const std::uint16_t* half, int r,
                                             std::uint16_t* const* out, int count)
{
    const std::uint16_t start = std::uint16_t((r + 1) / 2);
    const std::uint16_t centreWeight = half[0];
    for (int j0 = 0; j0 < count; j0 += kChunk) {
        const int n = std::min(kChunk, count - j0);
        for (int line = 0; line < kLines; ++line) {
            const std::uint16_t* centre = at(line, j0);
            std::uint16_t* __restrict to = out[line] + j0;
            for (int j = 0; j < n; ++j) to[j] = std::uint16_t(start + ((unsigned(centre[j]) * centreWeight) >> 16));
        }
        for (int k = 1; k <= r; ++k) {
            const std::uint16_t weight = half[k];
            for (int line = 0; line < kLines; ++line) {
                const std::uint16_t* before = at(line - k, j0);
                const std::uint16_t* after = at(line + k, j0);
                std::uint16_t* __restrict to = out[line] + j0;
                for (int j = 0; j < n; ++j)
                    to[j] = std::uint16_t(to[j] + ((unsigned(std::uint16_t(before[j] + after[j])) * weight) >> 16));
            }
        }
    }
}

// FixedTaps for a reach known when compiling: each output adds up all its taps in a register
// and is stored once, where FixedTaps adds one tap at a time into the outputs in memory. The
// same sums.
template <int kR, int kLines, class TapAt>
[[gnu::always_inline]] inline void FixedTapsOfReach(const TapAt& at, const std::uint16_t* half,
                                                    std::uint16_t* const* out, int count)
{
    constexpr std::uint16_t start = (kR + 1) / 2;
    std::uint16_t weight[kR + 1];
    for (int k = 0; k <= kR; ++k) weight[k] = half[k];
    for (int j0 = 0; j0 < count; j0 += kChunk) {
        const int n = std::min(kChunk, count - j0);
        for (int line = 0; line < kLines; ++line) {
            const std::uint16_t* tap[2 * kR + 1];
            for (int k = -kR; k <= kR; ++k) tap[k + kR] = at(line + k, j0);
            std::uint16_t* __restrict to = out[line] + j0;
            // The outputs never overlap the taps; more than a few pointers would keep the
            // compiler from checking so itself.
#pragma GCC ivdep
            for (int j = 0; j < n; ++j) {
                std::uint16_t sum = std::uint16_t(start + ((unsigned(tap[kR][j]) * weight[0]) >> 16));
                for (int k = 1; k <= kR; ++k)
                    sum = std::uint16_t(
                        sum + ((unsigned(std::uint16_t(tap[kR - k][j] + tap[kR + k][j])) * weight[k]) >> 16));
                to[j] = sum;
            }
        }
    }
}

// The short reaches blurs mostly take in their register form, the others as FixedTaps.
template <int kLines, class TapAt>
[[gnu::always_inline]] inline void FixedTapsOfAnyReach(const TapAt& at, const std::uint16_t* half, int r,
                                                       std::uint16_t* const* out, int count)
{
    switch (r) {
    case 1: return FixedTapsOfReach<1, kLines>(at, half, out, count);
    case 2: return FixedTapsOfReach<2, kLines>(at, half, out, count);
    case 3: return FixedTapsOfReach<3, kLines>(at, half, out, count);
    case 4: return FixedTapsOfReach<4, kLines>(at, half, out, count);
    case 5: return FixedTapsOfReach<5, kLines>(at, half, out, count);
    case 6: return FixedTapsOfReach<6, kLines>(at, half, out, count);
    case 7: return FixedTapsOfReach<7, kLines>(at, half, out, count);
    case 8: return FixedTapsOfReach<8, kLines>(at, half, out, count);
    default: return FixedTaps<kLines>(at, half, r, out, count);
    }
}

ONDIX_TARGET_CLONES("arch=x86-64-v4", "arch=x86-64-v3", "default")
void FixedLine(const std::uint16_t* in, std::ptrdiff_t step, const std::uint16_t* half, int r,
               std::uint16_t* __restrict out, int count)
{
    std::uint16_t* const lines[] = {out};
    FixedTapsOfAnyReach<1>([&](int k, int j0) { return in + (r + k) * step + j0; }, half, r, lines, count);
}

ONDIX_TARGET_CLONES("arch=x86-64-v4", "arch=x86-64-v3", "default")
void FixedRows(const std::uint16_t* const* rows, const std::uint16_t* half, int r, std::uint16_t* const* out,
               int lines, int count)
{
    const auto at = [&](int k, int j0) { return rows[r + k] + j0; };
    if (lines == kFixedPointAcrossLines)
        FixedTapsOfAnyReach<kFixedPointAcrossLines>(at, half, r, out, count);
    else
        FixedTapsOfAnyReach<1>(at, half, r, out, count);
}

using Bytes16 = std::uint8_t __attribute__((vector_size(16)));
using Words16 = std::uint16_t __attribute__((vector_size(32)));

// Four pixels' samples as words, each times its pixel's alpha (alpha times 255), halved.
[[gnu::always_inline]] inline void PremultiplyFour(const Bytes16& bytes, std::uint16_t* out)
{
    const Words16 samples = __builtin_convertvector(bytes, Words16);
    const Words16 alphaOf = {3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15};
    const Words16 isAlpha = {0, 0, 0, 0xFFFF, 0, 0, 0, 0xFFFF, 0, 0, 0, 0xFFFF, 0, 0, 0, 0xFFFF};
    const Words16 factors = (__builtin_shuffle(samples, alphaOf) & ~isAlpha) | (isAlpha & 255);
    const Words16 product = (samples * factors) >> 1;
    std::memcpy(out, &product, sizeof product);
}

// Answers whether every pixel's alpha is 255.
ONDIX_TARGET_CLONES("arch=x86-64-v3", "default")
bool ReadPixels(const BYTE* __restrict pixels, int count, std::uint16_t* __restrict out)
{
    // Every byte of the pixels read, ANDed: its alpha lanes are 255 only if every alpha is.
    Bytes16 all = Bytes16{} + 255;
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        Bytes16 bytes;
        std::memcpy(&bytes, pixels + 4 * i, sizeof bytes);
        all &= bytes;
        PremultiplyFour(bytes, out + 4 * i);
    }
    unsigned alphas = all[3] & all[7] & all[11] & all[15];
    for (; i < count; ++i) {
        const unsigned alpha = pixels[4 * i + 3];
        alphas &= alpha;
        out[4 * i] = std::uint16_t((pixels[4 * i] * alpha) >> 1);
        out[4 * i + 1] = std::uint16_t((pixels[4 * i + 1] * alpha) >> 1);
        out[4 * i + 2] = std::uint16_t((pixels[4 * i + 2] * alpha) >> 1);
        out[4 * i + 3] = std::uint16_t((alpha * 255) >> 1);
    }
    return alphas == 255;
}

// The largest blurred sample OpaqueLevels takes: 2b + 130 stays within the exact range of its
// division. An opaque neighbourhood's sums stay below it (255 × 255 / 2 and the rounding
// offsets of two passes).
constexpr std::uint16_t kMostOpaqueSum = 32574;

// Four pixels' blurred samples back into levels, alpha 255: colour is the premultiplied sum
// over 127.5, rounded, as (2b + offset) / 255 (offset: 127.5 and twice the sum's expected
// shortfall), the division as (x + 1 + x / 256) / 256, exact for x < 65280 (which gives at most
// 255).
[[gnu::always_inline]] inline Bytes16 OpaqueLevels(const Words16& blurred, std::uint16_t offset)
{
    const Words16 most = Words16{} + kMostOpaqueSum;
    const Words16 b = blurred < most ? blurred : most;
    const Words16 x = b + b + offset;
    const Words16 levels = (x + 1 + (x >> 8)) >> 8;
    const Words16 alpha = {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255};
    return __builtin_convertvector(levels | alpha, Bytes16);
}

ONDIX_TARGET_CLONES("arch=x86-64-v3", "default")
void OpaqueSamples(const std::uint16_t* __restrict blurred, int count, std::uint16_t offset, BYTE* __restrict out)
{
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        Words16 words;
        std::memcpy(&words, blurred + 4 * i, sizeof words);
        const Bytes16 bytes = OpaqueLevels(words, offset);
        std::memcpy(out + 4 * i, &bytes, sizeof bytes);
    }
    if (i == count) return;
    // The last pixels through the same vector, padded with zeros.
    Words16 words{};
    std::memcpy(&words, blurred + 4 * i, size_t(count - i) * 4 * sizeof(std::uint16_t));
    const Bytes16 bytes = OpaqueLevels(words, offset);
    std::memcpy(out + 4 * i, &bytes, size_t(count - i) * 4);
}

} // namespace

std::vector<std::uint16_t> FixedPointTaps(const std::vector<float>& kernel)
{
    const size_t r = kernel.size() / 2;
    std::vector<std::uint16_t> half(r + 1);
    long others = 0;
    for (size_t k = 1; k <= r; ++k) {
        half[k] = std::uint16_t(std::lround(double(kernel[r + k]) * 65536));
        others += 2 * long(half[k]);
    }
    half[0] = std::uint16_t(std::clamp(65536 - others, 0L, 65535L));
    return half;
}

bool ReadFixedPoint(const BYTE* pixels, int count, std::uint16_t* out)
{
    return ReadPixels(pixels, count, out);
}

void FixedPointFir(const std::uint16_t* in, std::ptrdiff_t step, const std::vector<std::uint16_t>& half,
                   std::uint16_t* out, int count)
{
    FixedLine(in, step, half.data(), int(half.size()) - 1, out, count);
}

void FixedPointFirAcross(const std::uint16_t* const* rows, const std::vector<std::uint16_t>& half,
                         std::uint16_t* const* out, int lines, int count)
{
    FixedRows(rows, half.data(), int(half.size()) - 1, out, lines, count);
}

void WriteOpaqueFixedPoint(const std::uint16_t* blurred, int count, int r, BYTE* out)
{
    // The sums fall short of the exact blur: a pass's r + 1 products each round down by half a
    // unit on average against its start of (r + 1) / 2 units, so an even reach loses half a
    // unit a pass; the halved premultiplied colour a quarter of a unit. Twice that, and the
    // rounding's 127.5, is the offset.
    const std::uint16_t offset = r % 2 == 0 ? 130 : 128;
    OpaqueSamples(blurred, count, offset, out);
}
