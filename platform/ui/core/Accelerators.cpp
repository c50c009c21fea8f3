/*
 * Turns key-down messages into command ids by way of one shared state: the attached contexts, the
 * current context id, the receiving window and the exempted dialogs. GetShortcut reads a message
 * into a key and a modifier mask, which TranslateShortcut looks up in the current context and
 * TranslateTableShortcut in a window's own table. Both answer 0 until InitAccelerators has
 * attached contexts and SetContext has chosen one of them.
 */
#include "platform/ui/core/Accelerators.h"

#include "platform/ui/core/VirtualKeys.h"

#include <set>

namespace OndixACC {

namespace {

// None of these pointers is owned. The exempt set only compares addresses and never follows them.
struct State {
    const ContextList* contexts = nullptr;
    CWnd* mainWnd = nullptr;
    int current = 0;
    std::set<const CWnd*> exempt;
};

State& GetState()
{
    static State state;
    return state;
}

bool IsModifierKey(int virtualKey)
{
    return virtualKey == VK_SHIFT || virtualKey == VK_CONTROL || virtualKey == VK_MENU || virtualKey == VK_LWIN ||
           virtualKey == VK_RWIN || virtualKey == VK_CAPITAL;
}

std::string KeyName(int vk)
{
    // The virtual-key codes of digits and letters equal their ASCII codes, so the code itself is
    // the name. Function keys count from VK_F1, so VK_F1 + 4 gives "F5".
    if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) return std::string(1, char(vk));
    if (vk >= VK_F1 && vk <= VK_F24) return "F" + std::to_string(vk - VK_F1 + 1);
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) return "Num " + std::to_string(vk - VK_NUMPAD0);
    switch (vk) {
    case VK_BACK: return "Backspace";
    case VK_TAB: return "Tab";
    case VK_RETURN: return "Enter";
    case VK_PAUSE: return "Pause";
    case VK_ESCAPE: return "Esc";
    case VK_SPACE: return "Space";
    case VK_PRIOR: return "Page Up";
    case VK_NEXT: return "Page Down";
    case VK_END: return "End";
    case VK_HOME: return "Home";
    case VK_LEFT: return "Left";
    case VK_UP: return "Up";
    case VK_RIGHT: return "Right";
    case VK_DOWN: return "Down";
    case VK_SNAPSHOT: return "Print Screen";
    case VK_INSERT: return "Insert";
    case VK_DELETE: return "Delete";
    case VK_MULTIPLY: return "Num *";
    case VK_ADD: return "Num +";
    case VK_SUBTRACT: return "Num -";
    case VK_DECIMAL: return "Num .";
    case VK_DIVIDE: return "Num /";
    // These names are the characters of a US keyboard, whichever layout is active.
    case VK_OEM_1: return ";";
    case VK_OEM_PLUS: return "=";
    case VK_OEM_COMMA: return ",";
    case VK_OEM_MINUS: return "-";
    case VK_OEM_PERIOD: return ".";
    case VK_OEM_2: return "/";
    case VK_OEM_3: return "`";
    case VK_OEM_4: return "[";
    case VK_OEM_5: return "\\";
    case VK_OEM_6: return "]";
    case VK_OEM_7: return "'";
    default: return "Key " + std::to_string(vk);
    }
}

} // namespace

void InitAccelerators(const ContextList* contexts, CWnd* mainWnd)
{
    GetState().contexts = contexts;
    GetState().mainWnd = mainWnd;
}

CWnd* GetAcceleratorWindow() { return GetState().mainWnd; }

void ForgetAcceleratorWindow(const CWnd* wnd)
{
    if (GetState().mainWnd == wnd) GetState().mainWnd = nullptr;
    // The address also leaves the exempt set, since a later window could be created at the same
    // address and would then be exempt by accident.
    GetState().exempt.erase(wnd);
}

int SetContext(int contextId)
{
    // The id is not checked against the contexts: an unknown one makes GetCurrentContext answer
    // null. The previous id lets a caller put the old context back.
    int previous = GetState().current;
    GetState().current = contextId;
    return previous;
}

ContextDef* GetCurrentContext()
{
    const State& state = GetState();
    return state.contexts ? state.contexts->Find(state.current) : nullptr;
}

void ExemptDialog(CWnd* dialog) { GetState().exempt.insert(dialog); }

void UnexemptDialog(CWnd* dialog) { GetState().exempt.erase(dialog); }

bool IsDialogExempt(const CWnd* dialog) { return GetState().exempt.contains(dialog); }

bool GetShortcut(const MSG& msg, WPARAM wParam, LPARAM, Shortcut& shortcut)
{
    // Windows sends WM_SYSKEYDOWN for keys pressed with Alt held, so without it the Alt shortcuts
    // would be lost.
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
    int vk = int(wParam);
    if (vk <= 0 || vk > 0xFE || IsModifierKey(vk)) return false;
    int modifiers = 0;
    // The modifiers come from the message itself, so they are those recorded with the key press
    // and not those held when it is handled.
    if (msg.modifiers & MK_KEY_SHIFT) modifiers |= MOD_SHIFT;
    if (msg.modifiers & MK_KEY_CONTROL) modifiers |= MOD_CONTROL;
    if (msg.modifiers & MK_KEY_ALT) modifiers |= MOD_ALT;
    if (AcceleratorDef::IsExtended(vk)) modifiers |= MOD_EXTENDED;
    // Ctrl+Delete gives VK_DELETE with modifiers 2 + 8 = 10 and the text "Ctrl+Delete". On every
    // false return above, the caller's shortcut is left as it was.
    shortcut = {vk, modifiers, ShortcutText(vk, modifiers)};
    return true;
}

int TranslateShortcut(const Shortcut& shortcut)
{
    const ContextDef* context = GetCurrentContext();
    // Permission is checked before the lookup, so an excluded key gives 0 even when a command is
    // bound to it.
    if (!context || !context->AllowShortcut(shortcut)) return 0;
    return context->FindCommandByShortcut(shortcut);
}

int TranslateTableShortcut(const Shortcut& shortcut, std::span<const ACCEL> table)
{
    ContextDef* context = GetCurrentContext();
    if (!context || !context->AllowShortcut(shortcut)) return 0;
    // An entry whose command has a row in the context is passed over and the search goes on, so a
    // later entry with the same key can still match. Entries that hold a character instead of a
    // virtual key never match.
    for (const ACCEL& entry : table)
        if ((entry.fVirt & FVIRTKEY) && entry.key == shortcut.m_virtualKey && EntryModifiers(entry) == shortcut.m_modifiers &&
            !context->FindAcceleratorByCommand(entry.cmd))
            return entry.cmd;
    return 0;
}

// The table's bits cannot be copied over, because the two sets overlap with other meanings:
// FCONTROL is 0x08, the value of MOD_EXTENDED, and FSHIFT is 0x04, the value of MOD_ALT. An entry
// for Ctrl+Shift+Insert, 0x01 + 0x04 + 0x08, becomes 2 + 1 + 8 = 11.
int EntryModifiers(const ACCEL& entry)
{
    int modifiers = 0;
    if (entry.fVirt & FALT) modifiers |= MOD_ALT;
    if (entry.fVirt & FCONTROL) modifiers |= MOD_CONTROL;
    if (entry.fVirt & FSHIFT) modifiers |= MOD_SHIFT;
    if ((entry.fVirt & FVIRTKEY) && AcceleratorDef::IsExtended(entry.key)) modifiers |= MOD_EXTENDED;
    return modifiers;
}

// The modifiers appear in a fixed order, Ctrl, Alt, Shift, so equal masks give equal text. The
// extended bit adds nothing to it.
std::string ShortcutText(int virtualKey, int modifiers)
{
    std::string text;
    if (modifiers & MOD_CONTROL) text += "Ctrl+";
    if (modifiers & MOD_ALT) text += "Alt+";
    if (modifiers & MOD_SHIFT) text += "Shift+";
    return text + KeyName(virtualKey);
}

} // namespace OndixACC
