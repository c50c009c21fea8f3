#pragma once
// Colour conversions of the kernel. Integer forms take and give red, green and blue 0..255,
// hue 0..359 and saturation, value and lightness 0..255.
#include "platform/win/WinTypes.h"

namespace Kernel {

// Swaps the red and blue bytes of a 32-bit colour (0xAABBGGRR <-> 0xAARRGGBB).
constexpr DWORD ReverseColour(DWORD colour)
{
    return (colour & 0xFF00FF00u) | ((colour >> 16) & 0xFFu) | ((colour & 0xFFu) << 16);
}

// Luminance (Rec. 601 weights) of red, green and blue samples of any one width, rounded.
unsigned GetLuminance(unsigned red, unsigned green, unsigned blue);

void RGBToHSV(int red, int green, int blue, int& hue, int& saturation, int& value);
// Fractional forms: red, green and blue 0..255; hue 0..<360 degrees, the others 0..1.
void RGBToHSV(int red, int green, int blue, double& hue, double& saturation, double& value);
void RGBToHSL(int red, int green, int blue, double& hue, double& saturation, double& lightness);
void HSVToRGB(int hue, int saturation, int value, int& red, int& green, int& blue);
void RGBToHSL(int red, int green, int blue, int& hue, int& saturation, int& lightness);
void HSLToRGB(int hue, int saturation, int lightness, int& red, int& green, int& blue);

// CIELAB (D65 white) of sRGB red, green and blue 0..255: L 0..100, a and b about -128..127.
void RGBToLab(int red, int green, int blue, float& l, float& a, float& b);
// The same for count pixels step bytes apart whose red, green and blue are their bytes 2, 1
// and 0, into l, a and b.
void RGBToLabRow(const BYTE* pixels, int step, int count, float* l, float* a, float* b);

// Forms over 32-bit RGB values (0x00BBGGRR): hue in degrees 0..360, the others 0..1.
void RGBToHSV(DWORD rgb, double& hue, double& saturation, double& value);
void RGBToHSL(DWORD rgb, double& hue, double& saturation, double& lightness);
DWORD HSVToRGB(double hue, double saturation, double value);
DWORD HSLToRGB(double hue, double saturation, double lightness);

// The hue half-way along the circle from one hue to another (degrees 0..359, forwards from
// the first): MidHue(345, 15) is 0.
int MidHue(int from, int to);

} // namespace Kernel
