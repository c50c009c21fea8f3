#pragma once
// Command ids of the View menu. A command id is also the string-table id of the
// command's status-bar prompt and, after a line break, its tooltip.
#include "platform/win/WinTypes.h"

constexpr UINT ID_VIEW_NORMAL = 11816;
constexpr UINT ID_ZOOM_TO_FIT = 12126;
constexpr UINT ID_ZOOM_TO_PRINT_SIZE = 12679;
constexpr UINT ID_ZOOM_IN = 11842;
constexpr UINT ID_ZOOM_OUT = 11843;
constexpr UINT ID_FULL_SCREEN = 12673;
constexpr UINT ID_VIEW_RULERS = 11785;
constexpr UINT ID_VIEW_GRID = 11818;
constexpr UINT ID_VIEW_PIXELGRID = 12705;
constexpr UINT ID_VIEW_GUIDES = 12077;
constexpr UINT ID_SNAPPING = 12223;
constexpr UINT ID_SNAPTOGRID = 12078;
constexpr UINT ID_SNAPTOGUIDES = 12079;
constexpr UINT ID_SNAP_TO_DOCUMENT = 12133;
// A studio tab header's commands, on the current studio tab.
constexpr UINT ID_PANE_COLLAPSE = 12409;
constexpr UINT ID_PANE_EXPAND = 12410;
constexpr UINT ID_PANE_HELP = 12411;
constexpr UINT ID_PANE_CLOSE = 12412;
// The measurement units of rulers and readouts (View > Units, the rulers' context menu).
constexpr UINT ID_UNITS_PIXELS = 12385;
constexpr UINT ID_UNITS_INCHES = 12386;
constexpr UINT ID_UNITS_CENTIMETRES = 12387;
constexpr UINT ID_UNITS_POINTS = 12388;
constexpr UINT ID_UNITS_PERCENT = 12389;
