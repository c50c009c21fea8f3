#pragma once
// The Colour tab's texts: mode names, row labels and the slider hint. The channel names it
// shares with other libraries come from the program's table.
#include "platform/common/ResString.h"

namespace ColourTabStrings {
constexpr UINT IDS_DRAG_TO_SET = 139;
const OCResourceModule* Module();
} // namespace ColourTabStrings
