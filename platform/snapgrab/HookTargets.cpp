/*
 * Records which window takes the hot key and which takes the mouse events, and posts the hook
 * messages to them. Each CWnd pointer is paired with a QPointer to its widget, which Qt nulls when
 * the widget is destroyed, so the raw pointer is used only after that test.
 */
#include "platform/snapgrab/HookTargets.h"

#include "platform/snapgrab/Snapgrab.h"
#include "platform/ui/Wnd.h"

void SnapgrabHookTargets::SetKeyboard(CWnd* window, int virtualKey)
{
    m_keyboard = window;
    m_keyboardWidget = window ? window->GetWidget() : nullptr;
    m_hotKey = virtualKey;
}

bool SnapgrabHookTargets::ClearKeyboard(CWnd* window)
{
    // A hook whose widget has been destroyed counts as gone already, so clearing it answers false
    // even for the right window.
    if (!m_keyboardWidget || m_keyboard != window) return false;
    SetKeyboard(nullptr, 0);
    return true;
}

void SnapgrabHookTargets::SetMouse(CWnd* window)
{
    m_mouse = window;
    m_mouseWidget = window ? window->GetWidget() : nullptr;
}

bool SnapgrabHookTargets::ClearMouse(CWnd* window)
{
    if (!m_mouseWidget || m_mouse != window) return false;
    SetMouse(nullptr);
    return true;
}

void SnapgrabHookTargets::PostStartCapture() const
{
    if (m_keyboardWidget) m_keyboard->PostMessage(SnapgrabStartCaptureMessage());
}

void SnapgrabHookTargets::PostMouseMove(QPoint screenPoint) const
{
    if (m_mouseWidget) m_mouse->PostMessage(SnapgrabMouseMoveMessage(), 0, SnapgrabPointParam(screenPoint));
}

void SnapgrabHookTargets::PostButtonDown(QPoint screenPoint) const
{
    if (m_mouseWidget) m_mouse->PostMessage(SnapgrabButtonDownMessage(), 0, SnapgrabPointParam(screenPoint));
}
