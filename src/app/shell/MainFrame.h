#pragma once
// CMainFrame: the program's top-level window. It holds the single-instance hand-over window
// and translates shortcut keys into commands through the current keyboard context.
#include "platform/kernel/RefCount.h"
#include "platform/ui/Wnd.h"
#include "src/app/shell/IpcWindow.h"

#include <QMainWindow>

class CMainFrame : public QMainWindow, public CWnd {
public:
    CMainFrame();

    // Sets the frame up from its resources: the caption of the string resourceId and a size
    // that fills the screen's work area. The frame deletes itself when closed.
    void LoadFrame(UINT resourceId);

    bool PreTranslateMessage(MSG* pMsg) override;

private:
    Kernel::CPtr<IpcWindow> m_ipcWindow;
};
