#pragma once
// The stored-selection dialogs' resource module.
#include "platform/common/ResString.h"

namespace StoredSelectionStrings {
constexpr UINT IDS_NEW = 64610;

const OCResourceModule* Module();
} // namespace StoredSelectionStrings
