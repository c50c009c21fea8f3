#pragma once
// The RGB copy a session shows of a CMYK original while force-RGB is on.
#include "platform/kernel/RefCount.h"

class LockedBitmap;
namespace OndixGDI {
class CGDIColourTransform;
}

namespace OndixCorvane {

bool IsCmyk(const LockedBitmap& bitmap);

// A 32-bit blue-green-red-alpha copy of a CMYK picture (either ink order, 8 or 16 bits a
// sample, with or without alpha; opaque without): its inks converted from the transform's
// CMYK space into its RGB space, or by the program's CMYK mapper where there is no transform
// or it cannot convert. Null for a picture that is not CMYK or a copy that cannot be made.
Kernel::CPtr<LockedBitmap> RgbCopyOfCmyk(const LockedBitmap& picture, OndixGDI::CGDIColourTransform* transform);

} // namespace OndixCorvane
