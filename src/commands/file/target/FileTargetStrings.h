#pragma once
// The file command target's resource module.
#include "platform/common/ResString.h"

namespace FileTargetStrings {
const OCResourceModule* Module();
} // namespace FileTargetStrings
