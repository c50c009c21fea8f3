#pragma once
// String-table ids of the document's texts.
#include "platform/common/ResString.h"

namespace DocumentStrings {
constexpr UINT kUpdateSourcePrompt = 1990;

// The module that holds these texts.
const OCResourceModule* Module();
} // namespace DocumentStrings
