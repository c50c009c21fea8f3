#pragma once
// Command ids of the Edit menu. A command id is also the string-table id of the
// command's status-bar prompt and, after a line break, its tooltip.
// The menu's commands that the window framework defines (ID_EDIT_UNDO, ID_EDIT_COPY, ...) keep
// the framework's ids, from platform/ui/core/AfxCommandIds.h.
#include "platform/win/WinTypes.h"

constexpr UINT ID_EDIT_COPY_MERGED = 11911;
constexpr UINT ID_EDIT_PASTE_ASNEWIMAGE = 11909;
constexpr UINT ID_EDIT_PASTE_ASNEWLAYER = 11910;
constexpr UINT ID_EDIT_PASTE_INTOSELECTION = 11912;
constexpr UINT ID_EDIT_FILL = 12128;
constexpr UINT ID_STROKE = 12606;
constexpr UINT ID_CREATE_PATTERN = 12147;
constexpr UINT ID_EDIT_EXTRACT = 12017;
constexpr UINT ID_EDIT_GUIDES = 15637;
