#pragma once
// The batch dialog's resource module: its refusals and the labels of its size fields.
#include "platform/common/ResString.h"

namespace BatchDlgStrings {
constexpr UINT IDS_NO_SOURCE = 1417;          // "Unspecified source folder"
constexpr UINT IDS_NUMBER_RANGE = 16419;      // "Please enter a number between %d and %d"
constexpr UINT IDS_NUMBER_PROMPT = 61713;     // the framework's prompt for a number
constexpr UINT IDS_BROWSE_SOURCE = 16480, IDS_BROWSE_DESTINATION = 16481;
constexpr UINT IDS_WIDTH = 16404, IDS_HEIGHT = 16405, IDS_MAX_WIDTH = 16406, IDS_MAX_HEIGHT = 16407;

const OCResourceModule* Module();
std::string Text(UINT id);
} // namespace BatchDlgStrings
