#pragma once
// The gallery tabs' resource module: the texts of their buttons and category combo boxes.
#include "platform/common/ResString.h"

namespace GalleryTabStrings {
// The Instant Effects tab's export of a category.
inline constexpr UINT IDS_XML_FILTER = 16600;
inline constexpr UINT IDS_EXPORT_SKIPS = 16601;
inline constexpr UINT IDS_EXPORT_CONTINUE = 16602;
inline constexpr UINT IDS_EXPORT_FAILED = 16603;

const OCResourceModule* Module();
} // namespace GalleryTabStrings
