#pragma once
// The document life cycle's resource module: the texts of opening, saving and saving documents as
// (ids in DocumentFile.h).
#include "platform/common/ResString.h"

namespace DocumentFileStrings {
const OCResourceModule* Module();
} // namespace DocumentFileStrings
