#pragma once
// The import and export filters' resource module (ids in ImportExportIds.h).
#include "platform/common/ResString.h"

namespace ImportExportStrings {
const OCResourceModule* Module();
} // namespace ImportExportStrings
