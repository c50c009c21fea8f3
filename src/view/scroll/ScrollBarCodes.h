#pragma once
// The scroll messages a scroll view takes and their request codes, with the framework's
// numbers: WM_HSCROLL and WM_VSCROLL carry a code in the low word of wParam and, for the
// thumb codes, the thumb position in the high word.
#include "platform/win/WinTypes.h"

constexpr UINT WM_HSCROLL = 0x0114;
constexpr UINT WM_VSCROLL = 0x0115;

constexpr int SB_LINEUP = 0;
constexpr int SB_LINELEFT = 0;
constexpr int SB_LINEDOWN = 1;
constexpr int SB_LINERIGHT = 1;
constexpr int SB_PAGEUP = 2;
constexpr int SB_PAGELEFT = 2;
constexpr int SB_PAGEDOWN = 3;
constexpr int SB_PAGERIGHT = 3;
constexpr int SB_THUMBPOSITION = 4;
constexpr int SB_THUMBTRACK = 5;
constexpr int SB_TOP = 6;
constexpr int SB_LEFT = 6;
constexpr int SB_BOTTOM = 7;
constexpr int SB_RIGHT = 7;
constexpr int SB_ENDSCROLL = 8;

// The code byte that leaves an axis alone in a combined scroll request.
constexpr UINT kNoScroll = 0xFF;
