#pragma once
// Float planes of the HDR engine: raster memory bitmaps of one 32-bit float per pixel, and
// the separable Gaussian smoothing its passes run over them in row bands.
#include "platform/kernel/BaseBitmap.h"

#include <vector>

namespace HdrPlanes {

// A W × H float plane, or null when it cannot be made.
Kernel::CPtr<Kernel::CBaseBitmap> CreateFloatPlane(int width, int height);

inline float* FloatRow(Kernel::CBaseBitmap& plane, int y)
{
    return reinterpret_cast<float*>(plane.GetRow(y));
}
inline const float* FloatRow(const Kernel::CBaseBitmap& plane, int y)
{
    return reinterpret_cast<const float*>(plane.GetRow(y));
}

// Normalised Gaussian taps −radius … radius of deviation sigma.
std::vector<float> GaussianTaps(int radius, double sigma);

// One smoothed row: rows[k] is the source row k − radius rows away (edges already resolved),
// column a scratch row of width + 2 × radius floats.
void SmoothRow(const float* const* rows, int width, const std::vector<float>& taps, float* column, float* out);

// Rows top to bottom − 1 of dest: source smoothed by the taps down the columns and along the
// rows, samples beyond an edge taken as the edge's own.
void SmoothBand(const Kernel::CBaseBitmap& source, Kernel::CBaseBitmap& dest, const std::vector<float>& taps, int top,
                int bottom);

} // namespace HdrPlanes
