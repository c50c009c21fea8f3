#pragma once
// The picture a favourite keeps of the image it was kept from.
#include "platform/kernel/RefCount.h"
#include "src/util/bitmap/LockedBitmap.h"

namespace OndixCorvane {

class Profile;

// The picture fitted into 64 x 64 pixels, its aspect kept; a CMYK picture is shown in RGB.
// With a profile (may be null) the thumbnail is rendered through its switched-on panels as the
// stack renders them, scaled to the thumbnail: masks and sizes in pixels shrink with the
// picture. Null when the picture cannot be resized.
Kernel::CPtr<LockedBitmap> MakeProfileThumbnail(const LockedBitmap& picture, const Profile* profile);

} // namespace OndixCorvane
