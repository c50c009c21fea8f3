#include "platform/raster/BlendRow8.h"

#include "platform/raster/BlendBlock8.h"
#include "platform/raster/BlendCompositor.h"
#include "platform/raster/BlendLevelRow8.h"
#include "platform/raster/TargetClones.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace {

using namespace BlendBlock8;

// b / 255 in single precision, the very float of the division for every byte without dividing:
// 1 / 255 = 65793 / (2^24 - 1), so b / 255 = n · 2^-24 · (1 + 2^-24 + ...) with n = 65793 b below
// 2^24. Both products below are exact, and their sum rounds as the quotient does for every
// byte (the terms left out lie far below half a unit in the last place).
[[gnu::always_inline]] inline float Unit(std::uint32_t b)
{
    constexpr float kHigh = 65793.0f * 0x1p-24f, kLow = 65793.0f * 0x1p-48f;
    const float f = float(std::int32_t(b));
    return f * kHigh + f * kLow;
}

// Channel shift (0, 8, 16 or 24) of a pixel word as a value 0..1.
[[gnu::always_inline]] inline float UnitAt(std::uint32_t word, int shift) { return Unit((word >> shift) & 255); }

// A value 0..1 as a byte, rounded, values beyond clamped: the clamp runs on the rounded integer,
// which costs two vector instructions where a clamp of the float costs compares and masks.
// Every lane's value is finite (the mixes never divide by a zero alpha).
[[gnu::always_inline]] inline std::uint32_t ToByte(float v)
{
    return std::uint32_t(std::clamp(std::int32_t(v * 255.0f + 0.5f), 0, 255));
}

// One block of Copy (Crossfade false) or Crossfade over all channels: the target moves towards
// the source by each pixel's weight, CBlendCompositor::Composite's arithmetic step for step
// (crossfade mixes premultiplied colours; where both are clear it mixes them straight).
template <bool Crossfade>
[[gnu::always_inline]] inline void MixBlock(const BYTE* source, BYTE* target, const float* coverage, float opacity,
                                            int n)
{
    float weights[kBlockPixels];
    Weigh(coverage, opacity, n, weights);
    // The least and greatest weight as integers (the vectoriser leaves a loop of flags, or a
    // float minimum, scalar): a weight's bits order as it does against 0 and 1.
    constexpr std::int32_t kOne = std::bit_cast<std::int32_t>(1.0f);
    std::int32_t least = kOne, greatest = 0;
    for (int i = 0; i < n; ++i) {
        const auto bits = std::bit_cast<std::int32_t>(weights[i]);
        least = std::min(least, bits);
        greatest = std::max(greatest, bits);
    }
    if (greatest <= 0) return; // every weight 0 or below
    // At weight 1 the arithmetic below gives the source's bytes for every pair of pixels.
    if (least == kOne && greatest == kOne) {
        CopyWords(target, source, n);
        return;
    }
    std::uint32_t sourceWords[kBlockPixels], targetWords[kBlockPixels];
    CopyWords(sourceWords, source, n);
    CopyWords(targetWords, target, n);
    for (int i = 0; i < n; ++i) {
        const std::uint32_t sw = sourceWords[i], tw = targetWords[i];
        const float w = weights[i];
        const float sa = UnitAt(sw, 24), ta = UnitAt(tw, 24);
        const float alphaOut = ta + w * (sa - ta);
        std::uint32_t word = ToByte(alphaOut) << 24;
        for (int c = 0; c < 3; ++c) {
            const float tc = UnitAt(tw, 8 * c), sc = UnitAt(sw, 8 * c);
            const float straight = tc + w * (sc - tc);
            float mixed = straight;
            if constexpr (Crossfade) {
                const float premultiplied = tc * ta + w * (sc * sa - tc * ta);
                mixed = alphaOut > 0 ? premultiplied / alphaOut : straight;
            }
            word |= ToByte(mixed) << (8 * c);
        }
        targetWords[i] = w > 0 ? word : tw;
    }
    CopyWords(target, targetWords, n);
}

// No AVX-512 clone: with it the compiler fuses multiplies and adds, which would change the
// rounding against the per-pixel compositor.
template <bool Crossfade>
ONDIX_TARGET_CLONES("avx2", "default") void MixRow(const BYTE* source, BYTE* target, const float* coverage, float opacity, int, int count)
{
    for (int done = 0; done < count; done += kBlockPixels)
        MixBlock<Crossfade>(source + 4 * done, target + 4 * done, coverage ? coverage + done : nullptr, opacity,
                            std::min(kBlockPixels, count - done));
}

} // namespace

BlendRowKernel8 RowKernel8(const CBlendCompositor& compositor)
{
    if (compositor.IsPlainMix(true)) return MixRow<true>;
    if (compositor.IsPlainMix(false)) return MixRow<false>;
    return LevelRowKernel8(compositor);
}
