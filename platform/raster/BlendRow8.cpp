#include "platform/raster/BlendRow8.h"

#include "platform/raster/BlendCompositor.h"
#include "platform/raster/BlendMode.h"
#include "platform/raster/TargetClones.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

constexpr int kBlockPixels = 64;

// Copies n pixels; a whole block with a copy of fixed size, which compiles to vector moves,
// and a shorter run (a brush dab's row) in fixed-size pieces, so that no library call is made.
[[gnu::always_inline]] inline void CopyWords(void* to, const void* from, int n)
{
    if (n == kBlockPixels) {
        std::memcpy(to, from, kBlockPixels * 4);
        return;
    }
    auto* t = static_cast<BYTE*>(to);
    const auto* f = static_cast<const BYTE*>(from);
    int i = 0;
    for (; i + 8 <= n; i += 8) std::memcpy(t + 4 * i, f + 4 * i, 32);
    for (; i < n; ++i) std::memcpy(t + 4 * i, f + 4 * i, 4);
}

// Pixel i of a row as a word, and back: the integer Normal blend reads and writes its rows in
// place, which measured faster for it than working on a copy of the block.
[[gnu::always_inline]] inline std::uint32_t WordAt(const BYTE* row, int i)
{
    std::uint32_t word;
    std::memcpy(&word, row + 4 * i, 4);
    return word;
}
[[gnu::always_inline]] inline void PutWord(BYTE* row, int i, std::uint32_t word) { std::memcpy(row + 4 * i, &word, 4); }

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

// The non-separable formulas of BlendFormula on one pixel, written without branches so that
// the block loop runs in vector registers; each gives the very floats of the original.
namespace Lane {

[[gnu::always_inline]] inline float Lum(const float c[3]) { return 0.3f * c[0] + 0.59f * c[1] + 0.11f * c[2]; }
[[gnu::always_inline]] inline float Min3(const float c[3]) { return std::min(std::min(c[0], c[1]), c[2]); }
[[gnu::always_inline]] inline float Max3(const float c[3]) { return std::max(std::max(c[0], c[1]), c[2]); }

[[gnu::always_inline]] inline void ClipColour(float c[3])
{
    const float l = Lum(c), n = Min3(c), x = Max3(c);
    // Two divisions a pixel; in lanes whose end is inside 0..1 the quotient is not used.
    const float lift = l / (l - n), lower = (1 - l) / (x - l);
    for (int i = 0; i < 3; ++i) {
        const float lifted = n < 0 ? l + (c[i] - l) * lift : c[i];
        c[i] = x > 1 ? l + (lifted - l) * lower : lifted;
    }
}

[[gnu::always_inline]] inline void SetLum(const float c[3], float l, float out[3])
{
    const float d = l - Lum(c);
    for (int i = 0; i < 3; ++i) out[i] = c[i] + d;
    ClipColour(out);
}

// The highest channel (the first of equals) takes s, the lowest (likewise) 0, the middle one
// its share; a grey colour has no saturation to set.
[[gnu::always_inline]] inline void SetSat(const float c[3], float s, float out[3])
{
    // Bitwise operators: no short-circuit branches in the vector loop.
    const bool max0 = (c[0] >= c[1]) & (c[0] >= c[2]), max1 = !max0 & (c[1] >= c[2]), max2 = !max0 & !max1;
    const bool min0 = (c[0] <= c[1]) & (c[0] <= c[2]), min1 = !min0 & (c[1] <= c[2]), min2 = !min0 & !min1;
    const bool grey = (max0 & min0) | (max1 & min1) | (max2 & min2);
    const float low = Min3(c), scale = s / (Max3(c) - low); // unused for grey
    const auto share = [&](float v, bool highest, bool lowest) {
        // One choice at a time: the vectoriser takes only simple ones.
        float part = (v - low) * scale;
        part = highest ? s : part;
        part = lowest ? 0.0f : part;
        return grey ? 0.0f : part;
    };
    out[0] = share(c[0], max0, min0);
    out[1] = share(c[1], max1, min1);
    out[2] = share(c[2], max2, min2);
}

[[gnu::always_inline]] inline float Sat(const float c[3]) { return Max3(c) - Min3(c); }

[[gnu::always_inline]] inline void Hue(const float cb[3], const float cs[3], float out[3])
{
    float t[3];
    SetSat(cs, Sat(cb), t);
    SetLum(t, Lum(cb), out);
}

[[gnu::always_inline]] inline void Saturation(const float cb[3], const float cs[3], float out[3])
{
    float t[3];
    SetSat(cb, Sat(cs), t);
    SetLum(t, Lum(cb), out);
}

[[gnu::always_inline]] inline void Colour(const float cb[3], const float cs[3], float out[3]) { SetLum(cs, Lum(cb), out); }
[[gnu::always_inline]] inline void Luminosity(const float cb[3], const float cs[3], float out[3])
{
    SetLum(cb, Lum(cs), out);
}

[[gnu::always_inline]] inline void DarkerColour(const float cb[3], const float cs[3], float out[3])
{
    const bool source = Lum(cs) < Lum(cb);
    for (int i = 0; i < 3; ++i) out[i] = source ? cs[i] : cb[i];
}

[[gnu::always_inline]] inline void LighterColour(const float cb[3], const float cs[3], float out[3])
{
    const bool source = Lum(cs) > Lum(cb);
    for (int i = 0; i < 3; ++i) out[i] = source ? cs[i] : cb[i];
}

} // namespace Lane

// The colours of one pixel composited by CBlendCompositor::Composite's source-over arithmetic;
// cb and cs hold red, green and blue.
template <BlendFormula::Separable Blend>
struct SeparableMix {
    [[gnu::always_inline]] static void Colours(const float cb[3], const float cs[3], const SourceOverShares& shares,
                                               float out[3])
    {
        for (int c = 0; c < 3; ++c) out[c] = shares.Mix(cb[c], cs[c], Blend(cb[c], cs[c]));
    }
};

template <BlendFormula::NonSeparable Blend>
struct NonSeparableMix {
    [[gnu::always_inline]] static void Colours(const float cb[3], const float cs[3], const SourceOverShares& shares,
                                               float out[3])
    {
        float blended[3];
        Blend(cb, cs, blended);
        for (int c = 0; c < 3; ++c) out[c] = shares.Mix(cb[c], cs[c], blended[c]);
    }
};

// One block: the pixels that take part (weight and source alpha above 0) get the composite,
// the others keep their bytes. red is the memory index of red (0 or 2), blue the other end.
template <class Mix>
[[gnu::always_inline]] inline void BlendBlock(const BYTE* source, BYTE* target, const float* coverage, float opacity,
                                              int red, int n)
{
    std::uint32_t sourceWords[kBlockPixels], targetWords[kBlockPixels];
    float weights[kBlockPixels];
    CopyWords(sourceWords, source, n);
    CopyWords(targetWords, target, n);
    if (coverage)
        for (int i = 0; i < n; ++i) weights[i] = coverage[i] * opacity;
    else
        std::fill(weights, weights + n, 1.0f * opacity);
    // Each pixel is unpacked, blended and packed in registers, in one pass over the block.
    const int redShift = 8 * red, blueShift = 16 - redShift;
    for (int i = 0; i < n; ++i) {
        const std::uint32_t sw = sourceWords[i], tw = targetWords[i];
        const float weight = weights[i];
        const float as = UnitAt(sw, 24) * weight;
        const float ab = UnitAt(tw, 24);
        const float alphaOut = as + ab * (1 - as);
        const float cb[3] = {UnitAt(tw, redShift), UnitAt(tw, 8), UnitAt(tw, blueShift)};
        const float cs[3] = {UnitAt(sw, redShift), UnitAt(sw, 8), UnitAt(sw, blueShift)};
        float out[3];
        Mix::Colours(cb, cs, SourceOverShares(as, ab, alphaOut), out);
        const std::uint32_t word = ToByte(out[0]) << redShift | ToByte(out[1]) << 8 | ToByte(out[2]) << blueShift |
                                   ToByte(alphaOut) << 24;
        targetWords[i] = (weight > 0) & (as > 0) ? word : tw;
    }
    CopyWords(target, targetWords, n);
}

template <class Mix>
ONDIX_TARGET_CLONES("avx512f", "avx2", "default") void BlendRow(const BYTE* source, BYTE* target,
                                                                  const float* coverage, float opacity, int red,
                                                                  int count)
{
    for (int done = 0; done < count; done += kBlockPixels) {
        const int n = std::min(kBlockPixels, count - done);
        BlendBlock<Mix>(source + 4 * done, target + 4 * done, coverage ? coverage + done : nullptr, opacity, red, n);
    }
}

// One block of Copy (Crossfade false) or Crossfade over all channels: the target moves towards
// the source by each pixel's weight, CBlendCompositor::Composite's arithmetic step for step
// (crossfade mixes premultiplied colours; where both are clear it mixes them straight).
template <bool Crossfade>
[[gnu::always_inline]] inline void MixBlock(const BYTE* source, BYTE* target, const float* coverage, float opacity,
                                            int n)
{
    float weights[kBlockPixels];
    if (coverage)
        for (int i = 0; i < n; ++i) weights[i] = coverage[i] * opacity;
    else
        std::fill(weights, weights + n, 1.0f * opacity);
    bool whole = true, none = true;
    for (int i = 0; i < n; ++i) {
        whole &= weights[i] == 1.0f;
        none &= weights[i] <= 0.0f;
    }
    if (none) return;
    // At weight 1 the arithmetic below gives the source's bytes for every pair of pixels.
    if (whole) {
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

// sum / divisor rounded down, for sum < 2^32 and 0 < divisor < 2^24 with a quotient below 256:
// a single-precision estimate is off by at most one, and the remainder in 32-bit integers
// (it lies in [-divisor, 2 · divisor)) says which way.
[[gnu::always_inline]] inline std::uint32_t Quotient(std::uint32_t sum, std::uint32_t divisor, float twiceReciprocal)
{
    const float estimate = float(std::int32_t(sum >> 1)) * twiceReciprocal;
    const std::uint32_t q = std::uint32_t(std::int32_t(estimate));
    const std::int32_t remainder = std::int32_t(sum - q * divisor);
    return q - std::uint32_t(remainder < 0) + std::uint32_t(remainder >= std::int32_t(divisor));
}

// (x + 127) / 255 for x up to 65025, in shifts and adds.
[[gnu::always_inline]] inline std::uint32_t RoundedBy255(std::uint32_t x)
{
    const std::uint32_t t = x + 128;
    return (t + (t >> 8)) >> 8;
}

// (x + 32512) / 65025 for x up to 65025 · 255: the single-precision product is exact enough
// for every such x (the sum is below 2^24, so its float is exact).
[[gnu::always_inline]] inline std::uint32_t RoundedBy65025(std::uint32_t x)
{
    return std::uint32_t(std::int32_t(float(std::int32_t(x + 32512)) * (1.0f / 65025.0f)));
}

// One block of the integer Normal blend: each colour the exact integer quotient of its
// weighted sum by the output alpha (all below 2^32, see Quotient).
[[gnu::always_inline]] inline void BlendNormalBlock(const BYTE* source, BYTE* target, const float* coverage,
                                                    std::uint32_t opacity, int n)
{
    std::uint32_t weight[kBlockPixels];
    if (coverage)
        for (int i = 0; i < n; ++i) weight[i] = std::uint32_t(std::int32_t(float(opacity) * coverage[i] + 0.5f));
    else
        std::fill(weight, weight + n, opacity);
    for (int i = 0; i < n; ++i) {
        const std::uint32_t s = WordAt(source, i), d = WordAt(target, i);
        const std::uint32_t as = (s >> 24) * weight[i]; // source alpha x 65025
        const std::uint32_t ab = d >> 24;
        // Over a clear target or from an opaque source the colours are the source's.
        const std::uint32_t copied = (s & 0xFFFFFF) | RoundedBy255(as) << 24;
        const std::uint32_t rest = ab * (65025 - as);   // target alpha share x 65025 x 255
        const std::uint32_t alphaOut = as * 255 + rest; // x 65025 x 255, below 2^24
        // alphaOut is 0 only where the source is clear and the mix is not used.
        const std::uint32_t divisor = alphaOut ? alphaOut : 1;
        const float twiceReciprocal = 2.0f / float(std::int32_t(divisor)); // sum / 2 is what converts
        const std::uint32_t sourceShare = as * 255;
        const auto channel = [&](int shift) {
            // At most 255 · alphaOut + alphaOut / 2: below 2^32.
            const std::uint32_t sum =
                ((s >> shift) & 255) * sourceShare + ((d >> shift) & 255) * rest + alphaOut / 2;
            return Quotient(sum, divisor, twiceReciprocal) << shift;
        };
        const std::uint32_t mixed = channel(0) | channel(8) | channel(16) | RoundedBy65025(alphaOut) << 24;
        const std::uint32_t blended = as == 65025 || ab == 0 ? copied : mixed;
        PutWord(target, i, as == 0 ? d : blended);
    }
}

ONDIX_TARGET_CLONES("avx512f", "avx2", "default") void BlendNormalRow(const BYTE* source, BYTE* target,
                                                                        const float* coverage, std::uint32_t opacity,
                                                                        int count)
{
    for (int done = 0; done < count; done += kBlockPixels)
        BlendNormalBlock(source + 4 * done, target + 4 * done, coverage ? coverage + done : nullptr, opacity,
                         std::min(kBlockPixels, count - done));
}

// The row kernel of each formula, found by the formula's address.
template <class Formula>
struct RowKernel {
    Formula formula;
    BlendRowKernel8 row;
};

namespace F = BlendFormula;
template <F::Separable Blend>
constexpr RowKernel<F::Separable> Separable()
{
    return {Blend, BlendRow<SeparableMix<Blend>>};
}
template <F::NonSeparable Blend, F::NonSeparable Lane>
constexpr RowKernel<F::NonSeparable> NonSeparable()
{
    return {Blend, BlendRow<NonSeparableMix<Lane>>};
}

constexpr RowKernel<F::Separable> kSeparableKernels[] = {
    Separable<F::Normal>(),     Separable<F::Multiply>(),   Separable<F::Screen>(),     Separable<F::Overlay>(),
    Separable<F::Darken>(),     Separable<F::Lighten>(),    Separable<F::ColourDodge>(), Separable<F::ColourBurn>(),
    Separable<F::HardLight>(),  Separable<F::SoftLight>(),  Separable<F::Difference>(), Separable<F::Exclusion>(),
    Separable<F::Add>(),        Separable<F::Subtract>(),   Separable<F::Invert>(),
};
constexpr RowKernel<F::NonSeparable> kNonSeparableKernels[] = {
    NonSeparable<F::Hue, Lane::Hue>(),
    NonSeparable<F::Saturation, Lane::Saturation>(),
    NonSeparable<F::Colour, Lane::Colour>(),
    NonSeparable<F::Luminosity, Lane::Luminosity>(),
    NonSeparable<F::DarkerColour, Lane::DarkerColour>(),
    NonSeparable<F::LighterColour, Lane::LighterColour>(),
};

template <class Formula, size_t N>
BlendRowKernel8 KernelIn(const RowKernel<Formula> (&kernels)[N], Formula formula)
{
    for (const RowKernel<Formula>& k : kernels)
        if (formula && k.formula == formula) return k.row;
    return nullptr;
}

} // namespace

BlendRowKernel8 RowKernel8(const CBlendCompositor& compositor)
{
    if (compositor.IsPlainMix(true)) return MixRow<true>;
    if (compositor.IsPlainMix(false)) return MixRow<false>;
    if (BlendRowKernel8 row = KernelIn(kSeparableKernels, compositor.GetSourceOverFormula())) return row;
    return KernelIn(kNonSeparableKernels, compositor.GetSourceOverNonSeparable());
}

void BlendNormalRow8(const BYTE* source, BYTE* target, const float* coverage, int opacity, int count)
{
    BlendNormalRow(source, target, coverage, std::uint32_t(std::clamp(opacity, 0, 255)), count);
}
