#pragma once
// The EXIF Info dialog's resource module.
#include "platform/common/ResString.h"

namespace ExifStrings {
constexpr UINT IDS_CAPTION = 64660;
constexpr UINT IDS_EXIF_TAB = 64661;
constexpr UINT IDS_IPTC_TAB = 64662;
constexpr UINT IDS_NAME_COLUMN = 64663;
constexpr UINT IDS_VALUE_COLUMN = 64664;

const OCResourceModule* Module();
inline std::string Text(UINT id) { return OCResString(id, Module()).str(); }
} // namespace ExifStrings
