#pragma once
// The tablet library's resource module: the names of the functions given to tablet controls.
#include "platform/common/ResString.h"

namespace TabletStrings {
const OCResourceModule* Module();
} // namespace TabletStrings
