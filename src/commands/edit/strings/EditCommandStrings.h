/*
 * Gives the edit commands' texts their ids and declares the lookup from an id to its text.
 */
#pragma once
// The edit commands' resource module, in the program's numbering.
#include "platform/common/ResString.h"

#include <string>

namespace EditCommandStrings {
// The values are the lookup keys, so each must stay unique, and a new id also needs its text in
// Module()'s table. The list is not in numeric order: 1109 follows 1427.
enum : UINT {
    IDS_EXTRACTION = 156,
    IDS_UNDO = 232,
    IDS_REDO = 233,
    IDS_REDO_SHORTCUT = 234,
    IDS_UNDO_SHORTCUT = 235,
    IDS_FILL = 237,
    IDS_LINE = 288,
    IDS_GRADIENT_FILL = 497,
    IDS_FLOOD_ERASER = 518,
    IDS_BRUSH_TOO_LARGE = 566,
    IDS_COPY = 1014,
    IDS_DELETE = 1023,
    IDS_CREATE_PATTERN = 1031,
    IDS_PASTE = 1033,
    IDS_SET_FOREGROUND_COLOUR = 1050,
    IDS_SET_BACKGROUND_COLOUR = 1051,
    IDS_DEFINE_BRUSH = 1064,
    IDS_FLOOD_FILL = 1082,
    IDS_LOAD_PICTURE_TUBE = 1107,
    IDS_CREATE_PICTURE_BRUSH = 1108,
    IDS_INVALID_FILE_FORMAT = 1426,
    IDS_OLD_PICTURE_TUBE = 1427,
    IDS_DRAW_SHAPE = 1109,
    IDS_SWAP_COLOUR_SWATCHES = 1111,
    IDS_RESET_COLOUR_SWATCHES = 1113,
    IDS_STOP = 1231,
};

const OCResourceModule* Module();
std::string Text(UINT id);
} // namespace EditCommandStrings
