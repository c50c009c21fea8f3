#pragma once
// The shared controls' resource module: the prompts of numeric edits that refuse a value.
#include "platform/common/ResString.h"

constexpr UINT IDS_ENTER_NUMBER_BETWEEN = 488;
constexpr UINT AFX_IDP_PARSE_REAL = 0xF113;

namespace ControlsStrings {
const OCResourceModule* Module();
} // namespace ControlsStrings
