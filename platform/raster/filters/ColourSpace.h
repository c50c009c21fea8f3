#pragma once
// Hue, saturation and lightness of red, green and blue (all 0 to 1; hue in turns), and the
// small colour helpers the adjustments share.
#include "platform/win/WinTypes.h"

#include <algorithm>
#include <array>
#include <cmath>

struct CHslColour {
    float h = 0, s = 0, l = 0;
};

inline CHslColour RgbToHsl(const float* rgb)
{
    const float r = rgb[0], g = rgb[1], b = rgb[2];
    const float high = std::max({r, g, b}), low = std::min({r, g, b});
    CHslColour out;
    out.l = (high + low) / 2;
    const float chroma = high - low;
    if (chroma <= 0) return out;
    out.s = chroma / (1 - std::fabs(2 * out.l - 1) + 1e-12f);
    float h = high == r ? (g - b) / chroma : high == g ? (b - r) / chroma + 2 : (r - g) / chroma + 4;
    h /= 6;
    out.h = h < 0 ? h + 1 : h;
    return out;
}

inline void HslToRgb(const CHslColour& c, float* rgb)
{
    const float s = std::clamp(c.s, 0.0f, 1.0f), l = std::clamp(c.l, 0.0f, 1.0f);
    const float chroma = (1 - std::fabs(2 * l - 1)) * s;
    const float h = (c.h - std::floor(c.h)) * 6;
    const float x = chroma * (1 - std::fabs(std::fmod(h, 2.0f) - 1));
    float r = 0, g = 0, b = 0;
    if (h < 1) r = chroma, g = x;
    else if (h < 2) r = x, g = chroma;
    else if (h < 3) g = chroma, b = x;
    else if (h < 4) g = x, b = chroma;
    else if (h < 5) r = x, b = chroma;
    else r = chroma, b = x;
    const float m = l - chroma / 2;
    rgb[0] = r + m, rgb[1] = g + m, rgb[2] = b + m;
}

// A packed colour 0x00BBGGRR as red, green, blue from 0 to 1.
inline std::array<float, 3> UnpackRgb(DWORD colour)
{
    return {float(colour & 0xFF) / 255.0f, float((colour >> 8) & 0xFF) / 255.0f, float((colour >> 16) & 0xFF) / 255.0f};
}

inline void ClampRgb(float* rgb)
{
    for (int c = 0; c < 3; ++c) rgb[c] = std::clamp(rgb[c], 0.0f, 1.0f);
}

// Shifts the colour so that its Rec. 601 luma becomes target.
inline void KeepLuma(float* rgb, float target)
{
    const float shift = target - (0.299f * rgb[0] + 0.587f * rgb[1] + 0.114f * rgb[2]);
    for (int c = 0; c < 3; ++c) rgb[c] += shift;
    ClampRgb(rgb);
}
