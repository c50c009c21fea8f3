#pragma once
// The layer commands' resource module: their names in the History and Macros tabs, the
// question and the toggled menu texts of the Layers menu, in the program's numbering.
#include "platform/common/ResString.h"

#include <string>

namespace LayerCommandStrings {
enum : UINT {
    IDS_LAYER_EFFECT = 161,
    IDS_SHOW_LAYERS = 432,
    IDS_HIDE_LAYERS = 431,
    IDS_DUPLICATE_LAYER = 337,
    IDS_ENABLE_MASK_MENU = 747,
    IDS_DISABLE_MASK_MENU = 748,
    IDS_ADD_DEPTH_MAP = 786,
    IDS_HIDE_EFFECTS = 998,
    IDS_SHOW_EFFECTS = 999,
    IDS_NEW_ADJUSTMENT_LAYER = 1015,
    IDS_LAYER_FROM_SELECTION_CUT = 1016,
    IDS_LAYER_FROM_SELECTION_COPY = 1018,
    IDS_SELECT_CHANNEL = 1036,
    IDS_SELECT_LAYER = 1032,
    IDS_SELECT_LAYER_ABOVE = 1235,
    IDS_SELECT_LAYER_BELOW = 1236,
    IDS_SELECT_PATH = 1105,
    IDS_DESELECT_PATH = 19341,
    IDS_DELETE_GROUP_CONTENTS = 1062,
    IDS_ENABLE_HEIGHT_MAP = 1120,
    IDS_DISABLE_HEIGHT_MAP = 1121,
    IDS_LINK_MASK_MENU = 1336,
    IDS_UNLINK_MASK_MENU = 1339,
    IDS_NEW_LAYER_GROUP = 1652,
    IDS_ENABLE_MASK = 16437,
    IDS_DISABLE_MASK = 16438,
    IDS_DELETE_LAYER = 26801,
    IDS_DELETE_HIDDEN_LAYERS = 26802,
    IDS_DELETE_LINKED_LAYERS = 26803,
    IDS_ADD_LAYER_MASK = 26804,
    IDS_DELETE_LAYER_MASK = 26805,
    IDS_DELETE_DEPTH_MAP = 26806,
    IDS_LAYER_TO_BACKGROUND = 26807,
    IDS_LAYER_ORDER = 61242,
};

const OCResourceModule* Module();
// The text of an id of this module.
std::string Text(UINT id);
} // namespace LayerCommandStrings
