#pragma once
// Command ids of the Help menu, whose commands the application handles. A command id is also the string-table id of the
// command's status-bar prompt and, after a line break, its tooltip.
// The menu's commands that the window framework defines (ID_HELP_INDEX, ID_APP_ABOUT) keep the
// framework's ids, from platform/ui/core/AfxCommandIds.h.
#include "platform/win/WinTypes.h"

constexpr UINT ID_HELP_TUTORIALS = 12061;
constexpr UINT ID_HELP_CHECKFORUPDATES = 12384;
constexpr UINT ID_HELP_FINDER = 57667;
constexpr UINT ID_DEFAULT_HELP = 57670;
// Context help: the next click on a bar or tab opens its help page.
constexpr UINT ID_CONTEXT_HELP_MODE = 11933;
