#pragma once
// How the lighting pages show the lights' and the surface's numbers: a beam's focus and the
// highlights' shininess as a percentage of their exponent (1 to 101), and attenuation as a
// percentage of its coefficient.
namespace LightingScales {
// 0 % gives 101, 50 % gives 26, 100 % gives 1.
double ExponentOfPercent(int percent);
// The percentage an exponent shows, halves rounded away from zero.
int PercentOfExponent(double exponent);
// 50 % is 0.01.
double AttenuationOfPercent(int percent);
int PercentOfAttenuation(double attenuation);
} // namespace LightingScales
