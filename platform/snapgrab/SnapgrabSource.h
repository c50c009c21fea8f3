#pragma once
// SnapgrabSource: what the screen-capture hook library stands on, one per session kind (an X
// server, a Wayland desktop's portal, a scripted desktop for tests), installed once at start.
// It watches the keyboard and the mouse for a window that asked (the hooks of Snapgrab.h) and
// posts that window the registered messages "ONDIX_SC_START_CAPTURE", "ONDIX_SC_MOUSEMOVE" and
// "ONDIX_SC_LBUTTON_DOWN" (the screen point in the second parameter, x in the signed low word);
// and it answers what the capture asks of the desktop: its windows, pixels and cursor. Screen
// coordinates are the desktop's pixels; the desktop may start left of or above (0, 0).
#include <QImage>
#include <QPoint>
#include <QRect>

#include <cstdint>
#include <memory>

class CWnd;

// A top-level window of any program on the desktop; 0 is none.
using SnapWindow = std::uint32_t;

// The pointer's picture as the desktop shows it now, its hot spot and its screen position.
struct SnapCursor {
    QImage image;
    QPoint hotSpot;
    QPoint position;
};

class SnapgrabSource {
public:
    virtual ~SnapgrabSource() = default;

    // The hot key (a virtual-key code) fires while any program has the keyboard, where the
    // desktop allows; one window at a time is hooked. Each answers success.
    virtual bool SetKeyboardHook(CWnd* window, int virtualKey) = 0;
    virtual bool UnhookKeyboardHook(CWnd* window) = 0;
    // Every move and the left button's press anywhere on the desktop go to the window.
    virtual bool SetMouseHook(CWnd* window) = 0;
    virtual bool UnhookMouseHook(CWnd* window) = 0;

    // False where other programs' windows cannot be named (a Wayland desktop): a window or its
    // client area is then chosen by the user through PickInteractively.
    virtual bool NamesWindows() const { return true; }
    virtual SnapWindow GetForegroundWindow() = 0;
    // The top-level window under a screen point.
    virtual SnapWindow WindowFromPoint(QPoint screenPoint) = 0;
    virtual bool IsWindow(SnapWindow window) = 0;
    // The window with its frame, and its client area, in screen coordinates.
    virtual bool GetWindowRect(SnapWindow window, QRect& rect) = 0;
    virtual bool GetClientRect(SnapWindow window, QRect& rect) = 0;
    // Every screen together.
    virtual QRect GetDesktopRect() = 0;
    // Copies the desktop's pixels of the rectangle into target (RGB32, the rectangle's size) at
    // (0, 0); parts off the desktop keep target's pixels. False when nothing could be read.
    virtual bool CopyScreen(const QRect& screenRect, QImage& target) = 0;
    // As CopyScreen, with the cursor in the pixels where the desktop draws it there itself (a
    // screen cast); other sources copy without it, and the cursor is drawn from GetCursorInfo.
    virtual bool CopyScreenWithCursor(const QRect& screenRect, QImage& target) { return CopyScreen(screenRect, target); }
    virtual bool GetCursorInfo(SnapCursor& cursor) = 0;
    // Outlines a window the user may pick (a 2-pixel black frame 1 pixel inside its frame),
    // and shows the window without the outline again.
    virtual void OutlineWindow(SnapWindow window) = 0;
    virtual void RedrawWindow(SnapWindow window) = 0;
    // Where windows cannot be named: a picture of a window or area the user chooses, with the
    // cursor where the desktop can draw it in; null when the user cancels or nothing could be read.
    virtual QImage PickInteractively(bool /*includeCursor*/) { return {}; }
};

// Installs the source the hooks and the capture use; null uninstalls it.
void SnapgrabSetSource(std::shared_ptr<SnapgrabSource> source);
std::shared_ptr<SnapgrabSource> SnapgrabGetSource();
// The source for the session the program runs in: the X server for Qt's "xcb" platform, the
// screenshot portal for "wayland", a scripted desktop for any other (the offscreen tests).
std::shared_ptr<SnapgrabSource> MakeSessionSnapgrabSource();
