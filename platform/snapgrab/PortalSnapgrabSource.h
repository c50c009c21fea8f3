#pragma once
// PortalSnapgrabSource: the hook library on a Wayland desktop, through the desktop portal's
// Screenshot call on the session bus. Other programs' windows cannot be named there: the whole
// desktop is a screenshot without interaction, and a window, its client area or a picked
// window is a screenshot the user chooses in the portal's own dialog. The hot key is the
// portal's global shortcut where it offers global shortcuts, so it fires while another program
// has the keyboard; elsewhere it works while the program has the keyboard (the delay gives the
// user time to bring a window forward). There is no pointer grab and no cursor picture (the
// Screenshot call has no cursor option). Only a reply that names a local file opens a picture;
// the file is read with the size limits of the codecs.
#include "platform/snapgrab/HookTargets.h"
#include "platform/snapgrab/PortalGlobalShortcut.h"
#include "platform/snapgrab/SnapgrabSource.h"

#include <QDBusConnection>
#include <QObject>

class PortalSnapgrabSource : public QObject, public SnapgrabSource {
public:
    explicit PortalSnapgrabSource(const QDBusConnection& bus = QDBusConnection::sessionBus());
    ~PortalSnapgrabSource() override;

    bool SetKeyboardHook(CWnd* window, int virtualKey) override;
    bool UnhookKeyboardHook(CWnd* window) override;
    bool SetMouseHook(CWnd*) override { return false; }
    bool UnhookMouseHook(CWnd*) override { return false; }
    bool NamesWindows() const override { return false; }
    SnapWindow GetForegroundWindow() override { return 0; }
    SnapWindow WindowFromPoint(QPoint) override { return 0; }
    bool IsWindow(SnapWindow) override { return false; }
    bool GetWindowRect(SnapWindow, QRect&) override { return false; }
    bool GetClientRect(SnapWindow, QRect&) override { return false; }
    // The screens together, in device pixels.
    QRect GetDesktopRect() override;
    bool CopyScreen(const QRect& screenRect, QImage& target) override;
    bool GetCursorInfo(SnapCursor&) override { return false; }
    void OutlineWindow(SnapWindow) override {}
    void RedrawWindow(SnapWindow) override {}
    QImage PickInteractively() override { return Screenshot(true); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The portal's picture, null when the user cancelled, the reply was no local file or the
    // file could not be read.
    QImage Screenshot(bool interactive);

    QDBusConnection m_bus;
    SnapgrabHookTargets m_targets;
    PortalGlobalShortcut m_shortcut;
    int m_requests = 0;
};
