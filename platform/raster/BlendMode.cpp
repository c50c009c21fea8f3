/*
 * Decides which mode ids exist and names them, and computes the blend formulas that are not inline
 * in the header. The non-separable ones work in two steps: SetSat gives a colour the wanted spread
 * between its highest and lowest channel, then SetLum shifts it to the wanted luminosity and has
 * ClipColour pull it back into range. SetSat discards the luminosity, so it has to run first.
 */
#include "platform/raster/BlendMode.h"

#include <algorithm>
#include <cmath>

namespace BlendMode {

bool IsSupported(int mode)
{
    // Ids 27 to 29, 32, 33 and 36 are gaps and give false; GetNames holds a placeholder at the
    // same places.
    return (mode >= Normal && mode <= Subtract) || mode == Invert || mode == BrushNormal || mode == Copy ||
           mode == Crossfade || mode == LighterColour || mode == DarkerColour;
}

const char* const* GetNames()
{
    static const char* const names[] = {
        "Normal",         "Multiply",      "Dodge",           "Burn",          "Screen",       "Lighten",
        "Darken",         "Hue",           "Saturation",      "Difference",    "Exclusion",    "SoftLight",
        "HardLight",      "Dissolve",      "Overlay",         "Colour",        "Lightness",    "Behind",
        "Clear",          "DodgeShadows",  "DodgeMidtones",   "DodgeHighlights", "BurnShadows", "BurnMidtones",
        "BurnHighlights", "Add",           "Subtract",        "Reserved27",    "Reserved28",   "Reserved29",
        "Invert",         "BrushNormal",   "Reserved32",      "Reserved33",    "Copy",         "Crossfade",
        "Reserved36",     "LighterColour", "DarkerColour",    ""};
    return names;
}

} // namespace BlendMode

namespace BlendFormula {

// Black becomes 1, 0.5 becomes 0.75 and white stays 1.
float DodgeShadows(float cb, float) { return cb + (1 - cb) * (1 - cb); }
float DodgeMidtones(float cb, float) { return std::sqrt(cb); }
float DodgeHighlights(float cb, float) { return std::min(1.0f, 2 * cb); }
float BurnShadows(float cb, float) { return std::max(0.0f, 2 * cb - 1); }
float BurnMidtones(float cb, float) { return cb * cb; }
float BurnHighlights(float cb, float) { return cb - cb * cb; }

float Lum(const float c[3]) { return 0.3f * c[0] + 0.59f * c[1] + 0.11f * c[2]; }

namespace {

// Scales the channels towards their luminosity, which therefore stays as it was. (1.5, 0.5, 0.5)
// has luminosity 0.8 and becomes about (1, 0.71, 0.71). With l in 0..1, neither quotient can
// divide by zero.
void ClipColour(float c[3])
{
    const float l = Lum(c);
    const float n = std::min({c[0], c[1], c[2]});
    const float x = std::max({c[0], c[1], c[2]});
    // One quotient for each end, shared by the three channels (the row kernels do the same).
    const float lift = n < 0 ? l / (l - n) : 1.0f, lower = x > 1 ? (1 - l) / (x - l) : 1.0f;
    for (int i = 0; i < 3; ++i) {
        if (n < 0) c[i] = l + (c[i] - l) * lift;
        if (x > 1) c[i] = l + (c[i] - l) * lower;
    }
}

void SetLum(const float c[3], float l, float out[3])
{
    // The luminosity weights sum to 1, so adding d to each channel raises the luminosity by
    // exactly d.
    const float d = l - Lum(c);
    for (int i = 0; i < 3; ++i) out[i] = c[i] + d;
    ClipColour(out);
}

float Sat(const float c[3]) { return std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]}); }

void SetSat(const float c[3], float s, float out[3])
{
    int iMax = 0, iMin = 0;
    for (int i = 1; i < 3; ++i) {
        if (c[i] > c[iMax]) iMax = i;
        if (c[i] < c[iMin]) iMin = i;
    }
    // Strict comparisons let both indices meet only when all channels are equal, which would make
    // the divisor below zero.
    if (iMax == iMin) { // grey: no saturation to set
        out[0] = out[1] = out[2] = 0;
        return;
    }
    // The three indices sum to 3. With s = 0.8, (0.2, 0.6, 0.4) becomes (0, 0.8, 0.4).
    const int iMid = 3 - iMax - iMin;
    const float scale = s / (c[iMax] - c[iMin]);
    out[iMid] = (c[iMid] - c[iMin]) * scale;
    out[iMax] = s;
    out[iMin] = 0;
}

} // namespace

void Hue(const float cb[3], const float cs[3], float out[3])
{
    float t[3];
    SetSat(cs, Sat(cb), t);
    SetLum(t, Lum(cb), out);
}

void Saturation(const float cb[3], const float cs[3], float out[3])
{
    float t[3];
    SetSat(cb, Sat(cs), t);
    SetLum(t, Lum(cb), out);
}

void Colour(const float cb[3], const float cs[3], float out[3]) { SetLum(cs, Lum(cb), out); }
void Luminosity(const float cb[3], const float cs[3], float out[3]) { SetLum(cb, Lum(cs), out); }

void DarkerColour(const float cb[3], const float cs[3], float out[3])
{
    // Equal luminosity keeps the backdrop.
    const float* pick = Lum(cs) < Lum(cb) ? cs : cb;
    std::copy(pick, pick + 3, out);
}

void LighterColour(const float cb[3], const float cs[3], float out[3])
{
    const float* pick = Lum(cs) > Lum(cb) ? cs : cb;
    std::copy(pick, pick + 3, out);
}

} // namespace BlendFormula
