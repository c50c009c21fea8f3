#pragma once
// The Macros tab's resource module: its commands' status texts and tool tips ("status\ntip")
// and its question.
#include "platform/common/ResString.h"

#include <string>

namespace MacrosTabStrings {
constexpr UINT IDS_CONFIRM_DELETE_MACRO = 61390;
// The tool tips of a step's check boxes.
constexpr UINT IDS_ENABLE_COMMAND = 1233;
constexpr UINT IDS_ENABLE_DIALOG = 1234;

const OCResourceModule* Module();
std::string Text(UINT id);
} // namespace MacrosTabStrings
