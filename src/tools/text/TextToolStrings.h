#pragma once
// String-table ids of the text tool and its commands.
#include "platform/common/ResString.h"

namespace TextToolStrings {
constexpr UINT SetTextLayerProperties = 1063; // "Set Text Layer Properties"

const OCResourceModule* Module();
} // namespace TextToolStrings
