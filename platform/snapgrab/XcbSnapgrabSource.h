#pragma once
// XcbSnapgrabSource: the hook library over an X server, through a connection of its own. The
// hot key is grabbed on the root window (with the NumLock and CapsLock variants), so it fires
// while any program has the keyboard; the window pick grabs the pointer. The foreground window
// is the window manager's active window (_NET_ACTIVE_WINDOW), else the top-level window of the
// input focus, as under a server without a window manager; its frame is its own rectangle
// widened by the manager's frame extents. Pixels come from the root window, which spans every
// screen, the cursor from XFixes. A pick's outline is four black override-redirect windows
// over the window's edges, since X offers no safe way to draw on another program's window.
#include "platform/snapgrab/HookTargets.h"
#include "platform/snapgrab/SnapgrabSource.h"

#include <QElapsedTimer>
#include <QObject>

#include <array>
#include <string>
#include <vector>

struct xcb_connection_t;
struct _XCBKeySymbols;
class QSocketNotifier;

class XcbSnapgrabSource : public QObject, public SnapgrabSource {
public:
    // The display's name as X clients take it (":3"); empty for $DISPLAY.
    explicit XcbSnapgrabSource(const std::string& display = {});
    ~XcbSnapgrabSource() override;
    bool IsConnected() const;

    bool SetKeyboardHook(CWnd* window, int virtualKey) override;
    bool UnhookKeyboardHook(CWnd* window) override;
    bool SetMouseHook(CWnd* window) override;
    bool UnhookMouseHook(CWnd* window) override;
    SnapWindow GetForegroundWindow() override;
    SnapWindow WindowFromPoint(QPoint screenPoint) override;
    bool IsWindow(SnapWindow window) override;
    bool GetWindowRect(SnapWindow window, QRect& rect) override;
    bool GetClientRect(SnapWindow window, QRect& rect) override;
    QRect GetDesktopRect() override;
    bool CopyScreen(const QRect& screenRect, QImage& target) override;
    bool GetCursorInfo(SnapCursor& cursor) override;
    void OutlineWindow(SnapWindow window) override;
    void RedrawWindow(SnapWindow window) override;

private:
    void ReadEvents();
    // Events the replies of a call left queued are read once control returns to the loop.
    void ReadEventsLater();
    void ReleaseHotKey();
    void ReleasePointer();
    void HideOutline();
    // A window the outline uncovered has its program paint those edges again: a grab made
    // soon after the outline went waits for that first.
    void AwaitRepaintAfterOutline();
    unsigned Atom(const char* name);
    // The window's place and size on the root window (border included); false when it is gone.
    bool AbsoluteGeometry(SnapWindow window, QRect& rect);
    // The root's child that holds the window.
    SnapWindow TopLevelOf(SnapWindow window);
    // In a root child, the client window (the one with WM_STATE) a window manager put there.
    SnapWindow ClientOf(SnapWindow topLevel);

    xcb_connection_t* m_connection = nullptr;
    SnapWindow m_root = 0;
    QRect m_rootRect;
    _XCBKeySymbols* m_symbols = nullptr;
    QSocketNotifier* m_notifier = nullptr;
    bool m_hasXFixes = false;
    SnapgrabHookTargets m_targets;
    std::vector<unsigned char> m_hotKeyCodes;
    unsigned m_hotKeyModifiers = 0;
    bool m_pointerGrabbed = false;
    std::array<SnapWindow, 4> m_outline{};
    SnapWindow m_outlined = 0;
    QElapsedTimer m_sinceOutlineHidden;
};
