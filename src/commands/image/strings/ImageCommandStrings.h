#pragma once
// The texts of the Image menu's commands, in the program's numbering.
#include "platform/common/ResString.h"

#include <string>

namespace ImageCommandStrings {
enum : UINT {
    IDS_ROTATE = 193,
    IDS_IMAGE_SIZE = 250,
    IDS_FLIP_HORIZONTALLY = 348,
    IDS_FLIP_VERTICALLY = 349,
};

const OCResourceModule* Module();
std::string Text(UINT id);
} // namespace ImageCommandStrings
