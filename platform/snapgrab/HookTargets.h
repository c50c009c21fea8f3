#pragma once
// The windows a source's hooks report to, and the posting of the hook messages to them. A
// window that has gone since it was hooked is posted nothing.
#include <QPoint>
#include <QPointer>
#include <QWidget>

class CWnd;

class SnapgrabHookTargets {
public:
    void SetKeyboard(CWnd* window, int virtualKey);
    // True when the window was the one hooked; the hook is gone then.
    bool ClearKeyboard(CWnd* window);
    void SetMouse(CWnd* window);
    bool ClearMouse(CWnd* window);

    bool KeyboardHooked() const { return m_keyboardWidget; }
    int HotKey() const { return m_hotKey; }
    bool MouseHooked() const { return m_mouseWidget; }

    void PostStartCapture() const;
    void PostMouseMove(QPoint screenPoint) const;
    void PostButtonDown(QPoint screenPoint) const;

private:
    CWnd* m_keyboard = nullptr;
    QPointer<QWidget> m_keyboardWidget;
    int m_hotKey = 0;
    CWnd* m_mouse = nullptr;
    QPointer<QWidget> m_mouseWidget;
};
