#pragma once
// The merged radiance planes as an 8-bit picture for display, through the sRGB transfer curve.
#include "platform/kernel/BaseBitmap.h"

#include <vector>

// Writes blue, green, red and 255 into each pixel of the 32-bit preview from the three linear
// float planes (blue, green, red), over the smaller width and height of the first plane and
// the preview: values below 0 count as 0, then e = 1.055 v^(1/2.4) - 0.055 above 0.0031308 and
// 12.92 v up to it, each byte e x 255 rounded half away from zero and kept within 0 to 255.
void ConvertLinearPlanesToPreview(const std::vector<Kernel::CPtr<Kernel::CBaseBitmap>>& planes,
                                  Kernel::CBaseBitmap& preview);
