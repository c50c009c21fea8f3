#pragma once
// The notification a swatch control (colour well, pattern swatch) sends its parent when its
// value changes: WM_COMMAND with the control's id and this code in the high word of wParam.
#include "platform/win/WinTypes.h"

constexpr WORD kSwatchChanged = 0x300;
