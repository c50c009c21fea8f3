#pragma once
// Helpers for editors of hue ranges (the Hue/Saturation/Lightness dialog and page): the hue
// wheel and saturation ramp their slider tracks show, a range's middle hue and colour, its
// bounds as text, and moving a range onto a picked hue.
#include "platform/kernel/Gradient.h"
#include "platform/win/WinTypes.h"

#include <array>
#include <string>
#include <vector>

namespace HueRanges {

// Outer start, inner start, inner end, outer end (degrees 0..359).
using Bounds = std::array<int, 4>;

// The colour of an HSL value in the kernel's whole-number form (hue 0..359, saturation and
// lightness 0..255), packed RGB.
DWORD HslColour(int hue, int saturation, int lightness);
// Once round the hue circle from a start hue, at full saturation and mid lightness: the
// start colour at both ends and the hues 60, 120 ... 300 degrees on at 1/6 ... 5/6.
std::vector<Kernel::CGradientStop> HueWheel(int startHue);
// The same wheel as an opaque gradient.
Kernel::CPtr<Kernel::CGradientSolid> HueWheelGradient(int startHue);
// From grey to the full colour of a hue, at the lightness of a lightness change
// (-100..100): L = value * 255 / 200 + 127.
std::array<DWORD, 2> SaturationRamp(int hue, int lightnessValue);
// The hue half-way between the inner bounds.
int MidHue(const Bounds& bounds);
// The colour of a range's middle hue at full saturation and mid lightness.
DWORD RangeColour(const Bounds& bounds);
// "315\345  15\45".
std::string RangeText(const Bounds& bounds);
// The range moved round the circle, keeping its width, so that its middle hue is the hue.
Bounds CentreOnHue(const Bounds& bounds, int hue);

} // namespace HueRanges
