#pragma once
// Command ids of the Select menu. A command id is also the string-table id of the
// command's status-bar prompt and, after a line break, its tooltip.
#include "platform/win/WinTypes.h"

constexpr UINT ID_SELECT_SELECTALL = 11779;
constexpr UINT ID_SELECT_DESELECT = 11780;
constexpr UINT ID_RESELECT_SELECTION = 12293;
constexpr UINT ID_SELECT_INVERT = 11781;
constexpr UINT ID_SELECTION_FEATHER = 11817;
constexpr UINT ID_SELECT_GROW = 11931;
constexpr UINT ID_SELECT_SIMILAR = 11879;
constexpr UINT ID_SELECTION_CONTRACT = 11783;
constexpr UINT ID_SELECTION_EXPAND = 11784;
constexpr UINT ID_SELECTION_BORDER = 12085;
constexpr UINT ID_SELECTION_THRESHOLD = 12086;
constexpr UINT ID_SELECTION_SMOOTH = 12087;
constexpr UINT ID_CREATE_SELECTION_FROM_MASK = 12069;
constexpr UINT ID_CREATE_SELECTION_FROM_LAYER_ALPHA = 12070;
constexpr UINT ID_SELECT_COLOUR_RANGE = 12100;
constexpr UINT ID_SELECT_LOADSELECTION = 12075;
constexpr UINT ID_SELECT_SAVESELECTION = 12076;
constexpr UINT ID_PAINT_ON_SELECTION = 12073;
constexpr UINT ID_PAINT_TO_SELECT_OPTIONS = 12159;
constexpr UINT ID_SELECT_HIDEMARQUEE = 11878;
