#pragma once
// Finding a red eye: pixels whose red stands well above their green and blue, and the patch
// of them a point lies in or next to. The red-eye filter corrects such patches; the photo
// workspace's red-eye tool takes a patch's bounds as the rectangle to correct.
#include "platform/kernel/BaseBitmap.h"

#include <functional>

namespace OndixRaster {

// The redness threshold of a tolerance (0-100): the more tolerance, the less red it takes.
inline float RedEyeThreshold(int tolerance) { return 0.5f * (1 - tolerance / 100.0f); }
// How red a pixel (red, green, blue from 0 to 1) is beyond the threshold, from 0 (not red eye)
// to 1.
float RedEyeWeight(const float* rgb, float threshold);

// Calls mark once for each pixel of the red patch connected to the point, or to the red pixel
// nearest it within a quarter of the reach, staying inside the window.
void FloodRedPatch(const CRect& window, CPoint point, int reach, const std::function<bool(CPoint)>& red,
                   const std::function<void(CPoint)>& mark);

// The bounds of the red patch around the point (within reach pixels) of a blue-green-red
// bitmap of 8 or 16 bits a sample; an empty rectangle at the point when there is none.
CRect FindRedEye(const Kernel::CBaseBitmap& bitmap, CPoint point, int reach, int tolerance);

} // namespace OndixRaster
