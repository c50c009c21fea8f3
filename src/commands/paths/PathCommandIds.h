/*
 * Ids through which CPathCt's message map ties each path menu item to its handler and its update
 * handler.
 */
#pragma once
// The Paths tab's commands.
#include "platform/win/WinTypes.h"

constexpr UINT ID_PATH_NEW = 12080;
constexpr UINT ID_PATH_FROM_SELECTION = 12082;
constexpr UINT ID_PATH_TO_SELECTION = 12083;
constexpr UINT ID_PATH_DELETE = 12084;
constexpr UINT ID_PATH_DUPLICATE = 12118;
constexpr UINT ID_PATH_STROKE = 12119;
constexpr UINT ID_PATH_FILL = 12120;
constexpr UINT ID_PATH_RENAME = 12124;
