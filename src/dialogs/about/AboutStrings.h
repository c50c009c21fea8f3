#pragma once
// The About box's resource module: its version line.
#include "platform/common/ResString.h"

namespace AboutStrings {
const OCResourceModule* Module();
} // namespace AboutStrings
