#include "src/util/ColourValue.h"

#include <algorithm>
#include <cmath>

namespace {

// Adds 0.5 and truncates: the quantities rounded here are never negative.
int ColourRoundHalfUp(double value) { return int(value + 0.5); }

// The hue sector in whichever precision the caller works in. A hue of exactly 360 is not
// wrapped: it falls in the last sector, which gives the same as 0.
template <class Real>
Real ColourHueSector(Real m1, Real m2, Real hue)
{
    while (hue > 360) hue -= 360;
    while (hue < 0) hue += 360;
    if (hue < 60) return m1 + (m2 - m1) * hue / 60;
    if (hue < 180) return m2;
    if (hue < 240) return m1 + (m2 - m1) * (240 - hue) / 60;
    return m1;
}

// Channels are truncated, not rounded; the low byte is kept.
template <class Real>
DWORD ColourFromHSL(Real hue, Real lightness, Real saturation)
{
    const Real m2 = lightness <= Real(0.5) ? lightness * (1 + saturation) : lightness + saturation - lightness * saturation;
    const Real m1 = 2 * lightness - m2;
    if (saturation == 0) {
        const DWORD grey = DWORD(int(lightness * 255)) & 0xFF;
        return grey * 0x010101u;
    }
    const auto channel = [&](Real h) { return DWORD(int(ColourHueSector(m1, m2, h) * 255)) & 0xFF; };
    return channel(hue + 120) | channel(hue) << 8 | channel(hue - 120) << 16;
}

} // namespace

DWORD CColourValue::GetRGB() const
{
    switch (m_model) {
    case kRGB: return m_value;
    case kCMYK: {
        const int c = int(m_value >> 24), m = int((m_value >> 16) & 0xFF), y = int((m_value >> 8) & 0xFF), k = int(m_value & 0xFF);
        const auto channel = [k](int ink) { return DWORD(ColourRoundHalfUp((100 - std::min(ink + k, 100)) * 255.0 / 100.0)); };
        return channel(c) | channel(m) << 8 | channel(y) << 16;
    }
    case kHSL:
        return ColourFromHSL(float(m_value >> 16), float(m_value & 0xFF) / 100.0f, float((m_value >> 8) & 0xFF) / 100.0f);
    case kGrey: return (m_value & 0xFF) * 0x010101u;
    default: return 0;
    }
}

DWORD CColourValue::GetCMYK() const
{
    if (m_model != kRGB) return 0;
    int c = 255 - int(m_value & 0xFF), m = 255 - int((m_value >> 8) & 0xFF), y = 255 - int((m_value >> 16) & 0xFF);
    const int k = std::min({c, m, y});
    c -= k, m -= k, y -= k;
    const auto percent = [](int v) { return ColourRoundHalfUp(v * 100 / 255.0); };
    return PackCMYK(percent(c), percent(m), percent(y), percent(k));
}

DWORD ColourHSLToRGB(double hue, double lightness, double saturation) { return ColourFromHSL(hue, lightness, saturation); }
