#pragma once
// The pixel arithmetic of layer effects on planes: Gaussian blur of coverage, the Euclidean
// distance to an edge, and slope lighting of a height field. Every output pixel depends only
// on input pixels near it, computed in the same order wherever the output rectangle lies, so
// a render in tiles equals one of the whole.
#include "platform/raster/layereffects/EffectPlane.h"

#include <array>

namespace EffectKernels {

// The reach of a blur of this radius, in pixels.
int BlurReach(double radius);
// The input blurred by a Gaussian of σ = radius / 3 over out (values outside the input
// count 0). A radius below one pixel copies.
CEffectPlane Blur(const CEffectPlane& in, double radius, const CRect& out);

// For every pixel of out, the distance between its centre and the centre of the nearest
// pixel whose value lies on the given side of 0.5 (inside: at least 0.5), looked for up to
// reach pixels away; farther pixels read reach + 1.
CEffectPlane DistanceTo(const CEffectPlane& in, bool inside, const CRect& out, int reach);

// The direction towards a light at angle (radians, 0 to the right, counter-clockwise) and
// elevation (radians above the picture), in pixel axes with y downwards.
std::array<double, 3> LightDirection(double angle, double elevation);

// The unit surface normal of a height field at a pixel, from Sobel slopes.
std::array<double, 3> Normal(const CEffectPlane& height, int x, int y);

// Lambert lighting of the height field minus that of a flat surface, per pixel of out:
// positive where a slope faces the light, negative where it faces away, 0 where flat;
// scaled so that a slope facing the light squarely gives 1.
CEffectPlane SlopeLight(const CEffectPlane& height, const std::array<double, 3>& light, const CRect& out);

} // namespace EffectKernels
