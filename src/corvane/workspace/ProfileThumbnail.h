#pragma once
// The picture a favourite keeps of the image it was kept from.
#include "platform/kernel/RefCount.h"
#include "src/util/bitmap/LockedBitmap.h"

class CFilterParams;

namespace OndixCorvane {

// The picture fitted into 64 x 64 pixels, its aspect kept; a CMYK picture is shown in RGB.
// With parameters (may be null) the thumbnail is filtered by them. Null when the picture
// cannot be resized.
Kernel::CPtr<LockedBitmap> MakeProfileThumbnail(const LockedBitmap& picture, const CFilterParams* params);

} // namespace OndixCorvane
