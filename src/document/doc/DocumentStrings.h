#pragma once
// String-table ids of the document's texts.
#include "platform/win/WinTypes.h"

namespace DocumentStrings {
constexpr UINT kUpdateSourcePrompt = 1990;
} // namespace DocumentStrings
