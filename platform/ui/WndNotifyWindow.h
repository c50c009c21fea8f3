#pragma once
// CWndNotifyWindow: hands a worker thread's notifications to a window, posted to the window's
// own thread.
#include "platform/common/OCWorkerThread.h"
#include "platform/ui/Wnd.h"

class CWndNotifyWindow : public OCNotifyWindow {
public:
    explicit CWndNotifyWindow(CWnd& window) : m_window(window) {}
    void PostMessage(UINT message, WPARAM wParam, LPARAM lParam) override { m_window.PostMessage(message, wParam, lParam); }

private:
    CWnd& m_window;
};
