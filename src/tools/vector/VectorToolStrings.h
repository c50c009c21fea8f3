#pragma once
// String-table ids of the vector tools and their commands.
#include "platform/common/ResString.h"

namespace VectorToolStrings {
constexpr UINT NewPath = 780; // "New Path"
// Registry value names of the shape tools' settings.
constexpr UINT DrawModeValue = 1110;
constexpr UINT BlendModeValue = 305;
constexpr UINT OpacityValue = 304;
constexpr UINT WeightValue = 302;
constexpr UINT SmoothnessValue = 778;

const OCResourceModule* Module();
} // namespace VectorToolStrings
