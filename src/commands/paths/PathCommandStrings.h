#pragma once
// The path commands' names in the History and Macros tabs, in the program's numbering.
#include "platform/common/ResString.h"

#include <string>

namespace PathCommandStrings {
enum : UINT {
    IDS_SELECTION_TO_PATH = 26951,
    IDS_DELETE_PATH = 26952,
    IDS_DUPLICATE_PATH = 26953,
    IDS_RENAME_PATH = 26954,
    IDS_STROKE_PATH = 26955,
};

const OCResourceModule* Module();
// The text of an id of this module.
std::string Text(UINT id);
} // namespace PathCommandStrings
