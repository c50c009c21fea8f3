/*
 * Turns a key-down message into a WM_COMMAND for a window. One path looks the key up in the
 * current keyboard context and then in the window's table; the other searches a given table alone.
 * Both start with GetShortcut, and a message it refuses is left unhandled.
 */
#include "platform/ui/AcceleratorKeys.h"

#include "platform/ui/Wnd.h"

#include <QApplication>
#include <QWidget>

namespace OndixACC {

bool TranslateAccelerator(const MSG& msg, std::span<const ACCEL> windowTable)
{
    CWnd* receiver = GetAcceleratorWindow();
    if (!receiver) return false;
    // Starts at the message's own window and climbs, so one exempt ancestor is enough to leave the
    // key alone.
    for (CWnd* wnd = msg.hwnd; wnd; wnd = wnd->GetParent()) {
        if (IsDialogExempt(wnd)) return false;
    }
    Shortcut shortcut;
    if (!GetShortcut(msg, msg.wParam, msg.lParam, shortcut)) return false;
    const QWidget* focus = QApplication::focusWidget();
    if (focus && focus->testAttribute(Qt::WA_InputMethodEnabled) && !(shortcut.m_modifiers & (MOD_CONTROL | MOD_ALT)))
        return false;
    int command = TranslateShortcut(shortcut);
    if (command == 0) command = TranslateTableShortcut(shortcut, windowTable);
    if (command == 0) return false;
    receiver->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(command), CMD_FROM_ACCELERATOR), 0);
    return true;
}

bool TranslateAcceleratorTo(CWnd& receiver, const MSG& msg, std::span<const ACCEL> table)
{
    Shortcut shortcut;
    if (!GetShortcut(msg, msg.wParam, msg.lParam, shortcut)) return false;
    for (const ACCEL& entry : table) {
        // Modifiers must match exactly: an entry for Ctrl+S does not answer Ctrl+Shift+S.
        if (!(entry.fVirt & FVIRTKEY) || entry.key != shortcut.m_virtualKey || EntryModifiers(entry) != shortcut.m_modifiers)
            continue;
        receiver.SendMessage(WM_COMMAND, MAKEWPARAM(entry.cmd, CMD_FROM_ACCELERATOR), 0);
        return true;
    }
    return false;
}

} // namespace OndixACC
