#pragma once
// String-table ids of the slice tool and its commands.
#include "platform/common/ResString.h"

namespace SliceToolStrings {
constexpr UINT NewImageSlice = 480;
constexpr UINT EditImageSlice = 481;
constexpr UINT DeleteImageSlice = 482;

const OCResourceModule* Module();
std::string Text(UINT id);
} // namespace SliceToolStrings
