#pragma once
// Window message numbers, show commands and the message record of the window framework.
// Windows keep these numbers so that code written against them reads the same here.
#include "platform/win/WinTypes.h"

class CWnd;

using UINT_PTR = std::uintptr_t;

constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_NOTIFY = 0x004E;
constexpr UINT WM_SETICON = 0x0080;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_THEMECHANGED = 0x031A;
constexpr UINT WM_USER = 0x0400;
constexpr UINT WM_APP = 0x8000;
// Messages registered by name take numbers from this range on.
constexpr UINT WM_REGISTERED_FIRST = 0xC000;

// WM_COMMAND's high word of WPARAM: sent by a menu (0) or an accelerator (1).
constexpr WORD CMD_FROM_MENU = 0;
constexpr WORD CMD_FROM_ACCELERATOR = 1;

constexpr WPARAM MAKEWPARAM(WORD low, WORD high) { return WPARAM(MAKELONG(low, high)); }

// Show commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_SHOW = 5;
constexpr int SW_SHOWDEFAULT = 10;

// Modifier state of a key message: what the keyboard reported when the key went down.
constexpr BYTE MK_KEY_SHIFT = 1;
constexpr BYTE MK_KEY_CONTROL = 2;
constexpr BYTE MK_KEY_ALT = 4;

// A key or window message as the message pump hands it to PreTranslateMessage. Key messages
// carry the virtual key in wParam and the repeat count (low word), the extended-key bit (24)
// and the previous-state bit (30) in lParam; modifiers holds the Shift, Ctrl and Alt state.
struct MSG {
    CWnd* hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    BYTE modifiers = 0;
};
