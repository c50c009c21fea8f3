#pragma once
// The colour formulas of the 8-bit source-over blends on levels (0..255), written once for three
// kinds of lane: a float holds one pixel's level (the plain row, which GCC vectorises), a Floats8
// eight pixels' (the AVX2 row) and a Floats16 sixteen pixels' (the AVX-512 row). Only for BlendLevelRow8.cpp, whose options (-O3,
// fused multiplies and adds) they are written for.
#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <type_traits>

// Sixteen lanes pass in registers only where the functions taking them are inlined into code
// built for AVX-512, so GCC's note on the ABI of passing them elsewhere does not apply, here or in
// the templates that the including file instantiates at its end.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace BlendLevels {

using Floats16 = float __attribute__((vector_size(64)));
using Ints16 = std::int32_t __attribute__((vector_size(64)));
using Floats8 = float __attribute__((vector_size(32)));
using Ints8 = std::int32_t __attribute__((vector_size(32)));

// The lowest, highest and magnitude of lanes. A vector's lowest and highest need the
// instructions (GCC makes a compare and a blend of the ternary), which only code built for
// AVX-512 may inline, hence no always_inline on those: the AVX-512 row flattens its calls. (The
// masked forms, because the plain ones' intrinsics draw a false warning of an uninitialised value.)
[[gnu::always_inline]] inline float Min(float a, float b) { return std::min(a, b); }
[[gnu::always_inline]] inline float Max(float a, float b) { return std::max(a, b); }
[[gnu::always_inline]] inline float Abs(float v) { return std::fabs(v); }
[[gnu::target("arch=x86-64-v4")]] inline Floats16 Min(Floats16 a, Floats16 b)
{
    return Floats16(_mm512_maskz_min_ps(0xffff, __m512(a), __m512(b)));
}
[[gnu::target("arch=x86-64-v4")]] inline Floats16 Max(Floats16 a, Floats16 b)
{
    return Floats16(_mm512_maskz_max_ps(0xffff, __m512(a), __m512(b)));
}
[[gnu::always_inline]] inline Floats16 Abs(Floats16 v) { return Floats16(Ints16(v) & 0x7fffffff); }
[[gnu::target("arch=x86-64-v3")]] inline Floats8 Min(Floats8 a, Floats8 b)
{
    return Floats8(_mm256_min_ps(__m256(a), __m256(b)));
}
[[gnu::target("arch=x86-64-v3")]] inline Floats8 Max(Floats8 a, Floats8 b)
{
    return Floats8(_mm256_max_ps(__m256(a), __m256(b)));
}
[[gnu::always_inline]] inline Floats8 Abs(Floats8 v) { return Floats8(Ints8(v) & 0x7fffffff); }
// √v - v for v in [1/4, 1] (other lanes' results are for a choice to drop). One lane takes a
// polynomial of degree 4 fitted to it at the levels 64..255 (off by at most 2e-4, a twentieth of
// a level times 255), which the vectorised loop works faster than a square root; vector lanes
// take v times the processor's estimate of 1 / √v (within 2^-14 for sixteen, 1.5 · 2^-12 for
// eight), two instructions.
[[gnu::always_inline]] inline float RootLift(float v)
{
    return (((-0.29711014f * v + 0.99666369f) * v - 1.4184935f) * v + 0.52578843f) * v + 0.19298133f;
}
[[gnu::target("arch=x86-64-v4")]] inline Floats16 RootLift(Floats16 v)
{
    return v * Floats16(_mm512_maskz_rsqrt14_ps(0xffff, __m512(v))) - v;
}
[[gnu::target("arch=x86-64-v3")]] inline Floats8 RootLift(Floats8 v)
{
    return v * Floats8(_mm256_rsqrt_ps(__m256(v))) - v;
}
// 1 / v. Vector lanes take the processor's estimate, within 2^-14 of the quotient for sixteen
// and 1.5 · 2^-12 for eight: a colour that it scales moves by at most a sixtieth of a level or a
// tenth. Every divisor here is a normal float.
[[gnu::always_inline]] inline float Reciprocal(float v) { return 1 / v; }
[[gnu::target("arch=x86-64-v4")]] inline Floats16 Reciprocal(Floats16 v)
{
    return Floats16(_mm512_maskz_rcp14_ps(0xffff, __m512(v)));
}
[[gnu::target("arch=x86-64-v3")]] inline Floats8 Reciprocal(Floats8 v)
{
    return Floats8(_mm256_rcp_ps(__m256(v)));
}

// A level in every lane.
template <class F>
[[gnu::always_inline]] inline F Splat(float v)
{
    return F{} + v;
}

// Negative where v is below 0, otherwise elsewhere; v is never ±0 where the choice matters.
// Eight lanes take the sign bit as the blend's mask: one instruction where a compare takes two.
template <class F>
[[gnu::always_inline]] inline F SignChoose(F v, F negative, F otherwise)
{
    return v < 0 ? negative : otherwise;
}
[[gnu::target("arch=x86-64-v3")]] inline Floats8 SignChoose(Floats8 v, Floats8 negative, Floats8 otherwise)
{
    return Floats8(_mm256_blendv_ps(__m256(otherwise), __m256(negative), __m256(v)));
}

// The separable blend formulas of BlendFormula on levels in place of values 0..1, each as the
// blended level B less the backdrop's, which is what source-over adds to the backdrop (the
// shorter form for most): Lift(cb, cs, d) with d = cs - cb, cb being the backdrop's level and cs
// the source's; B lies in 0..255. Written as selects of values computed in every lane, for
// either kind of lane.
namespace Level {

constexpr float kInverse = 1.0f / 255;
// A trifle added to the output alpha (as a level) that is divided by, so that a clear output (or
// a vanishing weight) divides by a normal float. It is lost beside an output alpha above about
// 1e-12 of a level; below that it pulls the colours toward the target's, where the output alpha
// rounds to 0 anyway.
constexpr float kAlphaRaise = 1e-15f;

struct Normal {
    template <class F>
    [[gnu::always_inline]] static F Lift(F, F, F d) { return d; }
};
// cb cs / 255 - cb.
struct Multiply {
    template <class F>
    [[gnu::always_inline]] static F Lift(F cb, F cs, F) { return cb * (cs * kInverse - 1); }
};
// cb + cs - cb cs / 255, less cb.
struct Screen {
    template <class F>
    [[gnu::always_inline]] static F Lift(F cb, F cs, F) { return cs * (1 - cb * kInverse); }
};
// Multiply by twice the source below a half, screen by twice it less 255 above: with
// u = 2 cs / 255 - 1, cb + u · cb below and cb + u · (255 - cb) above.
struct HardLight {
    template <class F>
    [[gnu::always_inline]] static F Lift(F cb, F cs, F)
    {
        const F u = cs * (2 * kInverse) - 1;
        return u * SignChoose(u, cb, 255 - cb);
    }
};
// Hard Light with the two swapped: cs + u · (cs or 255 - cs) for u = 2 cb / 255 - 1, less cb.
struct Overlay {
    template <class F>
    [[gnu::always_inline]] static F Lift(F cb, F cs, F d)
    {
        const F u = cb * (2 * kInverse) - 1;
        return u * SignChoose(u, cs, 255 - cs) + d;
    }
};
struct Darken {
    template <class F>
    [[gnu::always_inline]] static F Lift(F, F, F d) { return Min(d, Splat<F>(0)); }
};
struct Lighten {
    template <class F>
    [[gnu::always_inline]] static F Lift(F, F, F d) { return Max(d, Splat<F>(0)); }
};
// Colour Dodge and Burn: 255 · min(1, n / m), Burn 255 less that, with n = cb and m = 255 - cs
// for Dodge, n = 255 - cb and m = cs for Burn, worked as 255 · n / max(n, m) so that no clamp is
// needed: less cb, n (255 / m' - 1) for Dodge and n (1 - 255 / m') for Burn, m' = max(n, m). Each
// quotient takes its own reciprocal: sharing one, of the product of the divisors, took more
// multiplies than the reciprocals it spared. m is raised by kRaise, so that a divisor of 0
// (n = m = 0) cannot arise; the quotient moves by at most 255 · kRaise, a sixteenth of a level.
constexpr float kQuotientRaise = 1.0f / 4096;
struct Dodge {
    template <class F>
    [[gnu::always_inline]] static F Lift(F cb, F cs, F)
    {
        return cb * (255 * Reciprocal(Max(cb, (255 + kQuotientRaise) - cs)) - 1);
    }
};
struct Burn {
    template <class F>
    [[gnu::always_inline]] static F Lift(F cb, F cs, F)
    {
        const F n = 255 - cb;
        return n * (1 - 255 * Reciprocal(Max(n, cs + kQuotientRaise)));
    }
};
// cb - a · g(x) with a = 255 - 2 cs and x = cb / 255: g = x - x² where the source darkens (a
// above 0), D(x) - x where it lightens, D being a cubic up to a quarter, where D(x) - x is
// 16 (x - 1/4)³ + 1/4, and the square root above (RootLift).
struct SoftLight {
    template <class F>
    [[gnu::always_inline]] static F Lift(F cb, F cs, F)
    {
        const F x = cb * kInverse, t = x - 0.25f;
        const F darkening = x - x * x;
        const F lightening = SignChoose(t, (16 * t) * (t * t) + 0.25f, RootLift(x));
        // a / -2 and a, by additions, which leave the multipliers free.
        const F half = cs - 127.5f;
        return (half + half) * SignChoose(half, darkening, lightening);
    }
};
// |cb - cs| - cb.
struct Difference {
    template <class F>
    [[gnu::always_inline]] static F Lift(F cb, F, F d) { return Abs(d) - cb; }
};
// cb + cs - 2 cb cs / 255, less cb.
struct Exclusion {
    template <class F>
    [[gnu::always_inline]] static F Lift(F cb, F cs, F) { return cs * (1 - cb * (2 * kInverse)); }
};
struct Add {
    template <class F>
    [[gnu::always_inline]] static F Lift(F cb, F cs, F) { return Min(cs, 255 - cb); }
};
struct Subtract {
    template <class F>
    [[gnu::always_inline]] static F Lift(F cb, F cs, F) { return -Min(cb, cs); }
};
struct Invert {
    template <class F>
    [[gnu::always_inline]] static F Lift(F cb, F, F) { return 255 - 2 * cb; }
};

} // namespace Level

// A pixel's colour levels (or eight's, or sixteen's), in any order of the channels, and its
// luminosity a hundred times over, 30 red + 59 green + 11 blue: an integer, exact in single
// precision, so that colours of equal luminosity compare equal.
template <class F>
struct ColourLevels {
    F c[3];
    F lum100;
};

// Source-over's colours on levels: each colour is sourceOnly · cs + blendedShare · B +
// targetShare · cb, where B is the blended level. The shares are those of the output alpha
// alphaOut = as · (1 - ab / 255) + ab, as and ab being the source alpha times the weight and the
// target alpha, as levels: sourceOnly + blendedShare is source = as / alphaOut, the rest is
// targetShare. Each share is its numerator, worked from as and ab alone, times the one
// reciprocal, so that all of them follow it in one step. Mix works a colour as
// cb + source · (cs - cb) + blendedShare · (B - cs), two products where the sum of three takes
// three, and the target's colour exactly where as is 0.
template <class F>
struct SourceOverLevels {
    F alphaOut, source, sourceOnly, blendedShare;
    [[gnu::always_inline]] SourceOverLevels(F as, F ab)
    {
        const F clear = 1 - ab * Level::kInverse, both = as - as * clear;
        // Raised by a trifle, so that every lane's quotients stay finite.
        alphaOut = as * clear + (ab + Level::kAlphaRaise);
        const F reciprocal = Reciprocal(alphaOut);
        source = as * reciprocal;
        sourceOnly = (as - both) * reciprocal;
        blendedShare = both * reciprocal;
    }
    [[gnu::always_inline]] F TargetShare() const { return 1 - source; }
    [[gnu::always_inline]] F Mix(F cb, F cs, F blended) const
    {
        return cb + source * (cs - cb) + blendedShare * (blended - cs);
    }
    // The same from d = cs - cb and lift = B - cb: cb + sourceOnly · d + blendedShare · lift.
    [[gnu::always_inline]] F Lift(F cb, F d, F lift) const { return cb + sourceOnly * d + blendedShare * lift; }
};

// Each mix below gives the colour levels of a pixel (or of sixteen) from cb and cs, the
// backdrop's and the source's, as levels, and the shares of source-over. kTakesSource: whether an
// opaque source at full weight gives its own pixel.

template <class Blend>
struct SeparableLevels {
    static constexpr bool kTakesSource = std::is_same_v<Blend, Level::Normal>;
    template <class F>
    [[gnu::always_inline]] static void Colours(const ColourLevels<F>& b, const ColourLevels<F>& s,
                                               const SourceOverLevels<F>& shares, F out[3])
    {
        const F(&cb)[3] = b.c;
        const F(&cs)[3] = s.c;
        for (int c = 0; c < 3; ++c) {
            const F d = cs[c] - cb[c];
            if constexpr (kTakesSource) // the blended colour is the source's: one product
                out[c] = cb[c] + shares.source * d;
            else
                out[c] = shares.Lift(cb[c], d, Blend::Lift(cb[c], cs[c], d));
        }
    }
};

// Darker Colour (Lighter false) and Lighter Colour: the whole colour of lower or higher
// luminosity, the backdrop's where the two are equal.
template <bool Lighter>
struct WholeColourLevels {
    static constexpr bool kTakesSource = false;
    template <class F>
    [[gnu::always_inline]] static void Colours(const ColourLevels<F>& b, const ColourLevels<F>& s,
                                               const SourceOverLevels<F>& shares, F out[3])
    {
        const auto fromSource = Lighter ? s.lum100 > b.lum100 : s.lum100 < b.lum100;
        for (int c = 0; c < 3; ++c) {
            const F d = s.c[c] - b.c[c];
            out[c] = shares.Lift(b.c[c], d, fromSource ? d : F{});
        }
    }
};

// Hue, Saturation, Colour and Luminosity in one closed form: each mode takes the hue (the
// channels' proportions) from one colour, the saturation from one and the luminosity L from
// one. With the hue colour's lowest channel n, highest x, range S = x - n, luminosity H, K = H - n
// and A = x - H, the blended colour is L + (hue - H) · h, h = min(s / S, L / K, (255 - L) / A)
// for the saturation s wanted: the second term is where SetLum's clip lifts a channel below 0,
// the third where it lowers one above 255, and a grey hue (S = K = A = 0) gives L. The
// luminosities are taken a hundred times over with integer weights, exact, so that K and A of a
// grey hue are 0 exactly and positive (at least 0.11) otherwise. Each quotient takes its own
// reciprocal, side by side: one reciprocal of the product of the divisors waited on a longer
// chain of products. Where the saturation comes with the hue, s / S is 1.
enum class From { Backdrop, Source };

template <From HueFrom, From SaturationFrom, From LuminosityFrom>
struct HslLevels {
    static constexpr bool kTakesSource = false;
    template <class F>
    [[gnu::always_inline]] static const ColourLevels<F>& Pick(From from, const ColourLevels<F>& b,
                                                              const ColourLevels<F>& s)
    {
        return from == From::Source ? s : b;
    }
    template <class F>
    [[gnu::always_inline]] static F Low(const F c[3])
    {
        return Min(Min(c[0], c[1]), c[2]);
    }
    template <class F>
    [[gnu::always_inline]] static F High(const F c[3])
    {
        return Max(Max(c[0], c[1]), c[2]);
    }

    // h from the hue colour's range, 100 K, 100 A and 100 L, and the saturation colour. Vector
    // lanes take each quotient from its own reciprocal estimate, side by side; a grey hue
    // (K = A = S = 0) divides by kTiny there, so that its h stays finite, and it multiplies only
    // differences of 0. One pixel's quotients, which take divisions, share one: limit / z, z
    // the product of the divisors, raised by a trifle that vanishes beside any other z (at
    // least 121) and keeps a grey hue's 0 / 0 from arising.
    template <class F>
    [[gnu::always_inline]] static F Quotient(F range, F k, F a, F lum, const F (&saturation)[3])
    {
        constexpr bool kSaturationOfHue = HueFrom == SaturationFrom;
        if constexpr (std::is_same_v<F, float>) {
            const F ka = k * a, clip = Min(lum * a, (25500 - lum) * k);
            if constexpr (kSaturationOfHue) return Min(ka, clip) * Reciprocal(ka + 1e-20f);
            const F limit = Min((High(saturation) - Low(saturation)) * ka, clip * range);
            return limit * Reciprocal(range * ka + 1e-20f);
        } else {
            constexpr float kTiny = 1e-30f;
            const F h = Min(lum * Reciprocal(Max(k, Splat<F>(kTiny))), (25500 - lum) * Reciprocal(Max(a, Splat<F>(kTiny))));
            if constexpr (kSaturationOfHue) return Min(h, Splat<F>(1));
            return Min(h, (High(saturation) - Low(saturation)) * Reciprocal(Max(range, Splat<F>(kTiny))));
        }
    }

    template <class F>
    [[gnu::always_inline]] static void Colours(const ColourLevels<F>& b, const ColourLevels<F>& s,
                                               const SourceOverLevels<F>& shares, F out[3])
    {
        const F(&cb)[3] = b.c;
        const F(&cs)[3] = s.c;
        const F(&hue)[3] = Pick(HueFrom, b, s).c;
        const F low = Low(hue), high = High(hue);
        // 100 H, 100 K, 100 A and 100 L.
        const F hueLum = Pick(HueFrom, b, s).lum100;
        const F k = hueLum - 100 * low, a = 100 * high - hueLum;
        const F lum = Pick(LuminosityFrom, b, s).lum100;
        const F h = Quotient(high - low, k, a, lum, Pick(SaturationFrom, b, s).c);
        // The colour is ts cb + so cs + bs B with B = L + h (hue - H). Vector lanes add
        // bs h / 100 times 100 (hue - H), exact, 0 for each channel of a grey hue, to the
        // shares' part last, so that the longest chain ends in one step. One pixel, whose
        // instructions count more than their chains, gathers bs h into the hue colour's share
        // and the rest into one term. (Its terms cancel from up to about 65000: a few
        // thousandths of a level.)
        const F targetShare = shares.TargetShare();
        if constexpr (std::is_same_v<F, float>) {
            const F blended = shares.blendedShare * h;
            const F common = (shares.blendedShare * lum - hueLum * blended) * 0.01f;
            const F backdropShare = HueFrom == From::Backdrop ? targetShare + blended : targetShare;
            const F sourceShare = HueFrom == From::Source ? shares.sourceOnly + blended : shares.sourceOnly;
            for (int c = 0; c < 3; ++c) out[c] = common + backdropShare * cb[c] + sourceShare * cs[c];
        } else {
            const F scaled = shares.blendedShare * 0.01f * h, blendedLum = shares.blendedShare * (lum * 0.01f);
            for (int c = 0; c < 3; ++c)
                out[c] = targetShare * cb[c] + shares.sourceOnly * cs[c] + blendedLum + scaled * (100 * hue[c] - hueLum);
        }
    }
};

// A pixel (or sixteen) source-over composited on levels with the colours of Mix: as is the
// source alpha times the weight, ab the target alpha. Fills out with the colours and gives the
// output alpha, unrounded.
template <class Mix, class F>
[[gnu::always_inline]] inline F SourceOver(const ColourLevels<F>& b, const ColourLevels<F>& s, F as, F ab, F out[3])
{
    const SourceOverLevels<F> shares(as, ab);
    Mix::Colours(b, s, shares, out);
    return shares.alphaOut;
}

} // namespace BlendLevels
