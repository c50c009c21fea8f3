#pragma once
// String-table ids of the tool base.
#include "platform/common/ResString.h"

namespace ToolBaseStrings {
constexpr UINT MoveSelection = 323;

// The module that holds these texts.
const OCResourceModule* Module();
} // namespace ToolBaseStrings
