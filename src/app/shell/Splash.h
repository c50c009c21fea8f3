#pragma once
// The splash: a captionless window centred over the main window while it comes up, which
// closes itself after 750 milliseconds. At most one is shown at a time.
#include "platform/ui/Wnd.h"

#include <QWidget>

// Start-up enables the splash unless the start is embedded, automated or a hand-over start.
void EnableSplash(bool enable);
// Shows the splash over parent when it is enabled and none is showing.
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
