#pragma once
// String-table ids of the warp tools and their option bar.
#include "platform/common/ResString.h"

namespace WarpToolStrings {
constexpr UINT WarpUndo = 122;       // "Warp Brush"
constexpr UINT WarpFile = 908;       // "warp brush", the brush file's stem
constexpr UINT RefineTip = 1436;     // "Update Image"
constexpr UINT RefineDescription = 1437;

const OCResourceModule* Module();
std::string Text(UINT id);
} // namespace WarpToolStrings
