#pragma once
// The tone mapper's output as a picture: red, green and blue display values 0 to 1 become a
// blue-first bitmap with opaque alpha, 8 or 16 bits per channel, then temperature and saturation
// go through the white-balance filter (without its grey-world step).
#include "platform/kernel/BaseBitmap.h"

#include <array>
#include <vector>

class LockedBitmap;

namespace HdrRender {

using Planes = std::vector<Kernel::CPtr<Kernel::CBaseBitmap>>;

// None unless there are three planes of one size.
Kernel::CPtr<LockedBitmap> RenderOutput(const Planes& redGreenBlue, bool sixteenBits, int temperature, int saturation);

// 256 bins of the luminance (0.299 R + 0.587 G + 0.114 B) of the pixels whose alpha is not 0,
// of an 8-bit picture.
std::array<int, 256> LuminanceHistogram(const LockedBitmap& picture);

} // namespace HdrRender
