#pragma once
// String-table ids of the vector tools and their commands.
#include "platform/common/ResString.h"

namespace VectorToolStrings {
constexpr UINT NewPath = 780; // "New Path"

const OCResourceModule* Module();
} // namespace VectorToolStrings
