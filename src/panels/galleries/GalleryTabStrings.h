#pragma once
// The gallery tabs' resource module: the texts of their buttons and category combo boxes.
#include "platform/common/ResString.h"

namespace GalleryTabStrings {
const OCResourceModule* Module();
} // namespace GalleryTabStrings
