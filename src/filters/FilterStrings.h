#pragma once
// The filter framework's resource module: the display names of the filter kinds. "Greyscale"
// (444) and "Filter Gallery" (1653) are the program's texts of other libraries.
#include "platform/common/ResString.h"

namespace FilterStrings {
const OCResourceModule* Module();
} // namespace FilterStrings
