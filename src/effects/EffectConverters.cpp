/*
 * Converts between the numbers the effect controls show and the values the effects hold, such as
 * slider positions and scales, percent and opacity, or degrees and radians. The functions keep no
 * state, and many come in pairs that undo each other up to rounding. Some clamp their input,
 * others calculate with whatever they get.
 */
#include "src/effects/EffectConverters.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace EffectConverters {

double RadiansToDegrees(double radians)
{
    const double degrees = radians * 180.0 / std::numbers::pi;
    return degrees < 0 ? degrees + 360.0 : degrees;
}

double DegreesToRadians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

double SliderToScale(int position)
{
    if (position <= 0) return 0.01;
    // Two slopes meet at 50: 50 gives 1.0 and 100 gives 1.0 + 50 * 0.18 = 10.
    return position <= 50 ? position * 0.02 : 1.0 + (position - 50) * 0.18;
}

double SliderToScaleZero(int position)
{
    return position <= 0 ? 0.0 : SliderToScale(position);
}

int ScaleToSlider(double scale)
{
    const double position = scale <= 1.0 ? scale * 50.0 : (scale - 1.0) / 0.18 + 50.0;
    return int(std::floor(position + 0.5));
}

int ScaleToSliderZero(double scale)
{
    return scale < 0.02 ? 0 : ScaleToSlider(scale);
}

int PercentFromOpacity(int opacity)
{
    return int(std::lround(opacity * 100.0 / 255.0));
}

int OpacityFromPercent(int percent)
{
    return int(std::lround(percent * 2.55));
}

int ClampEdit(int value, int lowest, int highest)
{
    return std::clamp(value, lowest, highest);
}

double ElevationFromRatio(double ratio)
{
    // The cap keeps the elevation at 2 degrees or more: (1 - 0.9778) * 90 = 2.
    return (1.0 - std::min(ratio, 0.9777777778)) * std::numbers::pi / 2.0;
}

int AngleFromControl(int controlDegrees)
{
    const int shown = 360 - controlDegrees;
    return shown == 360 ? 0 : shown;
}

double ExponentFromShininess(int shininess)
{
    const double s = std::clamp(shininess, 0, 100);
    // Shininess 50 gives 50 * 50 / 100 + 1 = 26, and 100 gives the lowest exponent, 1.
    return (100.0 - s) * (100.0 - s) / 100.0 + 1.0;
}

int ShininessFromExponent(double exponent)
{
    return int(std::lround(100.0 - std::sqrt(std::max(0.0, exponent - 1.0)) * 10.0));
}

int SeedFromEdit(int value)
{
    return std::clamp(value, 0, 32767);
}

double IntensityFromControl(int value)
{
    // Control 0 gives 1, and 100 gives 1 + 100 * 0.09 = 10.
    return 1.0 + std::clamp(value, 0, 100) * 0.09;
}

int ControlFromIntensity(double intensity)
{
    return int(std::lround((intensity - 1.0) / 0.09));
}

} // namespace EffectConverters
