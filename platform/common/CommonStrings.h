#pragma once
// The common services' resource module: the texts of compression-archive errors.
#include "platform/common/ResString.h"

namespace CommonStrings {
const OCResourceModule* Module();
} // namespace CommonStrings
