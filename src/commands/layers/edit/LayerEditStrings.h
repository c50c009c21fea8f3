#pragma once
// The texts of the merge, new-layer, align, move, filter-group, vector-mask and effects
// commands: their names in the History and Macros tabs, in the program's numbering.
#include "platform/common/ResString.h"

#include <string>

namespace LayerEditStrings {
enum : UINT {
    IDS_MERGE_VISIBLE = 242,
    IDS_MERGE_ALL = 243,
    IDS_MOVE = 268,
    IDS_MERGE_DOWN = 333,
    IDS_DUPLICATE = 448,
    IDS_MERGE_MASK = 496,
    IDS_RASTERIZE_LAYER = 541,
    IDS_MERGE_LINKED = 943,
    IDS_MOVE_CURRENT_LAYER = 1144,
    IDS_MERGE_SELECTED = 1381,
    IDS_PROMOTE_TO_LAYER = 11995,
    IDS_MOVE_FILTER_LAYER_FILTER = 16343,
    IDS_MERGE_CLIPPING_GROUP = 61241,
    IDS_ADD_FILTER_GROUP = 26931,
    IDS_ADD_FILTER_MASK = 26932,
    IDS_DELETE_FILTER_MASK = 26933,
    IDS_DELETE_FILTER = 26934,
    IDS_DELETE_QUENVEL = 26935,
    IDS_ALIGN = 26936,
    IDS_DISTRIBUTE_LINKED_LAYERS = 26937,
    IDS_CLEAR_LAYER_EFFECTS = 26938,
    IDS_DESELECT_LAYERS = 26939,
    IDS_CREATE_VECTOR_MASK_FROM_PATH = 26940,
    IDS_LINK_MASK = 26941,
    IDS_UNLINK_MASK = 26942,
};

const OCResourceModule* Module();
// The text of an id of this module.
std::string Text(UINT id);
} // namespace LayerEditStrings
