#include "platform/ui/AcceleratorKeys.h"

#include "platform/ui/Wnd.h"

#include <QApplication>
#include <QWidget>

namespace OndixACC {

bool TranslateAccelerator(const MSG& msg, std::span<const ACCEL> windowTable)
{
    CWnd* receiver = GetAcceleratorWindow();
    if (!receiver) return false;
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

} // namespace OndixACC
