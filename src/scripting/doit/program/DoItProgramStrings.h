#pragma once
// The texts of "Do It For Me" scripts, in the program's numbering.
#include "platform/common/ResString.h"

#include <string>

namespace DoItProgramStrings {
enum : UINT {
    IDS_DOIT_NO_DOCUMENT = 182,
    IDS_DOIT_CANNOT_COMPLETE = 340,
};

const OCResourceModule* Module();
std::string Text(UINT id);
} // namespace DoItProgramStrings
