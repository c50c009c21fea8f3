#pragma once
// The utilities' resource module: the texts of assertions and array misuse.
#include "platform/common/ResString.h"

namespace UtilStrings {
const OCResourceModule* Module();
} // namespace UtilStrings
