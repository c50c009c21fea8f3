/*
 * Keeps the installed keyboard hooks in one list and passes a key event down it. RunKeyboardHooks
 * calls just the newest hook; an older one gets its turn when a newer one calls CallNextHookEx
 * with its own handle. The list and the stored modifiers are plain globals without a lock, so
 * calls belong on the UI thread.
 */
#include "platform/ui/KeyboardHook.h"

#include "platform/ui/KeyMessages.h"
#include "platform/ui/core/VirtualKeys.h"

#include <QKeyEvent>

#include <algorithm>
#include <memory>
#include <vector>

// Its address is the handle, so the list holds pointers: a record stays put when the vector grows.
struct HookRecord {
    HOOKPROC proc;
};

namespace {

// Installation order; the newest hook runs first.
std::vector<std::unique_ptr<HookRecord>> g_hooks;
Qt::KeyboardModifiers g_keyModifiers;

LRESULT RunFrom(std::size_t index, int code, WPARAM wParam, LPARAM lParam)
{
    // With three hooks, index 0 picks g_hooks[2]; an index past the oldest answers 0, so the key
    // is not swallowed.
    return index < g_hooks.size() ? g_hooks[g_hooks.size() - 1 - index]->proc(code, wParam, lParam) : 0;
}

std::size_t PositionFromNewest(HHOOK hook)
{
    auto it = std::find_if(g_hooks.begin(), g_hooks.end(), [hook](const auto& record) { return record.get() == hook; });
    // An unknown handle gives the list's size, which makes CallNextHookEx end the chain with 0.
    return it == g_hooks.end() ? g_hooks.size() : std::size_t(g_hooks.end() - it - 1);
}

} // namespace

HHOOK SetWindowsHookEx(int idHook, HOOKPROC proc)
{
    if (idHook != WH_KEYBOARD || !proc) return nullptr;
    g_hooks.push_back(std::make_unique<HookRecord>(HookRecord{proc}));
    return g_hooks.back().get();
}

bool UnhookWindowsHookEx(HHOOK hook)
{
    auto it = std::find_if(g_hooks.begin(), g_hooks.end(), [hook](const auto& record) { return record.get() == hook; });
    if (it == g_hooks.end()) return false;
    g_hooks.erase(it);
    return true;
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam)
{
    return RunFrom(PositionFromNewest(hook) + 1, code, wParam, lParam);
}

bool RunKeyboardHooks(const QKeyEvent& event)
{
    // Stored before the early return, so GetKeyState is current even without hooks or for a key
    // that has no code.
    g_keyModifiers = event.modifiers();
    MSG msg;
    if (g_hooks.empty() || !MakeKeyMessage(event, nullptr, msg)) return false;
    return RunFrom(0, HC_ACTION, msg.wParam, msg.lParam) != 0;
}

short GetKeyState(int virtualKey)
{
    Qt::KeyboardModifier modifier;
    switch (virtualKey) {
    case VK_SHIFT: modifier = Qt::ShiftModifier; break;
    case VK_CONTROL: modifier = Qt::ControlModifier; break;
    case VK_MENU: modifier = Qt::AltModifier; break;
    default: return 0;
    }
    // 0x8000 as a short is -32768, hence the negative answer.
    return (g_keyModifiers & modifier) ? short(0x8000) : 0;
}
