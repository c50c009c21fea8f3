#pragma once
// What the HDR file readers and writers share: an image travels as three float planes (one
// 32-bit float per pixel), handed over red, green, blue; and the step of a subsampled read.
#include "platform/kernel/BaseBitmap.h"

namespace HdrFiles {

using Plane = Kernel::CPtr<Kernel::CBaseBitmap>;

// Whether the three planes are float planes of one size.
bool ArePlanesAlike(const Kernel::CBaseBitmap& red, const Kernel::CBaseBitmap& green, const Kernel::CBaseBitmap& blue);

// The pixel step of a read: 1 for a largest width of -1 (the full picture); otherwise the
// target width is the largest width when the rows are longer than there are rows, else
// scaled by length / count (rounded, at least 1), and the step is length / target when that
// exceeds 1.
int SubsampleStep(int length, int count, int largestWidth);

} // namespace HdrFiles
