#pragma once
// The selection commands' resource module: their names in the History and Macros tabs and
// the captions of their dialogs and progress, in the program's numbering.
#include "platform/common/ResString.h"

#include <string>

namespace SelectionCommandStrings {
enum : UINT {
    IDS_NEW_SELECTION = 310,
    IDS_MODIFY_SELECTION = 311,
    IDS_INVERT_SELECTION_PROGRESS = 313,
    IDS_CONTRACT_SELECTION = 314,
    IDS_EXPAND_SELECTION = 315,
    IDS_SIMILAR_SELECTION_PROGRESS = 317,
    IDS_SELECT_ALL = 318,
    IDS_SELECTION_BORDER = 725,
    IDS_SMOOTH_SELECTION = 726,
    IDS_THRESHOLD_SELECTION = 727,
    IDS_COLOUR_RANGE = 909,
    IDS_POLYGON_SELECTION = 1007,
    IDS_DESELECT_SELECTION = 1009,
    IDS_FEATHER_SELECTION = 1011,
    IDS_GROW_SELECTION = 1012,
    IDS_SELECT_SIMILAR = 1013,
    IDS_SAVE_SELECTION = 1065,
    IDS_LOAD_SELECTION = 1066,
    IDS_RECTANGULAR_SELECTION = 1072,
    IDS_DELETE_ALPHA_CHANNEL = 1118,
    IDS_RESELECT = 1130,
    IDS_CREATE_SELECTION = 1328,
    IDS_INVERT_SELECTION = 2015,
    IDS_CONTRACT_TITLE = 15647,
    IDS_EXPAND_TITLE = 15654,
    IDS_FEATHER_TITLE = 15655,
    IDS_BORDER_TITLE = 15656,
    IDS_SMOOTH_TITLE = 15657,
    IDS_THRESHOLD_TITLE = 15658,
    IDS_THRESHOLD_LABEL = 16314,
    IDS_EXTRACT_MATTE = 5129,
};

const OCResourceModule* Module();
// The text of an id of this module.
std::string Text(UINT id);
} // namespace SelectionCommandStrings
