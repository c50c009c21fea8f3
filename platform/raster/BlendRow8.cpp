#include "platform/raster/BlendRow8.h"

#include "platform/raster/BlendCompositor.h"
#include "platform/raster/BlendMode.h"
#include "platform/raster/TargetClones.h"

#include <algorithm>
#include <bit>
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

// Channel shift (0, 8, 16 or 24) of a pixel word as a level 0..255.
[[gnu::always_inline]] inline float LevelAt(std::uint32_t word, int shift)
{
    return float(std::int32_t((word >> shift) & 255));
}

// A level 0..255 as a byte, rounded to the nearest (ties to even) in one conversion; the
// arithmetic strays from 0..255 by far less than half a level, so no clamp is needed.
[[gnu::always_inline]] inline std::uint32_t LevelToByte(float v) { return std::uint32_t(__builtin_irintf(v)); }

// The separable blend formulas of BlendFormula on levels (0..255) in place of values 0..1,
// written as selects of values computed in every lane. cb is the backdrop's level, cs the
// source's; each result lies in 0..255.
namespace Level {

constexpr float kInverse = 1.0f / 255;

[[gnu::always_inline]] inline float Normal(float, float cs) { return cs; }
[[gnu::always_inline]] inline float Multiply(float cb, float cs) { return cb * cs * kInverse; }
[[gnu::always_inline]] inline float Screen(float cb, float cs) { return cb + cs - cb * cs * kInverse; }
[[gnu::always_inline]] inline float HardLight(float cb, float cs)
{
    const float twice = 2 * cs;
    return cs <= 127.5f ? Multiply(cb, twice) : Screen(cb, twice - 255);
}
[[gnu::always_inline]] inline float Overlay(float cb, float cs) { return HardLight(cs, cb); }
[[gnu::always_inline]] inline float Darken(float cb, float cs) { return std::min(cb, cs); }
[[gnu::always_inline]] inline float Lighten(float cb, float cs) { return std::max(cb, cs); }

// A divisor of 0 gives an infinite quotient, which the clamp to 255 takes; only 0 / 0 needs
// its own case.
[[gnu::always_inline]] inline float ColourDodge(float cb, float cs)
{
    const float lifted = std::min(255.0f, 255 * cb / (255 - cs));
    return cb > 0 ? lifted : 0.0f;
}
[[gnu::always_inline]] inline float ColourBurn(float cb, float cs)
{
    const float lowered = 255 - std::min(255.0f, 255 * (255 - cb) / cs);
    return cb < 255 ? lowered : 255.0f;
}

// Both halves subtract a product with a = 255 - 2 cs from cb: a · cb · (255 - cb) / 255² where
// the source darkens, a · (D(cb) - cb) / 255 where it lightens, D being the square root above
// a quarter and a cubic below, on levels.
[[gnu::always_inline]] inline float SoftLight(float cb, float cs)
{
    const float a = 255 - 2 * cs;
    const float darkening = a * cb * (255 - cb) * (kInverse * kInverse);
    const float x = cb * kInverse;
    const float d = cb <= 63.75f ? ((16 * x - 12) * x + 4) * cb : std::sqrt(255 * cb);
    const float lightening = a * (d - cb) * kInverse;
    return cb - (cs <= 127.5f ? darkening : lightening);
}

[[gnu::always_inline]] inline float Difference(float cb, float cs) { return std::fabs(cb - cs); }
[[gnu::always_inline]] inline float Exclusion(float cb, float cs) { return cb + cs - 2 * cb * cs * kInverse; }
[[gnu::always_inline]] inline float Add(float cb, float cs) { return std::min(255.0f, cb + cs); }
[[gnu::always_inline]] inline float Subtract(float cb, float cs) { return std::max(0.0f, cb - cs); }
[[gnu::always_inline]] inline float Invert(float cb, float) { return 255 - cb; }

[[gnu::always_inline]] inline float Lum(const float c[3]) { return 0.3f * c[0] + 0.59f * c[1] + 0.11f * c[2]; }

// 100 times the luminosity of levels, exact in single precision (integers below 2^24), so
// that colours of equal luminosity compare equal.
[[gnu::always_inline]] inline float Lum100(const float c[3]) { return 30 * c[0] + 59 * c[1] + 11 * c[2]; }

} // namespace Level

// Source-over's colours on levels: each colour is onlySource · cs + both · B + onlyTarget · cb
// over the output alpha, where B is the blended level. cb and cs hold red, green and blue; as
// and ab are the source alpha times the weight and the target alpha, as levels, alphaOut the
// output alpha x 255 (above 0 where the pixel takes part). One reciprocal a pixel.
struct SourceOverLevels {
    float sourceOnly, blendedShare, targetShare; // all over the output alpha
    [[gnu::always_inline]] SourceOverLevels(float as, float ab, float alphaOut)
    {
        // A clear output (whose pixel is not written) divides by 1, so every lane stays finite.
        const float reciprocal = 1 / (alphaOut > 0 ? alphaOut : 1.0f);
        const float source = as * reciprocal;
        sourceOnly = source * (255 - ab);
        blendedShare = source * ab;
        targetShare = (255 - as) * ab * reciprocal;
    }
    [[gnu::always_inline]] float Mix(float cb, float cs, float blended) const
    {
        return sourceOnly * cs + blendedShare * blended + targetShare * cb;
    }
};

template <float (*Blend)(float cb, float cs)>
struct SeparableLevels {
    [[gnu::always_inline]] static void Colours(const float cb[3], const float cs[3], float as, float ab,
                                               float alphaOut, float out[3])
    {
        const SourceOverLevels shares(as, ab, alphaOut);
        for (int c = 0; c < 3; ++c) out[c] = shares.Mix(cb[c], cs[c], Blend(cb[c], cs[c]));
    }
};

// Darker Colour (Lighter false) and Lighter Colour: the whole colour of lower or higher
// luminosity, the backdrop's where the two are equal.
template <bool Lighter>
struct WholeColourLevels {
    [[gnu::always_inline]] static void Colours(const float cb[3], const float cs[3], float as, float ab,
                                               float alphaOut, float out[3])
    {
        const float source = Level::Lum100(cs), backdrop = Level::Lum100(cb);
        const bool fromSource = Lighter ? source > backdrop : source < backdrop;
        const SourceOverLevels shares(as, ab, alphaOut);
        for (int c = 0; c < 3; ++c) out[c] = shares.Mix(cb[c], cs[c], fromSource ? cs[c] : cb[c]);
    }
};

// A pixel source-over composited on levels with the colours of Mix, rounded once: within a
// level of the exact composite. The word is left as it was where the source alpha times the
// weight is 0. red is the memory index of red (0 or 2), blue the other end.
template <class Mix>
struct LevelComposite {
    [[gnu::always_inline]] static std::uint32_t Pixel(std::uint32_t sw, std::uint32_t tw, float weight, int redShift,
                                                      int blueShift)
    {
        const float as = LevelAt(sw, 24) * weight, ab = LevelAt(tw, 24);
        const float alphaOut = as * 255 + (255 - as) * ab; // x 255
        const float cb[3] = {LevelAt(tw, redShift), LevelAt(tw, 8), LevelAt(tw, blueShift)};
        const float cs[3] = {LevelAt(sw, redShift), LevelAt(sw, 8), LevelAt(sw, blueShift)};
        float out[3];
        Mix::Colours(cb, cs, as, ab, alphaOut, out);
        const std::uint32_t word = LevelToByte(out[0]) << redShift | LevelToByte(out[1]) << 8 |
                                   LevelToByte(out[2]) << blueShift | LevelToByte(alphaOut * Level::kInverse) << 24;
        return as > 0 ? word : tw;
    }
};

// Each pixel's weight: its coverage (none: 1) times the opacity.
[[gnu::always_inline]] inline void Weigh(const float* coverage, float opacity, int n, float* weights)
{
    if (coverage)
        for (int i = 0; i < n; ++i) weights[i] = coverage[i] * opacity;
    else
        std::fill(weights, weights + n, 1.0f * opacity);
}

// A block's source and target pixels as words, and their weights.
[[gnu::always_inline]] inline void ReadBlock(const BYTE* source, const BYTE* target, const float* coverage,
                                             float opacity, int n, std::uint32_t* sourceWords,
                                             std::uint32_t* targetWords, float* weights)
{
    CopyWords(sourceWords, source, n);
    CopyWords(targetWords, target, n);
    Weigh(coverage, opacity, n, weights);
}

// One block of pixels, each unpacked, blended and packed by Composite in registers, in one pass.
template <class Composite>
[[gnu::always_inline]] inline void BlendBlock(const BYTE* source, BYTE* target, const float* coverage, float opacity,
                                              int red, int n)
{
    std::uint32_t sourceWords[kBlockPixels], targetWords[kBlockPixels];
    float weights[kBlockPixels];
    ReadBlock(source, target, coverage, opacity, n, sourceWords, targetWords, weights);
    const int redShift = 8 * red, blueShift = 16 - redShift;
    for (int i = 0; i < n; ++i)
        targetWords[i] = Composite::Pixel(sourceWords[i], targetWords[i], weights[i], redShift, blueShift);
    CopyWords(target, targetWords, n);
}

template <class Composite>
ONDIX_TARGET_CLONES("avx512f", "avx2", "default") void BlendRow(const BYTE* source, BYTE* target,
                                                                  const float* coverage, float opacity, int red,
                                                                  int count)
{
    for (int done = 0; done < count; done += kBlockPixels) {
        const int n = std::min(kBlockPixels, count - done);
        BlendBlock<Composite>(source + 4 * done, target + 4 * done, coverage ? coverage + done : nullptr, opacity,
                              red, n);
    }
}

// The colours of Hue, Saturation, Colour and Luminosity for LevelComposite, in one closed form:
// each mode takes the hue (the channels' proportions) from one colour, the saturation from one
// and the luminosity L from one. With d the hue colour less its lowest channel, S its highest
// channel and K = Lum(d), the blended colour is L + (d - K) · h, h = min(s / S, L / K,
// (1 - L) / (S - K)) for the saturation s wanted: the second term is where SetLum's clip lifts
// a channel below 0, the third where it lowers one above 1, and a grey hue (S = 0) gives L.
// The three quotients and the division by the output alpha share one reciprocal.
enum class From { Backdrop, Source };

template <From HueFrom, From SaturationFrom, From LuminosityFrom>
struct HslLevels {
    [[gnu::always_inline]] static const float* Pick(From from, const float cb[3], const float cs[3])
    {
        return from == From::Source ? cs : cb;
    }
    [[gnu::always_inline]] static float Low(const float c[3]) { return std::min(std::min(c[0], c[1]), c[2]); }
    [[gnu::always_inline]] static float High(const float c[3]) { return std::max(std::max(c[0], c[1]), c[2]); }

    // The colour levels of a pixel that takes part (as > 0); as and ab are the source alpha
    // times the weight and the target alpha, as levels, alphaOut the output alpha x 255.
    [[gnu::always_inline]] static void Colours(const float cb[3], const float cs[3], float as, float ab,
                                               float alphaOut, float out[3])
    {
        const float* hue = Pick(HueFrom, cb, cs);
        const float lum = Level::Lum(Pick(LuminosityFrom, cb, cs));
        const float low = Low(hue), range = High(hue) - low;
        const float d[3] = {hue[0] - low, hue[1] - low, hue[2] - low};
        const float k = Level::Lum(d), above = range - k;
        const float* saturation = Pick(SaturationFrom, cb, cs);
        const float s = HueFrom == SaturationFrom ? range : High(saturation) - Low(saturation);
        // h = limit / z. Where the hue is grey d - K is 0 and the added term keeps z above 0:
        // it vanishes beside any other z (at least 0.09), and z times the smallest output
        // alpha stays a normal float.
        const float z = range * k * above + 1e-20f;
        const float limit = std::min(std::min(s * k * above, lum * range * above), (255 - lum) * range * k);
        // Shares of source-over, times the output alpha: source alone, both, target alone.
        const float onlySource = as * (255 - ab), both = as * ab, onlyTarget = (255 - as) * ab;
        // A clear output (whose pixel is not written) divides by 1, so every lane stays finite.
        const float reciprocal = 1 / (z * (alphaOut > 0 ? alphaOut : 1.0f));
        const float unblended = z * reciprocal, blended = both * limit * reciprocal;
        const float sourceShare = onlySource * unblended, targetShare = onlyTarget * unblended;
        const float common = both * lum * unblended - k * blended;
        for (int c = 0; c < 3; ++c) out[c] = sourceShare * cs[c] + targetShare * cb[c] + common + d[c] * blended;
    }
};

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
// weighted sum by the output alpha (all below 2^32, see Quotient). The block is worked on a
// copy, as the other blends do: reading and writing the rows in place measured twice as slow.
[[gnu::always_inline]] inline void BlendNormalBlock(const BYTE* source, BYTE* target, const float* coverage,
                                                    std::uint32_t opacity, int n)
{
    std::uint32_t weight[kBlockPixels];
    if (coverage)
        for (int i = 0; i < n; ++i) weight[i] = std::uint32_t(std::int32_t(float(opacity) * coverage[i] + 0.5f));
    else
        std::fill(weight, weight + n, opacity);
    std::uint32_t sourceWords[kBlockPixels], targetWords[kBlockPixels];
    CopyWords(sourceWords, source, n);
    // A block that the source covers wholly takes its pixels; one that it leaves clear stays.
    // (Integer reductions: the vectoriser leaves a loop of flags scalar.)
    std::uint32_t least = 65025, any = 0;
    for (int i = 0; i < n; ++i) {
        const std::uint32_t as = (sourceWords[i] >> 24) * weight[i];
        least = std::min(least, as);
        any |= as;
    }
    if (any == 0) return;
    if (least == 65025) {
        CopyWords(target, sourceWords, n);
        return;
    }
    CopyWords(targetWords, target, n);
    for (int i = 0; i < n; ++i) {
        const std::uint32_t s = sourceWords[i], d = targetWords[i];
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
        targetWords[i] = as == 0 ? d : blended;
    }
    CopyWords(target, targetWords, n);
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
template <class Mix>
constexpr BlendRowKernel8 LevelRow = BlendRow<LevelComposite<Mix>>;

constexpr RowKernel<F::Separable> kSeparableKernels[] = {
    {F::Normal, LevelRow<SeparableLevels<Level::Normal>>},
    {F::Multiply, LevelRow<SeparableLevels<Level::Multiply>>},
    {F::Screen, LevelRow<SeparableLevels<Level::Screen>>},
    {F::Overlay, LevelRow<SeparableLevels<Level::Overlay>>},
    {F::Darken, LevelRow<SeparableLevels<Level::Darken>>},
    {F::Lighten, LevelRow<SeparableLevels<Level::Lighten>>},
    {F::ColourDodge, LevelRow<SeparableLevels<Level::ColourDodge>>},
    {F::ColourBurn, LevelRow<SeparableLevels<Level::ColourBurn>>},
    {F::HardLight, LevelRow<SeparableLevels<Level::HardLight>>},
    {F::SoftLight, LevelRow<SeparableLevels<Level::SoftLight>>},
    {F::Difference, LevelRow<SeparableLevels<Level::Difference>>},
    {F::Exclusion, LevelRow<SeparableLevels<Level::Exclusion>>},
    {F::Add, LevelRow<SeparableLevels<Level::Add>>},
    {F::Subtract, LevelRow<SeparableLevels<Level::Subtract>>},
    {F::Invert, LevelRow<SeparableLevels<Level::Invert>>},
};
constexpr RowKernel<F::NonSeparable> kNonSeparableKernels[] = {
    {F::Hue, LevelRow<HslLevels<From::Source, From::Backdrop, From::Backdrop>>},
    {F::Saturation, LevelRow<HslLevels<From::Backdrop, From::Source, From::Backdrop>>},
    {F::Colour, LevelRow<HslLevels<From::Source, From::Source, From::Backdrop>>},
    {F::Luminosity, LevelRow<HslLevels<From::Backdrop, From::Backdrop, From::Source>>},
    {F::DarkerColour, LevelRow<WholeColourLevels<false>>},
    {F::LighterColour, LevelRow<WholeColourLevels<true>>},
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
