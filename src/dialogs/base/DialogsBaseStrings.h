#pragma once
// The dialog bases' resource module: the registry value name of a remembered position.
#include "platform/common/ResString.h"

constexpr UINT IDS_WINDOW_POSITION = 16520;

namespace DialogsBaseStrings {
const OCResourceModule* Module();
} // namespace DialogsBaseStrings
