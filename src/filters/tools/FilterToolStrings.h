#pragma once
// Texts of the filter panels' mouse tools: each tool's status prompt and, after a line
// break, its name.
#include "platform/common/ResString.h"

namespace FilterToolStrings {
const OCResourceModule* Module();
// The first line of the tool's command string.
std::string Prompt(int commandId);
} // namespace FilterToolStrings
