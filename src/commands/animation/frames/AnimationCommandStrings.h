#pragma once
// The animation commands' resource module: their names in the History and Macros tabs and
// the message of the animation effects command, in the program's numbering.
#include "platform/common/ResString.h"

#include <string>

namespace AnimationCommandStrings {
enum : UINT {
    IDS_SELECT_FRAME = 1083,
    IDS_SET_FRAME_DELAY = 1084,
    IDS_DUPLICATE_FRAME = 1086,
    IDS_REVERSE_FRAMES = 1087,
    IDS_SELECT_ALL_FRAMES = 1089,
    IDS_SELECT_FIRST_FRAME = 1090,
    IDS_SELECT_LAST_FRAME = 1091,
    IDS_SELECT_NEXT_FRAME = 1092,
    IDS_SELECT_PREVIOUS_FRAME = 1094,
    IDS_STOP_ANIMATION = 1102,
    IDS_PLAY_ANIMATION = 1104,
    IDS_TWEEN = 1141,
    IDS_FLATTEN_FRAMES = 1372,
    IDS_CONVERT_TO_ANIMATION = 1651,
    IDS_SET_LOOP_COUNT = 2013,
    IDS_DELETE_FRAMES = 16227,
    IDS_OF = 16262,
    IDS_MOVE_FRAME = 16269,
    IDS_EFFECT_LAYER_HIDDEN = 16270,
    IDS_ANIMATION_EFFECT = 16271,
    IDS_UNIFY_LAYER = 16288,
};

const OCResourceModule* Module();
std::string Text(UINT id);
} // namespace AnimationCommandStrings
