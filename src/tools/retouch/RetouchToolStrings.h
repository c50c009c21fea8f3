#pragma once
// String-table ids of the retouching tools.
#include "platform/common/ResString.h"

namespace RetouchToolStrings {
constexpr UINT BlemishUndo = 16395; // "Blemish Removal"
constexpr UINT PatchUndo = 16390;   // "Patch"
constexpr UINT BlemishProgress = 16430; // "Removing blemish"

const OCResourceModule* Module();
std::string Text(UINT id);
} // namespace RetouchToolStrings
