#pragma once
// The texts of the commands every command folder shares, in the program's numbering.
#include "platform/common/ResString.h"

#include <string>

namespace CommandBaseStrings {
enum : UINT {
    IDS_PAINT_TO_SELECT = 739,
};

const OCResourceModule* Module();
std::string Text(UINT id);
} // namespace CommandBaseStrings
