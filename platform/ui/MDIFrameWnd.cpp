/*
 * Runs the main window around a Qt MDI area: commands are offered along a chain of targets, and
 * the window commands rearrange the area's sub-windows. A close request goes from closeEvent
 * through OnClose and CanCloseFrame to the application, and a refusal at any step keeps the window
 * open. The status bar is looked up at each use instead of being stored, so it may be added or
 * removed at any time.
 */
#include "platform/ui/MDIFrameWnd.h"

#include "platform/ui/WinApp.h"
#include "platform/ui/core/AfxCommandIds.h"
#include "platform/ui/core/CmdUI.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>

#include <algorithm>

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CWnd)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CMDIFrameWnd::OnIdleUpdateCmdUIMessage)
    ON_COMMAND(ID_WINDOW_CASCADE, &CMDIFrameWnd::OnWindowCascade)
    ON_COMMAND_RANGE(ID_WINDOW_TILE_HORZ, ID_WINDOW_TILE_VERT, &CMDIFrameWnd::OnWindowTile)
    ON_COMMAND(ID_WINDOW_ARRANGE, &CMDIFrameWnd::OnWindowArrange)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_ARRANGE, &CMDIFrameWnd::OnUpdateWindowArrange)
    ON_COMMAND(ID_VIEW_STATUS_BAR, &CMDIFrameWnd::OnViewStatusBar)
    ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, &CMDIFrameWnd::OnUpdateViewStatusBar)
END_MESSAGE_MAP()

CMDIFrameWnd::CMDIFrameWnd() : CWnd(this), m_mdiClient(new QMdiArea(this))
{
    m_mdiClient->setObjectName("MDIClient");
    // The main window takes ownership of its central widget, so the destructor has nothing to
    // delete.
    setCentralWidget(m_mdiClient);
}

CMDIFrameWnd::~CMDIFrameWnd() = default;

CWnd* CMDIFrameWnd::MDIGetActive() const
{
    QMdiSubWindow* active = m_mdiClient->activeSubWindow();
    if (!active) return nullptr;
    // The document frame is the sub-window itself or the widget it holds; a lookup that
    // climbs past both reaches this frame, which is not a document frame.
    CWnd* wnd = CWnd::FromWidget(active->widget() ? active->widget() : active);
    // Answering this frame would make OnCmdMsg call itself without end.
    return wnd == this ? nullptr : wnd;
}

bool CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The first target that returns true ends the routing, so a document frame can override a
    // command that the frame or the application also handles.
    if (CWnd* active = MDIGetActive(); active && active->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return true;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return true;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CMDIFrameWnd::RecalcLayout(bool) { updateGeometry(); }

bool CMDIFrameWnd::CanCloseFrame()
{
    CWinApp* app = AfxGetApp();
    // Without an application object there is nothing to save, and the frame may close.
    return !app || app->SaveAllModified();
}

bool CMDIFrameWnd::OnClose() { return CanCloseFrame(); }

// An event that is not accepted leaves the window open.
void CMDIFrameWnd::closeEvent(QCloseEvent* event) { event->setAccepted(OnClose()); }

LRESULT CMDIFrameWnd::OnIdleUpdateCmdUIMessage(WPARAM, LPARAM)
{
    OnIdleUpdateCmdUI();
    return 0;
}

void CMDIFrameWnd::OnWindowCascade() { m_mdiClient->cascadeSubWindows(); }

void CMDIFrameWnd::OnWindowTile(UINT nID)
{
    // Across: each window as wide as the area, one above the other; down: side by side.
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* sub : m_mdiClient->subWindowList())
        if (sub->isVisible() && !sub->isMinimized()) windows.push_back(sub);
    if (windows.isEmpty()) return;
    QRect area = m_mdiClient->viewport()->rect();
    bool across = nID == ID_WINDOW_TILE_HORZ;
    int count = int(windows.size());
    for (int i = 0; i < count; ++i) {
        // Leaves the maximized state first, so that the geometry set below takes effect.
        windows[i]->showNormal();
        if (across) {
            // Both edges come from the full height, so rounding leaves no gap: three windows in
            // 100 pixels get the edges 0, 33, 66 and 100, and the last is one pixel taller.
            int top = area.height() * i / count, bottom = area.height() * (i + 1) / count;
            windows[i]->setGeometry(0, top, area.width(), bottom - top);
        } else {
            int left = area.width() * i / count, right = area.width() * (i + 1) / count;
            windows[i]->setGeometry(left, 0, right - left, area.height());
        }
    }
}

QList<QMdiSubWindow*> CMDIFrameWnd::MinimizedWindows() const
{
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* sub : m_mdiClient->subWindowList())
        if (sub->isVisible() && sub->isMinimized()) windows.push_back(sub);
    return windows;
}

void CMDIFrameWnd::OnWindowArrange()
{
    // The minimized windows in a row from the bottom left, a new row above when one is full.
    const QRect area = m_mdiClient->viewport()->rect();
    // QRect::bottom() is the last row inside the area, so one more is the line the windows stand
    // on: in an area 600 high, a window 30 high moves to y 570.
    QPoint at(0, area.bottom() + 1);
    int rowHeight = 0;
    for (QMdiSubWindow* sub : MinimizedWindows()) {
        const QSize size = sub->size();
        // The test for x > 0 keeps a window wider than the area in the row it starts. In an area
        // 500 wide, windows 200 wide go to x 0 and 200; the third would reach 600 and starts a new
        // row.
        if (at.x() > 0 && at.x() + size.width() > area.width()) {
            at = QPoint(0, at.y() - rowHeight);
            rowHeight = 0;
        }
        rowHeight = std::max(rowHeight, size.height());
        sub->move(at.x(), at.y() - size.height());
        at.rx() += size.width();
    }
}

void CMDIFrameWnd::OnUpdateWindowArrange(CCmdUI* pCmdUI) { pCmdUI->Enable(!MinimizedWindows().isEmpty()); }

QWidget* CMDIFrameWnd::StatusBarWidget() const
{
    // Direct children only, so a status bar inside a document frame is not taken for this one.
    // Unlike QMainWindow::statusBar(), the search does not create a missing bar.
    return findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly);
}

void CMDIFrameWnd::OnViewStatusBar()
{
    // isHidden() tells the bar's own state; isVisible() would also be false while the frame itself
    // is not shown.
    if (QWidget* bar = StatusBarWidget()) bar->setVisible(bar->isHidden());
}

void CMDIFrameWnd::OnUpdateViewStatusBar(CCmdUI* pCmdUI)
{
    QWidget* bar = StatusBarWidget();
    pCmdUI->Enable(bar != nullptr);
    pCmdUI->SetCheck(bar && !bar->isHidden() ? 1 : 0);
}
