/*
 * Turns a Qt key event into a key message: VirtualKeyFromQt picks the virtual-key code, and
 * MakeKeyMessage wraps it with the flags and modifiers of the event. The lookup goes from special
 * to general: keypad, then letters, digits and function keys, then named keys, and last the symbol
 * table. A code of 0 means no match at every stage, and nothing here keeps state between calls.
 */
#include "platform/ui/KeyMessages.h"

#include "platform/ui/core/Accelerators.h"
#include "platform/ui/core/VirtualKeys.h"

#include <QKeyEvent>

namespace {

// Printable keys whose virtual key is another key's (shifted digits and punctuation).
int VirtualKeyOfSymbol(int qtKey)
{
    // Qt names the symbol that was typed, so Shift+1 arrives as Key_Exclam; it is answered with
    // '1', and the Shift stays visible in the message's modifiers.
    switch (qtKey) {
    case Qt::Key_Exclam: return '1';
    case Qt::Key_At: return '2';
    case Qt::Key_NumberSign: return '3';
    case Qt::Key_Dollar: return '4';
    case Qt::Key_Percent: return '5';
    case Qt::Key_AsciiCircum: return '6';
    case Qt::Key_Ampersand: return '7';
    case Qt::Key_Asterisk: return '8';
    case Qt::Key_ParenLeft: return '9';
    case Qt::Key_ParenRight: return '0';
    case Qt::Key_Semicolon: case Qt::Key_Colon: return VK_OEM_1;
    case Qt::Key_Equal: case Qt::Key_Plus: return VK_OEM_PLUS;
    case Qt::Key_Comma: case Qt::Key_Less: return VK_OEM_COMMA;
    case Qt::Key_Minus: case Qt::Key_Underscore: return VK_OEM_MINUS;
    case Qt::Key_Period: case Qt::Key_Greater: return VK_OEM_PERIOD;
    case Qt::Key_Slash: case Qt::Key_Question: return VK_OEM_2;
    case Qt::Key_QuoteLeft: case Qt::Key_AsciiTilde: return VK_OEM_3;
    case Qt::Key_BracketLeft: case Qt::Key_BraceLeft: return VK_OEM_4;
    case Qt::Key_Backslash: case Qt::Key_Bar: return VK_OEM_5;
    case Qt::Key_BracketRight: case Qt::Key_BraceRight: return VK_OEM_6;
    case Qt::Key_Apostrophe: case Qt::Key_QuoteDbl: return VK_OEM_7;
    default: return 0;
    }
}

// Answers 0 for a keypad key without a keypad code, such as Enter; the caller then goes on to the
// general lookup, which gives VK_RETURN.
int VirtualKeyOfKeypad(int qtKey)
{
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return VK_NUMPAD0 + (qtKey - Qt::Key_0);
    switch (qtKey) {
    case Qt::Key_Asterisk: return VK_MULTIPLY;
    case Qt::Key_Plus: return VK_ADD;
    case Qt::Key_Minus: return VK_SUBTRACT;
    case Qt::Key_Period: case Qt::Key_Comma: return VK_DECIMAL;
    case Qt::Key_Slash: return VK_DIVIDE;
    default: return 0;
    }
}

} // namespace

int VirtualKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers)
{
    // Has to run before the digit range below: Qt uses Key_5 for the keypad and the top row alike,
    // and the modifier is what tells VK_NUMPAD5 from '5'.
    if (modifiers & Qt::KeypadModifier) {
        if (int vk = VirtualKeyOfKeypad(qtKey)) return vk;
    }
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 'A' + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return '0' + (qtKey - Qt::Key_0);
    // Both ranges run without gaps, so the offset carries over: Key_F5 is 4 past Key_F1 and gives
    // VK_F1 + 4.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return VK_F1 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Backspace: return VK_BACK;
    // Qt reports Shift+Tab as Key_Backtab.
    case Qt::Key_Tab: case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Return: case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Pause: return VK_PAUSE;
    case Qt::Key_CapsLock: return VK_CAPITAL;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Print: return VK_SNAPSHOT;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Help: return VK_HELP;
    case Qt::Key_Meta: return VK_LWIN;
    case Qt::Key_Menu: return VK_APPS;
    case Qt::Key_NumLock: return VK_NUMLOCK;
    case Qt::Key_ScrollLock: return VK_SCROLL;
    default: return VirtualKeyOfSymbol(qtKey);
    }
}

bool MakeKeyMessage(const QKeyEvent& event, CWnd* target, MSG& msg)
{
    int vk = VirtualKeyFromQt(event.key(), event.modifiers());
    // msg is still unwritten here, so a caller must not read it after false.
    if (vk == 0) return false;
    const Qt::KeyboardModifiers mods = event.modifiers();
    const bool release = event.type() == QEvent::KeyRelease;
    // Ctrl+Alt together counts as an ordinary key, not a system one.
    const bool system = (mods & Qt::AltModifier) && !(mods & Qt::ControlModifier);
    msg.hwnd = target;
    msg.message = system ? (release ? WM_SYSKEYUP : WM_SYSKEYDOWN) : (release ? WM_KEYUP : WM_KEYDOWN);
    msg.wParam = WPARAM(vk);
    // Bit 0 is a repeat count of 1, bit 24 marks an extended key, bit 29 Alt, bit 30 auto-repeat
    // and bit 31 a release. Without Alt, a key that is not extended gives 0x40000001 while it
    // repeats and 0x80000001 on release; seen in the high word, bit 31 is KF_UP.
    msg.lParam = 1 | (OndixACC::AcceleratorDef::IsExtended(vk) ? 1 << 24 : 0) |
                 ((mods & Qt::AltModifier) ? 1 << 29 : 0) | (event.isAutoRepeat() ? 1 << 30 : 0) |
                 (release ? LPARAM(1u << 31) : 0);
    msg.modifiers = BYTE(((mods & Qt::ShiftModifier) ? MK_KEY_SHIFT : 0) |
                         ((mods & Qt::ControlModifier) ? MK_KEY_CONTROL : 0) |
                         ((mods & Qt::AltModifier) ? MK_KEY_ALT : 0));
    return true;
}
