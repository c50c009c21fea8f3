#pragma once
// The scroll keys of the main accelerator table (Page Up and Page Down with Ctrl and Shift),
// which no shortcut row carries: a scroll view turns each into a scroll request.
#include "platform/win/WinTypes.h"

constexpr UINT ID_KEY_PAGE_UP = 12922;
constexpr UINT ID_KEY_PAGE_DOWN = 12924;
constexpr UINT ID_KEY_CTRL_PAGE_DOWN = 12925;
constexpr UINT ID_KEY_CTRL_PAGE_UP = 12926;
constexpr UINT ID_KEY_SHIFT_PAGE_UP = 12927;
constexpr UINT ID_KEY_SHIFT_PAGE_DOWN = 12928;
constexpr UINT ID_KEY_CTRL_SHIFT_PAGE_DOWN = 12929;
constexpr UINT ID_KEY_CTRL_SHIFT_PAGE_UP = 12930;
