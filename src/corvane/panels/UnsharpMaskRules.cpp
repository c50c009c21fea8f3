/*
 * Converts between slider positions and shown values through piecewise linear scales whose steps
 * widen towards the top. Both directions clamp, and their pieces meet at the same break points, so
 * a value the slider can show leads back to its position.
 */
#include "src/corvane/panels/UnsharpMaskRules.h"

#include <algorithm>
#include <cmath>

namespace OndixCorvane {

namespace {
// Halves away from zero.
int RoundHalfAway(double value) { return int(std::lround(value)); }
} // namespace

double RadiusRule::SliderToShown(double value) const
{
    const int b = std::clamp(RoundHalfAway(value), 1, 135);
    if (b <= 50) return b * 0.1;
    // The pieces join without a gap: position 80 gives 30 * 0.5 + 5 = 20, and 81 gives 21.
    if (b <= 80) return (b - 50) * 0.5 + 5;
    if (b <= 110) return b - 60;
    if (b <= 120) return 5 * b - 500;
    return (5 * b - 550) * 2;
}

// Values between two steps go to the nearest one: 7.3 gives 4.6, rounded to 5, so position 55,
// which shows 7.5.
double RadiusRule::ShownToSlider(double value) const
{
    int slider = 0;
    if (value > 100)
        slider = RoundHalfAway((value - 100) / 10) + 120;
    else if (value > 50)
        slider = RoundHalfAway((value - 50) / 5) + 110;
    else if (value > 20)
        slider = RoundHalfAway(value - 20) + 80;
    else if (value > 5)
        slider = RoundHalfAway((value - 5) * 2) + 50;
    else
        slider = RoundHalfAway(value / 0.1);
    return std::clamp(slider, 1, 135);
}

double ThresholdRule::SliderToShown(double value) const
{
    const int b = std::clamp(RoundHalfAway(value), 0, 171);
    return b <= 150 ? b : 5 * b - 600;
}

double ThresholdRule::ShownToSlider(double value) const
{
    const int a = std::clamp(RoundHalfAway(value), 0, 255);
    // Integer division drops to the lower step: 154 gives 4 / 5 = 0 and so position 150.
    return a > 150 ? (a - 150) / 5 + 150 : a;
}

double AmountRule::SliderToShown(double value) const
{
    const int a = std::clamp(RoundHalfAway(value), 1, 180);
    if (a > 150) return 10 * a - 1300;
    if (a > 100) return 2 * a - 100;
    return a;
}

double AmountRule::ShownToSlider(double value) const
{
    const int a = std::clamp(RoundHalfAway(value), 1, 500);
    // Also cut down to the lower step: 209 gives position 150, which shows 200.
    if (a > 200) return (a - 200) / 10 + 150;
    if (a > 100) return (a - 100) / 2 + 100;
    return a;
}

} // namespace OndixCorvane
