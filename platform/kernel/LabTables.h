#pragma once
// The tables and constants of the CIELAB conversion (RGBToLab in Colour.h), for kernels that
// convert many pixels and must give the same values: sRGB samples to linear light, linear
// light to XYZ relative to the D65 white, and the CIELAB curve f(t) sampled over 0..kCurveTop
// (a little above white), read with linear interpolation between its steps.
namespace Kernel::LabTables {

constexpr int kCurveSteps = 8192;
constexpr float kCurveTop = 1.1f;
// A clamped t times this is the curve position of t in steps.
constexpr float kCurveScale = kCurveSteps / kCurveTop;

// The rows of the XYZ matrix (the white's X and Z folded in, so no division).
constexpr double kWhiteX = 0.95047, kWhiteZ = 1.08883;
constexpr float kRowX[3] = {float(0.4124564 / kWhiteX), float(0.3575761 / kWhiteX), float(0.1804375 / kWhiteX)};
constexpr float kRowY[3] = {0.2126729f, 0.7151522f, 0.0721750f};
constexpr float kRowZ[3] = {float(0.0193339 / kWhiteZ), float(0.1191920 / kWhiteZ), float(0.9503041 / kWhiteZ)};

// Linear light 0..1 of sRGB samples 0..255: 256 entries.
const float* LinearSrgb();
// f(t) at t = i * kCurveTop / kCurveSteps: kCurveSteps + 2 entries.
const float* Curve();

} // namespace Kernel::LabTables
