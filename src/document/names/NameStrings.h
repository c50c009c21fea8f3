#pragma once
// The name generators' resource module: default item names and the copy suffix.
#include "platform/common/ResString.h"

namespace NameStrings {
const OCResourceModule* Module();
} // namespace NameStrings
