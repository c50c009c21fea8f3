#pragma once
// The pattern gallery's resource module.
#include "platform/common/ResString.h"

namespace PatternStrings {
const OCResourceModule* Module();
} // namespace PatternStrings
