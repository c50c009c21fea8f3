#include "platform/raster/BlendLevelRow8.h"

#include "platform/raster/BlendBlock8.h"
#include "platform/raster/BlendCompositor.h"
#include "platform/raster/BlendMode.h"
#include "platform/raster/TargetClones.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace {

using namespace BlendBlock8;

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
// A trifle added to the output alpha (as a level) that is divided by, so that a clear output (or
// a vanishing weight) divides by a normal float. It is lost beside an output alpha above about
// 1e-12 of a level; below that it pulls the colours toward the target's, where the output alpha
// rounds to 0 anyway.
constexpr float kAlphaRaise = 1e-15f;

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

// Both halves subtract a · g(x) from cb, with a = 255 - 2 cs and x = cb / 255: g = x - x²
// where the source darkens, D(x) - x where it lightens, D being a cubic up to a quarter and the
// square root above. Above a quarter D(x) - x is a polynomial of degree 4 fitted to the square
// root's at the levels 64..255 (off by at most 2e-4, a twentieth of a level at a = 255), which
// spares a square root a channel.
[[gnu::always_inline]] inline float SoftLight(float cb, float cs)
{
    const float x = cb * kInverse;
    const float darkening = x - x * x;
    const float cubic = ((16 * x - 12) * x + 3) * x;
    const float root = (((-0.29711014f * x + 0.99666369f) * x - 1.4184935f) * x + 0.52578843f) * x + 0.19298133f;
    const float lightening = cb <= 63.75f ? cubic : root;
    return cb - (255 - 2 * cs) * (cs <= 127.5f ? darkening : lightening);
}

[[gnu::always_inline]] inline float Difference(float cb, float cs) { return std::fabs(cb - cs); }
[[gnu::always_inline]] inline float Exclusion(float cb, float cs) { return cb + cs - 2 * cb * cs * kInverse; }
[[gnu::always_inline]] inline float Add(float cb, float cs) { return std::min(255.0f, cb + cs); }
[[gnu::always_inline]] inline float Subtract(float cb, float cs) { return std::max(0.0f, cb - cs); }
[[gnu::always_inline]] inline float Invert(float cb, float) { return 255 - cb; }

// The luminosity of levels in memory order, weighed by the channels' weights in that order.
[[gnu::always_inline]] inline float Lum(const float (&weights)[3], const float c[3])
{
    return weights[0] * c[0] + weights[1] * c[1] + weights[2] * c[2];
}

} // namespace Level

// The luminosity's weights of the channels in memory order (red first or last), and 100 times
// them, which give luminosities exact in single precision (integers below 2^24), so that
// colours of equal luminosity compare equal.
struct LumWeights {
    float lum[3], lum100[3];
    explicit LumWeights(int red)
        : lum{red ? 0.11f : 0.3f, 0.59f, red ? 0.3f : 0.11f}, lum100{red ? 11.0f : 30.0f, 59, red ? 30.0f : 11.0f}
    {
    }
};

// Source-over's colours on levels: each colour is sourceOnly · cs + blendedShare · B +
// targetShare · cb, where B is the blended level. The shares are those of the output alpha
// alphaOut = as · (1 - ab / 255) + ab, as and ab being the source alpha times the weight and the
// target alpha, as levels: sourceOnly + blendedShare is as / alphaOut, the rest is targetShare,
// which is thus exactly 1 where as is 0 (the target's colours stay as they are).
struct SourceOverLevels {
    float sourceOnly, blendedShare, targetShare;
    // clear = 1 - ab / 255; reciprocal = 1 / alphaOut.
    [[gnu::always_inline]] SourceOverLevels(float as, float clear, float reciprocal)
    {
        const float source = as * reciprocal;
        sourceOnly = source * clear;
        blendedShare = source - sourceOnly;
        targetShare = 1 - source;
    }
    [[gnu::always_inline]] float Mix(float cb, float cs, float blended) const
    {
        return sourceOnly * cs + blendedShare * blended + targetShare * cb;
    }
};

// The output alpha as a divisor, raised by a trifle so that every lane's quotients stay finite.
[[gnu::always_inline]] inline float AlphaDivisor(float alphaOut) { return alphaOut + Level::kAlphaRaise; }

template <float (*Blend)(float cb, float cs)>
struct SeparableLevels {
    // Whether an opaque source at full weight gives its own pixel.
    static constexpr bool kTakesSource = Blend == Level::Normal;
    // The colour levels of a pixel: as is the source alpha times the weight, clear 1 - ab / 255
    // for the target alpha ab, alphaOut the output alpha, all as levels.
    [[gnu::always_inline]] static void Colours(const float cb[3], const float cs[3], float as, float clear,
                                               float alphaOut, const LumWeights&, float out[3])
    {
        const SourceOverLevels shares(as, clear, 1 / AlphaDivisor(alphaOut));
        for (int c = 0; c < 3; ++c) out[c] = shares.Mix(cb[c], cs[c], Blend(cb[c], cs[c]));
    }
};

// Colour Dodge (Burn false) and Colour Burn: each channel blends to 255 · min(1, n / m), Burn to
// 255 less that, with n = cb and m = 255 - cs for Dodge, n = 255 - cb and m = cs for Burn,
// worked as 255 · n / max(n, m) so that no clamp is needed. The three quotients and the output
// alpha's reciprocal share one division, of the product of the divisors and the output alpha.
// m is raised by kRaise, so that a divisor of 0 (n = m = 0) cannot arise; the quotient moves
// by at most 255 · kRaise, a sixteenth of a level.
template <bool Burn>
struct QuotientLevels {
    static constexpr bool kTakesSource = false;
    static constexpr float kRaise = 1.0f / 4096;
    [[gnu::always_inline]] static void Colours(const float cb[3], const float cs[3], float as, float clear,
                                               float alphaOut, const LumWeights&, float out[3])
    {
        float n[3], m[3];
        for (int c = 0; c < 3; ++c) {
            n[c] = Burn ? 255 - cb[c] : cb[c];
            m[c] = std::max(n[c], Burn ? cs[c] + kRaise : (255 + kRaise) - cs[c]);
        }
        const float m01 = m[0] * m[1], divisors = m01 * m[2], alpha = AlphaDivisor(alphaOut);
        const float reciprocal = 1 / (divisors * alpha);
        const float scaled = 255 * alpha * reciprocal; // 255 / divisors
        const float over[3] = {m[1] * m[2] * scaled, m[0] * m[2] * scaled, m01 * scaled}; // 255 / m
        const SourceOverLevels shares(as, clear, divisors * reciprocal);
        for (int c = 0; c < 3; ++c) {
            const float lifted = n[c] * over[c];
            out[c] = shares.Mix(cb[c], cs[c], Burn ? 255 - lifted : lifted);
        }
    }
};

// Darker Colour (Lighter false) and Lighter Colour: the whole colour of lower or higher
// luminosity, the backdrop's where the two are equal.
template <bool Lighter>
struct WholeColourLevels {
    static constexpr bool kTakesSource = false;
    [[gnu::always_inline]] static void Colours(const float cb[3], const float cs[3], float as, float clear,
                                               float alphaOut, const LumWeights& weights, float out[3])
    {
        const float source = Level::Lum(weights.lum100, cs), backdrop = Level::Lum(weights.lum100, cb);
        const bool fromSource = Lighter ? source > backdrop : source < backdrop;
        const SourceOverLevels shares(as, clear, 1 / AlphaDivisor(alphaOut));
        for (int c = 0; c < 3; ++c) out[c] = shares.Mix(cb[c], cs[c], fromSource ? cs[c] : cb[c]);
    }
};

// A pixel source-over composited on levels with the colours of Mix, rounded once: within a
// level of the exact composite; where the source alpha times the weight is 0 the arithmetic
// gives the target's word. Channels are taken in memory order.
template <class Mix>
struct LevelComposite {
    static constexpr bool kCoveredTakesSource = Mix::kTakesSource;
    [[gnu::always_inline]] static std::uint32_t Pixel(std::uint32_t sw, std::uint32_t tw, float weight,
                                                      const LumWeights& weights)
    {
        const float as = LevelAt(sw, 24) * weight, ab = LevelAt(tw, 24);
        const float clear = 1 - ab * Level::kInverse;
        const float alphaOut = as * clear + ab;
        const float cb[3] = {LevelAt(tw, 0), LevelAt(tw, 8), LevelAt(tw, 16)};
        const float cs[3] = {LevelAt(sw, 0), LevelAt(sw, 8), LevelAt(sw, 16)};
        float out[3];
        Mix::Colours(cb, cs, as, clear, alphaOut, weights, out);
        return LevelToByte(out[0]) | LevelToByte(out[1]) << 8 | LevelToByte(out[2]) << 16 | LevelToByte(alphaOut) << 24;
    }
};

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
    const LumWeights lum(red);
    for (int i = 0; i < n; ++i) targetWords[i] = Composite::Pixel(sourceWords[i], targetWords[i], weights[i], lum);
    CopyWords(target, targetWords, n);
}

template <class Composite>
ONDIX_TARGET_CLONES("arch=x86-64-v4", "arch=x86-64-v3", "default")
void BlendRow(const BYTE* source, BYTE* target, const float* coverage, float opacity, int red, int count)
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
    static constexpr bool kTakesSource = false;
    [[gnu::always_inline]] static const float* Pick(From from, const float cb[3], const float cs[3])
    {
        return from == From::Source ? cs : cb;
    }
    [[gnu::always_inline]] static float Low(const float c[3]) { return std::min(std::min(c[0], c[1]), c[2]); }
    [[gnu::always_inline]] static float High(const float c[3]) { return std::max(std::max(c[0], c[1]), c[2]); }

    // The colour levels of a pixel, with the arguments of SeparableLevels::Colours.
    [[gnu::always_inline]] static void Colours(const float cb[3], const float cs[3], float as, float clear,
                                               float alphaOut, const LumWeights& weights, float out[3])
    {
        const float* hue = Pick(HueFrom, cb, cs);
        const float low = Low(hue), range = High(hue) - low;
        const float d[3] = {hue[0] - low, hue[1] - low, hue[2] - low};
        const float k = Level::Lum(weights.lum, d), above = range - k;
        // The weights add up to 1, so the hue colour's own luminosity is K above its lowest channel.
        const float lum = HueFrom == LuminosityFrom ? k + low : Level::Lum(weights.lum, Pick(LuminosityFrom, cb, cs));
        const float* saturation = Pick(SaturationFrom, cb, cs);
        const float s = HueFrom == SaturationFrom ? range : High(saturation) - Low(saturation);
        // h = limit / z. Where the hue is grey d - K is 0 and the added term keeps z above 0:
        // it vanishes beside any other z (at least 0.09), and z times the least output alpha
        // stays a normal float.
        const float z = range * k * above + 1e-20f;
        const float limit = std::min(std::min(s * k * above, lum * range * above), (255 - lum) * range * k);
        const float reciprocal = 1 / (z * AlphaDivisor(alphaOut));
        const SourceOverLevels shares(as, clear, z * reciprocal);
        // The blended share times h, the source alpha times the target's (as · ab / 255) over
        // the output alpha, times h.
        const float blended = (as - as * clear) * limit * reciprocal;
        const float common = shares.blendedShare * lum - k * blended;
        for (int c = 0; c < 3; ++c)
            out[c] = common + d[c] * blended + shares.targetShare * cb[c] + shares.sourceOnly * cs[c];
    }
};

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
    {F::ColourDodge, LevelRow<QuotientLevels<false>>},
    {F::ColourBurn, LevelRow<QuotientLevels<true>>},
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

BlendRowKernel8 LevelRowKernel8(const CBlendCompositor& compositor)
{
    if (BlendRowKernel8 row = KernelIn(kSeparableKernels, compositor.GetSourceOverFormula())) return row;
    return KernelIn(kNonSeparableKernels, compositor.GetSourceOverNonSeparable());
}

void BlendNormalRow8(const BYTE* source, BYTE* target, const float* coverage, int opacity, int count)
{
    // Normal treats every colour alike, so the byte of red does not matter.
    LevelRow<SeparableLevels<Level::Normal>>(source, target, coverage, float(std::clamp(opacity, 0, 255)) / 255.0f,
                                              0, count);
}
