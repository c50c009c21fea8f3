#pragma once
// String-table ids and texts of the text tool, its context bar and its commands.
#include "platform/common/ResString.h"

#include <string>

namespace TextToolStrings {
constexpr UINT SetTextLayerProperties = 1063; // "Set Text Layer Properties"
constexpr UINT EditTextLayer = 492;           // "Edit Text Layer"
// The edge qualities 0 to 3 of the anti-alias list.
constexpr UINT QualityNone = 2653;
constexpr UINT QualitySuperSample = 2656;

const OCResourceModule* Module();
std::string Text(UINT id);
} // namespace TextToolStrings
