#pragma once
// The Colour tab's texts: mode names, row labels, channel names and the slider hint.
#include "platform/common/ResString.h"

namespace ColourTabStrings {
constexpr UINT IDS_DRAG_TO_SET = 139;
const OCResourceModule* Module();
} // namespace ColourTabStrings
