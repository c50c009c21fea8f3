#pragma once
// The splash: a captionless window centred over the main window while it comes up, which
// closes itself after 750 milliseconds. At most one is shown at a time.
#include "platform/ui/Wnd.h"

#include <QWidget>

// Start-up enables the splash unless the start is embedded, automated or a hand-over start.
void EnableSplash(bool enable);
// Shows the splash over parent when it is enabled and none is showing, and runs the event loop
// without input until the window manager has shown it (at most 200 milliseconds), so that it is
// painted while the rest of start-up holds the loop up.
void ShowSplash(CWnd* parent);

class CSplashWnd : public QWidget, public CWnd {
public:
    explicit CSplashWnd(QWidget* parent);
    ~CSplashWnd() override;

    // The splash now showing, or null.
    static CSplashWnd* Current();

private:
    void OnTimer(UINT_PTR nIDEvent);

    DECLARE_MESSAGE_MAP()
};
