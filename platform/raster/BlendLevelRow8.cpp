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
// The least output alpha (x 255) divided by; below it the pixel is clear to the last level.
constexpr float kLeastAlphaOut = 1e-6f;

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
        // An output alpha too small for its reciprocal to be finite (a clear output, whose pixel
        // is not written, or a vanishing weight) divides by 1, so every lane stays finite.
        const float reciprocal = 1 / (alphaOut > Level::kLeastAlphaOut ? alphaOut : 1.0f);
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
    // Whether an opaque source at full weight gives its own pixel.
    static constexpr bool kTakesSource = Blend == Level::Normal;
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
    static constexpr bool kTakesSource = false;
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
    static constexpr bool kCoveredTakesSource = Mix::kTakesSource;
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
    const int redShift = 8 * red, blueShift = 16 - redShift;
    for (int i = 0; i < n; ++i)
        targetWords[i] = Composite::Pixel(sourceWords[i], targetWords[i], weights[i], redShift, blueShift);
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
        // A vanishing output alpha divides by 1, as in SourceOverLevels.
        const float reciprocal = 1 / (z * (alphaOut > Level::kLeastAlphaOut ? alphaOut : 1.0f));
        const float unblended = z * reciprocal, blended = both * limit * reciprocal;
        const float sourceShare = onlySource * unblended, targetShare = onlyTarget * unblended;
        const float common = both * lum * unblended - k * blended;
        for (int c = 0; c < 3; ++c) out[c] = sourceShare * cs[c] + targetShare * cb[c] + common + d[c] * blended;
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
