#pragma once
// CMDIFrameWnd: the framework's main window for several documents. Its central area hosts
// the document frames (Qt's MDI area); its dock areas hold toolbars and docked panes. It
// routes commands the framework's way: the active document frame (which passes them on to
// its view and document), then the frame's own handlers, then the application. It handles
// the framework's window commands: cascade, tile across and down, arrange icons (the
// minimized windows lined up along the bottom), and the status bar's show and hide.
#include "platform/ui/Wnd.h"

#include <QMainWindow>

class QMdiArea;
class QMdiSubWindow;

class CMDIFrameWnd : public QMainWindow, public CWnd {
public:
    CMDIFrameWnd();
    ~CMDIFrameWnd() override;

    // The area that holds the document frames.
    QMdiArea* GetMDIClient() const { return m_mdiClient; }
    // The window of the active document frame, or null.
    CWnd* MDIGetActive() const;

    bool OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // Lays the docked bars and the client area out again.
    virtual void RecalcLayout(bool bNotify = true);
    // Whether the frame may close now: the application saves or discards modified documents,
    // and the user may cancel.
    virtual bool CanCloseFrame();

protected:
    // A request to close the window: true lets it close (and, with the delete-on-close
    // attribute, be destroyed). The framework closes when CanCloseFrame agrees.
    virtual bool OnClose();
    // The application's idle step asks the frame to bring its commands' states up to date.
    virtual void OnIdleUpdateCmdUI() {}

    void closeEvent(QCloseEvent* event) override;

private:
    LRESULT OnIdleUpdateCmdUIMessage(WPARAM, LPARAM);
    void OnWindowCascade();
    void OnWindowTile(UINT nID);
    void OnWindowArrange();
    void OnUpdateWindowArrange(CCmdUI* pCmdUI);
    // The shown document frames that are minimized, in the area's order.
    QList<QMdiSubWindow*> MinimizedWindows() const;
    void OnViewStatusBar();
    void OnUpdateViewStatusBar(CCmdUI* pCmdUI);
    QWidget* StatusBarWidget() const;

    QMdiArea* m_mdiClient;

    DECLARE_MESSAGE_MAP()
};
