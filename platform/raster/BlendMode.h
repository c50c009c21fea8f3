#pragma once
// The raster library's blend modes and the formula of each. Colour values passed to the
// formulas are additive and normalised to 0..1 (CMYK samples are complemented first).
// Separable modes and the non-separable Hue, Saturation, Colour and Luminosity follow the
// W3C Compositing and Blending formulas; the others are documented with their functions.
#include <algorithm>
#include <cmath>

namespace BlendMode {

enum Type {
    Normal = 0,
    Multiply = 1,
    Dodge = 2, // colour dodge
    Burn = 3,  // colour burn
    Screen = 4,
    Lighten = 5,
    Darken = 6,
    Hue = 7,
    Saturation = 8,
    Difference = 9,
    Exclusion = 10,
    SoftLight = 11,
    HardLight = 12,
    Dissolve = 13,
    Overlay = 14,
    Colour = 15,
    Lightness = 16,
    Behind = 17,
    Clear = 18,
    DodgeShadows = 19,
    DodgeMidtones = 20,
    DodgeHighlights = 21,
    BurnShadows = 22,
    BurnMidtones = 23,
    BurnHighlights = 24,
    Add = 25,
    Subtract = 26,
    Invert = 30,     // inverts the target under the source (text selection bands)
    BrushNormal = 31, // composes brush sources over the target, as Normal
    Copy = 34,       // the target takes the source pixels, mixed by the coverage
    Crossfade = 35,  // source and target mixed by the coverage, alpha included
    LighterColour = 37,
    DarkerColour = 38,
};

// True for the ids above; other values are not blend modes.
bool IsSupported(int mode);
// Enumeration names indexed by id (ids without a mode are named "Reserved<id>"), ending with
// an empty string, for property lists.
const char* const* GetNames();

} // namespace BlendMode

// The formula of each mode. Separable: backdrop cb and source cs give the blended value. They
// are inline so that the row loops of the blends compile them into their vector code.
namespace BlendFormula {

using Separable = float (*)(float cb, float cs);
using NonSeparable = void (*)(const float cb[3], const float cs[3], float out[3]);

inline float Normal(float, float cs) { return cs; }
inline float Multiply(float cb, float cs) { return cb * cs; }
inline float Screen(float cb, float cs) { return cb + cs - cb * cs; }
inline float HardLight(float cb, float cs) { return cs <= 0.5f ? Multiply(cb, 2 * cs) : Screen(cb, 2 * cs - 1); }
inline float Overlay(float cb, float cs) { return HardLight(cs, cb); }
inline float Darken(float cb, float cs) { return std::min(cb, cs); }
inline float Lighten(float cb, float cs) { return std::max(cb, cs); }
inline float ColourDodge(float cb, float cs)
{
    if (cb <= 0) return 0;
    if (cs >= 1) return 1;
    return std::min(1.0f, cb / (1 - cs));
}
inline float ColourBurn(float cb, float cs)
{
    if (cb >= 1) return 1;
    if (cs <= 0) return 0;
    return 1 - std::min(1.0f, (1 - cb) / cs);
}
// Soft light's lift of the backdrop where the source lightens it (above one half), at full
// strength: D(cb) - cb.
inline float SoftLightLift(float cb)
{
    const float d = cb <= 0.25f ? ((16 * cb - 12) * cb + 4) * cb : std::sqrt(cb);
    return d - cb;
}
inline float SoftLight(float cb, float cs)
{
    if (cs <= 0.5f) return cb - (1 - 2 * cs) * cb * (1 - cb);
    return cb + (2 * cs - 1) * SoftLightLift(cb);
}
inline float Difference(float cb, float cs) { return std::fabs(cb - cs); }
inline float Exclusion(float cb, float cs) { return cb + cs - 2 * cb * cs; }
inline float Add(float cb, float cs) { return std::min(1.0f, cb + cs); }
inline float Subtract(float cb, float cs) { return std::max(0.0f, cb - cs); }
inline float Invert(float cb, float) { return 1 - cb; }

// Tone modes of the dodge and burn tools at full strength; the coverage scales them.
float DodgeShadows(float cb, float cs);    // cb + (1 - cb)^2: lifts the dark tones most
float DodgeMidtones(float cb, float cs);   // cb^(1/2): lifts the middle, keeps black and white
float DodgeHighlights(float cb, float cs); // min(1, 2 cb): lifts the light tones most
float BurnShadows(float cb, float cs);     // max(0, 2 cb - 1): darkens the dark tones most
float BurnMidtones(float cb, float cs);    // cb^2
float BurnHighlights(float cb, float cs);  // cb - cb^2: darkens the light tones most

// Non-separable modes on red, green, blue.
void Hue(const float cb[3], const float cs[3], float out[3]);
void Saturation(const float cb[3], const float cs[3], float out[3]);
void Colour(const float cb[3], const float cs[3], float out[3]);
void Luminosity(const float cb[3], const float cs[3], float out[3]);
// The whole colour of lower (Darker) or higher (Lighter) luminosity.
void DarkerColour(const float cb[3], const float cs[3], float out[3]);
void LighterColour(const float cb[3], const float cs[3], float out[3]);

// W3C luminosity: 0.3 R + 0.59 G + 0.11 B.
float Lum(const float c[3]);

} // namespace BlendFormula
