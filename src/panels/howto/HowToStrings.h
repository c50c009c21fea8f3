#pragma once
// The How To tab's texts, in the program's numbering.
#include "platform/common/ResString.h"

#include <string>

namespace HowToStrings {
enum : UINT {
    IDS_GUIDE_BACK = 183,
    IDS_GUIDE_HOME = 227,
};

const OCResourceModule* Module();
std::string Text(UINT id);
} // namespace HowToStrings
