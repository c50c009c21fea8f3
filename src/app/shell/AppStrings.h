#pragma once
// The application shell's resource module: the frame's texts and every shortcut command's prompt.
#include "platform/common/ResString.h"

namespace AppStrings {
const OCResourceModule* Module();
} // namespace AppStrings
