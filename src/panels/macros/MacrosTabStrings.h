#pragma once
// The Macros tab's resource module: its commands' status texts and tool tips ("status\ntip")
// and its question.
#include "platform/common/ResString.h"

#include <string>

namespace MacrosTabStrings {
constexpr UINT IDS_CONFIRM_DELETE_MACRO = 61390;

const OCResourceModule* Module();
std::string Text(UINT id);
} // namespace MacrosTabStrings
