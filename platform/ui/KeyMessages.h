#pragma once
// Key events of Qt read as the framework's key messages.
#include "platform/ui/core/WinMessages.h"

#include <Qt>

class QKeyEvent;

// The virtual-key code of a Qt key (US layout for punctuation); 0 for keys without one.
int VirtualKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers);
// WM_KEYDOWN/WM_KEYUP, or WM_SYSKEYDOWN/WM_SYSKEYUP with Alt held; false for keys without a
// virtual-key code.
bool MakeKeyMessage(const QKeyEvent& event, CWnd* target, MSG& msg);
