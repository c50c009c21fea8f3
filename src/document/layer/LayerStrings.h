#pragma once
// The layer library's resource module: the default name of a filter group.
#include "platform/common/ResString.h"

namespace LayerStrings {
inline constexpr UINT kFilterGroupName = 16604;
const OCResourceModule* Module();
} // namespace LayerStrings
