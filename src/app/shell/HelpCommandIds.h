#pragma once
// Command ids of the Help menu, whose commands the application handles. A command id is also the string-table id of the
// command's status-bar prompt and, after a line break, its tooltip.
// The menu's commands that the window framework defines (ID_HELP_INDEX, ID_APP_ABOUT) keep the
// framework's ids, from platform/ui/core/AfxCommandIds.h.
#include "platform/win/WinTypes.h"

constexpr UINT ID_HELP_TUTORIALS = 12061;
constexpr UINT ID_HELP_CHECKFORUPDATES = 12384;
