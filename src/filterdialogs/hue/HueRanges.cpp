/*
 * Computes the hue tracks, saturation ramps, range colours and bounds text used for editing hue
 * ranges, and shifts a range to a new middle hue. The functions share no state. HueWheelGradient
 * builds on HueWheel, which gets its colours from HslColour, where any degree value is first
 * wrapped into 0..359. RangeColour and CentreOnHue both start from MidHue, which reads just the
 * two inner bounds.
 */
#include "src/filterdialogs/hue/HueRanges.h"

#include "platform/kernel/Colour.h"

#include <cstdio>

namespace HueRanges {

namespace {
constexpr int kFullSaturation = 255;
constexpr int kMidLightness = 127;

// The remainder of a negative number is negative in C++, hence the added turn: -10 gives -10, then
// 350.
int WrapHue(int hue) { return (hue % 360 + 360) % 360; }
} // namespace

DWORD HslColour(int hue, int saturation, int lightness)
{
    int red = 0, green = 0, blue = 0;
    Kernel::HSLToRGB(WrapHue(hue), saturation, lightness, red, green, blue);
    return DWORD(red) | DWORD(green) << 8 | DWORD(blue) << 16;
}

std::vector<Kernel::CGradientStop> HueWheel(int startHue)
{
    const DWORD start = HslColour(startHue, kFullSaturation, kMidLightness);
    std::vector<Kernel::CGradientStop> stops{Kernel::CGradientStop(start, 0.0)};
    for (int sixth = 1; sixth < 6; ++sixth)
        stops.emplace_back(HslColour(startHue + sixth * 60, kFullSaturation, kMidLightness), sixth / 6.0);
    stops.emplace_back(start, 1.0);
    return stops;
}

Kernel::CPtr<Kernel::CGradientSolid> HueWheelGradient(int startHue)
{
    std::vector<Kernel::CGradientStop> stops = HueWheel(startHue);
    // Both end colours are read here, before the next line moves the stops away.
    Kernel::CPtr<Kernel::CGradientSolid> gradient = new Kernel::CGradientSolid(0xFF000000u | stops.front().colour, 0xFF000000u | stops.back().colour);
    gradient->GetRGBStops().Assign(std::move(stops));
    return gradient;
}

std::array<DWORD, 2> SaturationRamp(int hue, int lightnessValue)
{
    // Integer division truncates: 100 gives 127 + 127 = 254, 0 gives 127 and -100 gives 0.
    const int lightness = lightnessValue * 255 / 200 + kMidLightness;
    return {HslColour(hue, 0, lightness), HslColour(hue, kFullSaturation, lightness)};
}

int MidHue(const Bounds& bounds) { return Kernel::MidHue(bounds[1], bounds[2]); }

DWORD RangeColour(const Bounds& bounds) { return Kernel::HSLToRGB(double(MidHue(bounds)), 1.0, 0.5); }

std::string RangeText(const Bounds& bounds)
{
    char text[64];
    std::snprintf(text, sizeof text, "%d\\%d  %d\\%d", bounds[0], bounds[1], bounds[2], bounds[3]);
    return text;
}

Bounds CentreOnHue(const Bounds& bounds, int hue)
{
    // For {30, 225, 255, 285} and hue 200 the middle is 240, so the shift is -40 and the outer
    // start 30 wraps to 350.
    const int shift = hue - MidHue(bounds);
    Bounds moved{};
    for (size_t i = 0; i < bounds.size(); ++i) moved[i] = WrapHue(bounds[i] + shift);
    return moved;
}

} // namespace HueRanges
