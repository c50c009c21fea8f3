#pragma once
// The part of a picture an image's crop keeps: the picture turned about the crop's centre,
// moved by its translation, then cut to its clip. Pixels the turned picture does not cover are
// transparent.
#include "platform/kernel/RefCount.h"
#include "src/util/bitmap/LockedBitmap.h"

namespace OndixCorvane {

class Crop;

// A new bitmap of the clip's size in the picture's format; null for an empty clip or when
// memory runs out.
Kernel::CPtr<LockedBitmap> CropBitmap(const LockedBitmap& picture, const Crop& crop);
// The same into a bitmap already made at the clip's size in the picture's format, every pixel
// of it written; false when the formats differ.
bool CropInto(const LockedBitmap& picture, const Crop& crop, LockedBitmap& cropped);

} // namespace OndixCorvane
