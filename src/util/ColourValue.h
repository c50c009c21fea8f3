#pragma once
// CColourValue: a 32-bit colour tagged with its model, and the program's own HSL arithmetic.
// Packing by model: RGB 0x00BBGGRR (bits 24-31 kept as given); CMYK percentages 0..100 with
// black in bits 0-7, yellow 8-15, magenta 16-23, cyan 24-31; HSL lightness and saturation
// percentages in bits 0-7 and 8-15 and the hue in degrees across bits 16-31; grey 0..255 in
// bits 0-7.
#include "platform/win/WinTypes.h"

class CColourValue {
public:
    enum Model { kRGB = 0, kCMYK = 1, kHSL = 2, kGrey = 3 };

    CColourValue(DWORD value, int model) : m_value(value), m_model(model) {}

    // The colour as RGB; 0 for an unknown model.
    DWORD GetRGB() const;
    // An RGB value as packed CMYK percentages; 0 for any other model.
    DWORD GetCMYK() const;

    static DWORD PackCMYK(int cyan, int magenta, int yellow, int black)
    {
        return DWORD(cyan & 0xFF) << 24 | DWORD(magenta & 0xFF) << 16 | DWORD(yellow & 0xFF) << 8 | DWORD(black & 0xFF);
    }

private:
    DWORD m_value;
    int m_model;
};

// HSL to RGB; hue in degrees, lightness and saturation 0..1 (note the order). RGB to HSL is
// Kernel::RGBToHSL (platform/kernel/Colour.h).
DWORD ColourHSLToRGB(double hue, double lightness, double saturation);
