#pragma once
// Texts of the Character tab: the tooltips of its five edits.
#include "platform/common/ResString.h"

#include <string>

namespace CharacterTabStrings {
// Point size, leading, spacing, width and advance.
constexpr UINT Tooltips[5] = {16380, 16379, 16378, 16377, 16376};

const OCResourceModule* Module();
std::string Text(UINT id);
} // namespace CharacterTabStrings
