#pragma once
// FakeSnapgrabSource: a desktop played from a script, for tests. The fields say what the
// desktop shows (its picture and where it starts, its windows with frames and client areas,
// the foreground window, the pointer's picture and place); the driving calls press keys and
// move and click the mouse, posting the hook messages as a desktop does. Outlines drawn and
// removed are recorded.
#include "platform/snapgrab/HookTargets.h"
#include "platform/snapgrab/SnapgrabSource.h"

#include <vector>

class FakeSnapgrabSource : public SnapgrabSource {
public:
    struct Window {
        SnapWindow id = 0;
        QRect frame;  // screen coordinates
        QRect client; // screen coordinates
    };

    // --- What the desktop shows ---
    QImage desktop;             // every screen together
    QPoint desktopOrigin;       // the screen point of the picture's top-left pixel
    std::vector<Window> windows; // the topmost first
    SnapWindow foreground = 0;
    bool hasCursor = true;
    SnapCursor cursor;

    // --- Driving ---
    // Posts "ONDIX_SC_START_CAPTURE" when the key is the hooked one; answers whether it did.
    bool PressKey(int virtualKey);
    void MoveMouse(QPoint screenPoint);
    void ClickMouse(QPoint screenPoint);

    // --- What happened ---
    bool KeyboardHooked() const { return m_targets.KeyboardHooked(); }
    int HotKey() const { return m_targets.HotKey(); }
    bool MouseHooked() const { return m_targets.MouseHooked(); }
    SnapWindow Outlined() const { return m_outlined; }
    std::vector<SnapWindow> outlinesDrawn;

    bool SetKeyboardHook(CWnd* window, int virtualKey) override;
    bool UnhookKeyboardHook(CWnd* window) override { return m_targets.ClearKeyboard(window); }
    bool SetMouseHook(CWnd* window) override;
    bool UnhookMouseHook(CWnd* window) override { return m_targets.ClearMouse(window); }
    SnapWindow GetForegroundWindow() override { return IsWindow(foreground) ? foreground : 0; }
    SnapWindow WindowFromPoint(QPoint screenPoint) override;
    bool IsWindow(SnapWindow window) override { return Find(window) != nullptr; }
    bool GetWindowRect(SnapWindow window, QRect& rect) override;
    bool GetClientRect(SnapWindow window, QRect& rect) override;
    QRect GetDesktopRect() override { return QRect(desktopOrigin, desktop.size()); }
    bool CopyScreen(const QRect& screenRect, QImage& target) override;
    bool GetCursorInfo(SnapCursor& info) override;
    void OutlineWindow(SnapWindow window) override;
    void RedrawWindow(SnapWindow window) override;

private:
    const Window* Find(SnapWindow window) const;

    SnapgrabHookTargets m_targets;
    SnapWindow m_outlined = 0;
};
