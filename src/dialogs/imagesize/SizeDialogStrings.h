#pragma once
// The Image Size and Canvas Size dialogs' resource module.
#include "platform/common/ResString.h"

namespace SizeDialogStrings {
constexpr UINT IDS_NEAREST = 64570;
constexpr UINT IDS_BILINEAR = 64571;
constexpr UINT IDS_BICUBIC = 64572;
constexpr UINT IDS_LANCZOS = 64573;
constexpr UINT IDS_PIXELS_PER_INCH = 64574;
constexpr UINT IDS_PIXELS_PER_CM = 64575;

const OCResourceModule* Module();
} // namespace SizeDialogStrings
