/*
 * Converts colours between red, green, blue and hue-based or CIELAB values. The hue conversions
 * work on fractions: the integer forms round the result to bytes, and the packed DWORD forms split
 * or join the bytes around the same arithmetic. HueOf serves both hue models, and FromHueChroma
 * leads back from both, given the chroma and offset of the model. CIELAB goes through two lookup
 * tables built on first use, the only state kept here.
 */
#include "platform/kernel/Colour.h"

#include "platform/kernel/LabTables.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Kernel {

unsigned GetLuminance(unsigned red, unsigned green, unsigned blue)
{
    // The weights add up to 1000, so equal samples come back unchanged, and adding 500 rounds to
    // nearest. The 64-bit products leave room for 32-bit samples.
    return unsigned((299ull * red + 587ull * green + 114ull * blue + 500) / 1000);
}

namespace {

// Hue in degrees 0..360 of normalised red, green, blue with the given maximum and range.
double HueOf(double r, double g, double b, double max, double range)
{
    // Greys have no hue; 0 is returned before the divisions by range.
    if (range <= 0) return 0;
    double h;
    if (max == r) h = (g - b) / range;
    else if (max == g) h = 2 + (b - r) / range;
    else h = 4 + (r - g) / range;
    h *= 60;
    // Only the red sector can go negative: 255, 0, 128 gives about -30, which becomes about 330.
    return h < 0 ? h + 360 : h;
}

int ToHue(double h)
{
    // 359.6 rounds to 360, which is the same hue as 0.
    const int rounded = int(std::lround(h));
    return rounded >= 360 ? rounded - 360 : rounded;
}

int ToByte(double v) { return int(std::lround(std::clamp(v, 0.0, 1.0) * 255)); }

// Red, green, blue from hue (degrees), chroma and the amount added to every channel.
void FromHueChroma(double hue, double chroma, double m, int& red, int& green, int& blue)
{
    // The double fmod brings a hue of either sign into 0..<360, so -30 becomes 330; h then counts
    // sixths of the circle.
    const double h = std::fmod(std::fmod(hue, 360) + 360, 360) / 60;
    // At hue 90, h is 1.5 and x is half the chroma, giving half red and full green.
    const double x = chroma * (1 - std::fabs(std::fmod(h, 2) - 1));
    double r = 0, g = 0, b = 0;
    switch (int(h)) {
    case 0: r = chroma; g = x; break;
    case 1: r = x; g = chroma; break;
    case 2: g = chroma; b = x; break;
    case 3: g = x; b = chroma; break;
    case 4: r = x; b = chroma; break;
    default: r = chroma; b = x; break;
    }
    red = ToByte(r + m);
    green = ToByte(g + m);
    blue = ToByte(b + m);
}

} // namespace

void RGBToHSV(int red, int green, int blue, double& hue, double& saturation, double& value)
{
    const double r = red / 255.0, g = green / 255.0, b = blue / 255.0;
    const double max = std::max({r, g, b}), min = std::min({r, g, b});
    hue = HueOf(r, g, b, max, max - min);
    // Black has no maximum to divide by and gets saturation 0.
    saturation = max > 0 ? (max - min) / max : 0;
    value = max;
}

void RGBToHSV(int red, int green, int blue, int& hue, int& saturation, int& value)
{
    double h, s, v;
    RGBToHSV(red, green, blue, h, s, v);
    hue = ToHue(h);
    saturation = ToByte(s);
    value = ToByte(v);
}

void HSVToRGB(int hue, int saturation, int value, int& red, int& green, int& blue)
{
    const double v = value / 255.0, chroma = v * saturation / 255.0;
    FromHueChroma(hue, chroma, v - chroma, red, green, blue);
}

void RGBToHSL(int red, int green, int blue, double& hue, double& saturation, double& lightness)
{
    const double r = red / 255.0, g = green / 255.0, b = blue / 255.0;
    const double max = std::max({r, g, b}), min = std::min({r, g, b});
    const double range = max - min;
    lightness = (max + min) / 2;
    hue = HueOf(r, g, b, max, range);
    // The divisor is the widest range this lightness allows; it is above 0 whenever range is,
    // since lightness then lies strictly between 0 and 1.
    saturation = range > 0 ? range / (1 - std::fabs(2 * lightness - 1)) : 0;
}

void RGBToHSL(int red, int green, int blue, int& hue, int& saturation, int& lightness)
{
    double h, s, l;
    RGBToHSL(red, green, blue, h, s, l);
    hue = ToHue(h);
    saturation = ToByte(s);
    lightness = ToByte(l);
}

void HSLToRGB(int hue, int saturation, int lightness, int& red, int& green, int& blue)
{
    const double l = lightness / 255.0;
    const double chroma = (1 - std::fabs(2 * l - 1)) * saturation / 255.0;
    // Half the chroma goes below the lightness and half above it.
    FromHueChroma(hue, chroma, l - chroma / 2, red, green, blue);
}

void RGBToHSV(DWORD rgb, double& hue, double& saturation, double& value)
{
    RGBToHSV(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF), hue, saturation, value);
}

void RGBToHSL(DWORD rgb, double& hue, double& saturation, double& lightness)
{
    RGBToHSL(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF), hue, saturation, lightness);
}

namespace {

DWORD PackRGB(int red, int green, int blue) { return DWORD(red) | DWORD(green) << 8 | DWORD(blue) << 16; }

} // namespace

DWORD HSVToRGB(double hue, double saturation, double value)
{
    // Saturation and value are clamped; hue needs no clamp because FromHueChroma wraps it.
    const double v = std::clamp(value, 0.0, 1.0), chroma = v * std::clamp(saturation, 0.0, 1.0);
    int red, green, blue;
    FromHueChroma(hue, chroma, v - chroma, red, green, blue);
    return PackRGB(red, green, blue);
}

DWORD HSLToRGB(double hue, double saturation, double lightness)
{
    const double l = std::clamp(lightness, 0.0, 1.0);
    const double chroma = (1 - std::fabs(2 * l - 1)) * std::clamp(saturation, 0.0, 1.0);
    int red, green, blue;
    FromHueChroma(hue, chroma, l - chroma / 2, red, green, blue);
    return PackRGB(red, green, blue);
}

int MidHue(int from, int to)
{
    // The % operator keeps the sign of its left side, hence the added 360. From 15 to 345 the way
    // forwards is 330, so the middle is 180; an odd span rounds down.
    const int span = ((to - from) % 360 + 360) % 360;
    return ((from + span / 2) % 360 + 360) % 360;
}

namespace LabTables {

const float* LinearSrgb()
{
    static const auto table = [] {
        std::array<float, 256> t{};
        for (int i = 0; i < 256; ++i) {
            const double c = i / 255.0;
            // The sRGB curve is straight near black: 10 / 255 is about 0.039 and is divided, 11 /
            // 255 is about 0.043 and takes the power.
            t[size_t(i)] = float(c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
        }
        return t;
    }();
    return table.data();
}

namespace {
double LabCurveExact(double t)
{
    // Both branches give 6 / 29 at the edge, so the curve has no jump there.
    constexpr double kEdge = 216.0 / 24389.0, kSlope = 24389.0 / 27.0 / 116.0;
    return t > kEdge ? std::cbrt(t) : kSlope * t + 16.0 / 116.0;
}
} // namespace

// Sampled densely enough that linear interpolation stays far below a hundredth of a CIELAB unit.
const float* Curve()
{
    static const auto table = [] {
        std::array<float, kCurveSteps + 2> f{};
        // The entry past kCurveSteps lets the interpolation read a right-hand neighbour at the
        // very top.
        for (int i = 0; i <= kCurveSteps + 1; ++i) f[size_t(i)] = float(LabCurveExact(double(i) * kCurveTop / kCurveSteps));
        return f;
    }();
    return table.data();
}

} // namespace LabTables

namespace {

[[gnu::always_inline]] inline float LabCurve(const float* table, float t)
{
    using namespace LabTables;
    // Entry i stands for i * kCurveTop / kCurveSteps, so kCurveScale has to be kCurveSteps /
    // kCurveTop.
    const float at = std::clamp(t, 0.0f, kCurveTop) * kCurveScale;
    const int i = std::min(int(at), kCurveSteps);
    const float frac = at - float(i);
    return table[size_t(i)] + (table[size_t(i) + 1] - table[size_t(i)]) * frac;
}

// The tables come in from the caller, so that a loop over pixels reads them without checks.
[[gnu::always_inline]] inline void LabOf(const float* lin, const float* curve, int red, int green, int blue, float& l,
                                         float& a, float& b)
{
    using namespace LabTables;
    const float r = lin[red & 0xFF], g = lin[green & 0xFF], bl = lin[blue & 0xFF];
    const float x = kRowX[0] * r + kRowX[1] * g + kRowX[2] * bl;
    const float y = kRowY[0] * r + kRowY[1] * g + kRowY[2] * bl;
    const float z = kRowZ[0] * r + kRowZ[1] * g + kRowZ[2] * bl;
    const float fx = LabCurve(curve, x), fy = LabCurve(curve, y), fz = LabCurve(curve, z);
    // With fx, fy and fz all 1 this gives l 100 and a and b 0.
    l = 116.0f * fy - 16.0f;
    a = 500.0f * (fx - fy);
    b = 200.0f * (fy - fz);
}

} // namespace

void RGBToLab(int red, int green, int blue, float& l, float& a, float& b)
{
    LabOf(LabTables::LinearSrgb(), LabTables::Curve(), red, green, blue, l, a, b);
}

void RGBToLabRow(const BYTE* pixels, int step, int count, float* l, float* a, float* b)
{
    const float* lin = LabTables::LinearSrgb();
    const float* curve = LabTables::Curve();
    for (int i = 0; i < count; ++i, pixels += step) LabOf(lin, curve, pixels[2], pixels[1], pixels[0], l[i], a[i], b[i]);
}

} // namespace Kernel
