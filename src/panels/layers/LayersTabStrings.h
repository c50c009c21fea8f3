#pragma once
// The Layers tab's resource module: the tree's tool tips and refusals, the status hints and
// the tab's own control prompts, in the program's numbering.
#include "platform/common/ResString.h"

#include <string>

namespace LayersTabStrings {
enum : UINT {
    IDS_TIP_HIDE_SHOW_LAYER = 19301,
    IDS_TIP_LINKED_LAYER = 19302,
    IDS_TIP_LAYER_THUMBNAIL = 19303,
    IDS_TIP_MASK_THUMBNAIL = 19304,
    IDS_TIP_PATH_THUMBNAIL = 19305,
    IDS_TIP_DEPTH_MAP_THUMBNAIL = 19306,
    IDS_CANNOT_MOVE_BACKGROUND = 19307,
    IDS_CANNOT_MOVE_BELOW_BACKGROUND = 19308,
    IDS_HINT_EYE = 19309,
    IDS_HINT_NAME = 19310,
    IDS_OPACITY_LABEL = 19311,
    IDS_LOCK_LABEL = 19312,
    IDS_LAYERS_TITLE = 19313,
};

const OCResourceModule* Module();
std::string Text(UINT id);
} // namespace LayersTabStrings
