#pragma once
// The W3C blend formulas in double precision, the reference of the float and level
// arithmetic of the blends. Colours are red, green, blue, 0..1.
#include <algorithm>
#include <cmath>

namespace ExactBlend {

inline double Lum(const double c[3]) { return 0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2]; }

inline void SetLum(const double c[3], double l, double out[3])
{
    const double d = l - Lum(c);
    for (int i = 0; i < 3; ++i) out[i] = c[i] + d;
    const double lum = Lum(out), n = std::min({out[0], out[1], out[2]}), x = std::max({out[0], out[1], out[2]});
    for (int i = 0; i < 3; ++i) {
        if (n < 0) out[i] = lum + (out[i] - lum) * lum / (lum - n);
        if (x > 1) out[i] = lum + (out[i] - lum) * (1 - lum) / (x - lum);
    }
}

inline double Sat(const double c[3]) { return std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]}); }

inline void SetSat(const double c[3], double s, double out[3])
{
    const double lo = std::min({c[0], c[1], c[2]}), range = Sat(c);
    for (int i = 0; i < 3; ++i) out[i] = range > 0 ? (c[i] - lo) * s / range : 0.0;
}

inline void Hue(const double cb[3], const double cs[3], double out[3])
{
    double t[3];
    SetSat(cs, Sat(cb), t);
    SetLum(t, Lum(cb), out);
}

inline void Saturation(const double cb[3], const double cs[3], double out[3])
{
    double t[3];
    SetSat(cb, Sat(cs), t);
    SetLum(t, Lum(cb), out);
}

inline void Colour(const double cb[3], const double cs[3], double out[3]) { SetLum(cs, Lum(cb), out); }
inline void Luminosity(const double cb[3], const double cs[3], double out[3]) { SetLum(cb, Lum(cs), out); }

// The whole colour of lower (Darker) or higher (Lighter) luminosity, the backdrop's where they
// are equal. For colours of 8-bit levels: the luminosity is compared in integers on the levels,
// so that equal luminosities are equal here too.
inline long Lum100Of8Bit(const double c[3])
{
    return 30 * std::lround(c[0] * 255) + 59 * std::lround(c[1] * 255) + 11 * std::lround(c[2] * 255);
}
inline void DarkerColour8(const double cb[3], const double cs[3], double out[3])
{
    std::copy_n(Lum100Of8Bit(cs) < Lum100Of8Bit(cb) ? cs : cb, 3, out);
}
inline void LighterColour8(const double cb[3], const double cs[3], double out[3])
{
    std::copy_n(Lum100Of8Bit(cs) > Lum100Of8Bit(cb) ? cs : cb, 3, out);
}

// Separable formulas of backdrop cb and source cs.
inline double Normal(double, double cs) { return cs; }
inline double Multiply(double cb, double cs) { return cb * cs; }
inline double Screen(double cb, double cs) { return cb + cs - cb * cs; }
inline double HardLight(double cb, double cs) { return cs <= 0.5 ? Multiply(cb, 2 * cs) : Screen(cb, 2 * cs - 1); }
inline double Overlay(double cb, double cs) { return HardLight(cs, cb); }
inline double Darken(double cb, double cs) { return std::min(cb, cs); }
inline double Lighten(double cb, double cs) { return std::max(cb, cs); }
inline double ColourDodge(double cb, double cs)
{
    if (cb <= 0) return 0;
    if (cs >= 1) return 1;
    return std::min(1.0, cb / (1 - cs));
}
inline double ColourBurn(double cb, double cs)
{
    if (cb >= 1) return 1;
    if (cs <= 0) return 0;
    return 1 - std::min(1.0, (1 - cb) / cs);
}
inline double SoftLight(double cb, double cs)
{
    if (cs <= 0.5) return cb - (1 - 2 * cs) * cb * (1 - cb);
    const double d = cb <= 0.25 ? ((16 * cb - 12) * cb + 4) * cb : std::sqrt(cb);
    return cb + (2 * cs - 1) * (d - cb);
}
inline double Difference(double cb, double cs) { return std::fabs(cb - cs); }
inline double Exclusion(double cb, double cs) { return cb + cs - 2 * cb * cs; }
inline double Add(double cb, double cs) { return std::min(1.0, cb + cs); }
inline double Subtract(double cb, double cs) { return std::max(0.0, cb - cs); }
inline double Invert(double cb, double) { return 1 - cb; }

// A separable formula applied to each of red, green and blue.
template <double (*Formula)(double cb, double cs)>
void EachChannel(const double cb[3], const double cs[3], double out[3])
{
    for (int i = 0; i < 3; ++i) out[i] = Formula(cb[i], cs[i]);
}

} // namespace ExactBlend
