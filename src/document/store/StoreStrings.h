#pragma once
// The document store's resource module: the texts of saving and loading compression archives.
#include "platform/common/ResString.h"

namespace StoreStrings {
const OCResourceModule* Module();
} // namespace StoreStrings
