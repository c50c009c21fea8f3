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
    IDS_CROP = 249,
    IDS_CANVAS_SIZE = 251,
    IDS_CROPPING_IMAGE = 575,
    IDS_CROP_TO_SELECTION = 2011,
    IDS_REVEAL_ALL = 16605,
    IDS_SET_COLOUR_MODE = 16459,
    IDS_DUPLICATE_IMAGE = 1142,
    IDS_STRAIGHTEN = 16353,
    IDS_CALCULATIONS = 926,
};

const OCResourceModule* Module();
std::string Text(UINT id);
} // namespace ImageCommandStrings
