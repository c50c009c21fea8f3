#pragma once
// The command ids of the Animation tab: its buttons, its number boxes and the entries of its
// context menus. Convert to Animation is the File menu's (src/commands/file/FileCommandIds.h).
#include "platform/win/WinTypes.h"

// The Animation tab's pane id, by which it is shown.
constexpr int kAnimationPaneId = 116;

constexpr UINT ID_FRAME_DELETE = 12216;
constexpr UINT ID_FRAME_NEW = 12217;
constexpr UINT ID_FRAME_NEXT = 12218;
constexpr UINT ID_FRAME_PREVIOUS = 12219;
constexpr UINT ID_FRAME_FIRST = 12220;
constexpr UINT ID_FRAME_LAST = 12221;
constexpr UINT ID_FRAME_REVERSE = 12235;
constexpr UINT ID_FRAME_ADD_LAYER_TO_NEW = 12309;
constexpr UINT ID_FRAME_TWEEN = 12310;
constexpr UINT ID_FRAME_PLAY = 12394;
constexpr UINT ID_FRAME_STOP = 12395;
constexpr UINT ID_FRAME_FLATTEN = 12456;
constexpr UINT ID_FRAME_UNIFY_LAYER = 12458;
constexpr UINT ID_FRAME_COLLAPSE = 12583;
constexpr UINT ID_FRAME_SELECT_ALL = 11919;
constexpr UINT ID_FRAME_EFFECTS = 1182;
constexpr UINT ID_FRAME_FIXED_LOOP = 1177;
constexpr UINT ID_FRAME_ENDLESS_LOOP = 537;
// The number boxes: the loop count and the current frame's delay.
constexpr UINT IDC_FRAME_LOOP_COUNT = 1088;
constexpr UINT IDC_FRAME_DELAY = 1337;
