#pragma once
// The W3C non-separable blend formulas in double precision, the reference of the float and
// level arithmetic of the blends. Colours are red, green, blue, 0..1.
#include <algorithm>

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

} // namespace ExactBlend
