/*
 * Converts whole percentages to exponents or attenuation coefficients and back; going back rounds
 * to the nearest percent, so fractions are lost.
 */
#include "src/filterdialogs/lighting/LightingScales.h"

#include <algorithm>
#include <cmath>

double LightingScales::ExponentOfPercent(int percent)
{
    const double rest = 100.0 - percent;
    return rest * rest * 0.01 + 1;
}

int LightingScales::PercentOfExponent(double exponent)
{
    // Exponents below 1 count as 1 and show as 100, so the root never gets a negative.
    return 100 - int(std::round(std::sqrt(std::max(exponent - 1, 0.0)) * 10));
}

double LightingScales::AttenuationOfPercent(int percent) { return percent * 0.0002; }

int LightingScales::PercentOfAttenuation(double attenuation) { return int(std::round(attenuation * 5000)); }
