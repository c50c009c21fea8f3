#pragma once
// The pattern gallery's resource module.
#include "platform/common/ResString.h"

namespace PatternStrings {
// The category Create Pattern makes when the user has none.
constexpr UINT IDS_MY_PATTERNS = 27170; // "My Patterns"

const OCResourceModule* Module();
std::string Text(UINT id);
} // namespace PatternStrings
