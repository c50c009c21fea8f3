#pragma once
// The Colour Management dialog's resource module: the default profile entry, the internal
// printer entry and the hints.
#include "platform/common/ResString.h"

namespace ColourManagementStrings {
const OCResourceModule* Module();
} // namespace ColourManagementStrings
