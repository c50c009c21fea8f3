#pragma once
// The fill commands' resource module, in the program's numbering.
#include "platform/common/ResString.h"

#include <string>

namespace LayerFillStrings {
enum : UINT {
    IDS_EDIT_FILL = 832,
};
const OCResourceModule* Module();
std::string Text(UINT id);
} // namespace LayerFillStrings
