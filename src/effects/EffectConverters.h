#pragma once
// The conversions between what the effect pages show and what the effects hold.
namespace EffectConverters {

// Radians to degrees, 0..360 (a negative angle gains a turn), and back.
double RadiansToDegrees(double radians);
double DegreesToRadians(double degrees);
// A 0..100 trackbar to a scale: 0 gives 0.01, 1-50 give p x 0.02, above 50 1 + (p - 50) x
// 0.18 (50 gives 1, 100 gives 10). The Zero form gives 0 for 0.
double SliderToScale(int position);
double SliderToScaleZero(int position);
// A scale back to a trackbar position, rounded; the Zero form gives 0 below 0.02.
int ScaleToSlider(double scale);
int ScaleToSliderZero(double scale);
// Effect opacity 0..255 to percent and back, rounded half away from zero.
int PercentFromOpacity(int opacity);
int OpacityFromPercent(int percent);
// An edit's integer clamped to its range.
int ClampEdit(int value, int lowest, int highest);
// The position control's distance from the centre (0..1) to an elevation: the rim stops at
// 2 degrees.
double ElevationFromRatio(double ratio);
// An angle control counts the other way round: it reports b, the page shows 360 - b (0
// for 360).
int AngleFromControl(int controlDegrees);
// The lighting page's shininess 0..100 and the exponent 1..101.
double ExponentFromShininess(int shininess);
int ShininessFromExponent(double exponent);
// A noise seed as typed: kept in 0..32767.
int SeedFromEdit(int value);
// Intensity 1..10 and its 0..100 control.
double IntensityFromControl(int value);
int ControlFromIntensity(double intensity);

} // namespace EffectConverters
