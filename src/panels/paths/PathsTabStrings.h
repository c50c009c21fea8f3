#pragma once
// The Paths tab's resource module: the prompts of the path commands and thumbnail sizes
// (description, then tooltip after a line break), in the program's numbering.
#include "platform/common/ResString.h"

namespace PathsTabStrings {
const OCResourceModule* Module();
} // namespace PathsTabStrings
