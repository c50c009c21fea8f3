#pragma once
// Texts of the Adjustments tab's parameter pages.
#include "platform/common/ResString.h"

#include <string>

namespace PageStrings {
// "Custom": the program's table holds it (another library's module brings it).
constexpr UINT IDS_CUSTOM = 1187;
constexpr UINT IDS_SECTION_BLEND_OPTIONS = 16577;
constexpr UINT IDS_PRESET_NAME = 16598;
constexpr UINT IDS_CONSTANT = 61232;
constexpr UINT IDS_DEFAULT = 61248;

const OCResourceModule* Module();
std::string Text(UINT id);
} // namespace PageStrings
