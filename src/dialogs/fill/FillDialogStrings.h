#pragma once
// The Fill dialog's resource module.
#include "platform/common/ResString.h"

namespace FillDialogStrings {
constexpr UINT IDS_COLOUR = 561;  // "Colour": the program's text, kept by the studio tabs
constexpr UINT IDS_PATTERN = 860; // "Pattern"
constexpr UINT IDS_SECTION = 16580;

const OCResourceModule* Module();
} // namespace FillDialogStrings
