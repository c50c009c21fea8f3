#pragma once
// Commands of the Paths tab's context menu ("Path Manager"); the path command target handles them.
#include "platform/win/WinTypes.h"

constexpr UINT ID_PATH_NEW = 12080;
constexpr UINT ID_PATH_DUPLICATE = 12118;
constexpr UINT ID_PATH_DELETE = 12084;
constexpr UINT ID_PATH_RENAME = 12124;
constexpr UINT ID_SELECTION_TO_PATH = 12082;
constexpr UINT ID_PATH_TO_SELECTION = 12083;
constexpr UINT ID_PATH_STROKE = 12119;
constexpr UINT ID_PATH_FILL = 12120;
constexpr UINT ID_PATHS_SMALL_THUMBNAILS = 12537;
constexpr UINT ID_PATHS_LARGE_THUMBNAILS = 12538;
