#pragma once
// Thread keyboard hooks: a hook procedure sees every key press and release of the UI thread
// before any window does, and swallows a key by answering non-zero. The message pump runs the
// hooks; GetKeyState answers the modifier keys as they were when the key being handled was
// pressed or released.
#include "platform/win/WinTypes.h"

class QKeyEvent;

constexpr int WH_KEYBOARD = 2;
constexpr int HC_ACTION = 0;
// Bit 15 of the high word of a key's flags: the key is being released.
constexpr WORD KF_UP = 0x8000;

struct HookRecord;
using HHOOK = HookRecord*;
// Arguments: the hook code, the virtual key and the key's flags (repeat count in the low
// word, the framework's key-message bits in the high word).
using HOOKPROC = LRESULT (*)(int code, WPARAM wParam, LPARAM lParam);

// Installs a hook for the current thread; null for a kind other than the keyboard hook.
HHOOK SetWindowsHookEx(int idHook, HOOKPROC proc);
bool UnhookWindowsHookEx(HHOOK hook);
// Passes a key on to the hooks installed before this one; 0 when none swallows it.
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);

// Runs the hooks, newest first, for a key event; true when one swallowed it.
bool RunKeyboardHooks(const QKeyEvent& event);

// Negative while Shift, Ctrl or Alt is held (as of the key being handled); 0 otherwise and
// for every other key.
short GetKeyState(int virtualKey);
