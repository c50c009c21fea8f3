/*
 * Gives Qt widgets numbered messages, timers, mouse capture and command routing. SendMessage calls
 * WindowProc directly, while posted messages and timer ticks first arrive at the window's
 * CWndEvents object, which passes them on. WindowProc tries OnWndMsg, which looks in the message
 * map or hands WM_COMMAND to OnCommand, and falls back to DefWindowProc. A table from widget to
 * CWnd, kept by the constructor and destructor, lets FromWidget find the window around any widget.
 */
#include "platform/ui/Wnd.h"

#include "platform/ui/CloseAfterDialogs.h"
#include "platform/ui/QuietIdle.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/core/Accelerators.h"
#include "platform/ui/core/CmdUI.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimerEvent>
#include <QWidget>

#include <unordered_map>

namespace {

// The table is built on first use, so it does not depend on the order in which global objects are
// initialised.
std::unordered_map<const QWidget*, CWnd*>& Windows()
{
    static std::unordered_map<const QWidget*, CWnd*> windows;
    return windows;
}

// The window that took the mouse through SetCapture, not owned; the destructor clears it so that
// it does not outlive the window.
CWnd* g_capture = nullptr;

const QEvent::Type kMessageEvent = QEvent::Type(QEvent::registerEventType());

struct MessageEvent : QEvent {
    MessageEvent(UINT message, WPARAM wParam, LPARAM lParam)
        : QEvent(kMessageEvent), message(message), wParam(wParam), lParam(lParam)
    {
    }
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

} // namespace

// A plain QObject beside the widget that takes the window's posted messages and timers, so
// that the widget class itself needs no event overrides.
class CWndEvents : public QObject {
public:
    explicit CWndEvents(CWnd* wnd) : m_wnd(wnd) {}

protected:
    void customEvent(QEvent* event) override
    {
        // The cast below is valid only for the event type registered here.
        if (event->type() != kMessageEvent) return;
        auto* message = static_cast<MessageEvent*>(event);
        AfxWakeIdle();
        m_wnd->SendMessage(message->message, message->wParam, message->lParam);
    }
    void timerEvent(QTimerEvent* event) override
    {
        AfxWakeIdleQuietly();
        m_wnd->OnQtTimer(event->timerId());
    }

private:
    CWnd* m_wnd;
};

CWnd::CWnd(QWidget* widget) : m_widget(widget), m_events(new CWndEvents(this))
{
    Windows()[widget] = this;
}

CWnd::~CWnd()
{
    delete m_events; // drops queued messages and running timers
    Windows().erase(m_widget);
    if (g_capture == this) g_capture = nullptr;
    OndixACC::ForgetAcceleratorWindow(this);
    // Makes AfxGetMainWnd answer null from now on and keeps AfxWinMain from deleting the window a
    // second time.
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this) app->m_pMainWnd = nullptr;
}

// The search starts at the widget itself, so a plain label inside a status bar leads to the bar.
// It also passes from a dialog to its owner, because Qt makes the owner the dialog's parent
// widget.
CWnd* CWnd::FromWidget(const QWidget* widget)
{
    for (; widget; widget = widget->parentWidget()) {
        auto it = Windows().find(widget);
        if (it != Windows().end()) return it->second;
    }
    return nullptr;
}

CWnd* CWnd::GetParent() const { return FromWidget(m_widget->parentWidget()); }

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) { return WindowProc(message, wParam, lParam); }

bool CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Qt takes ownership of the event and delivers it in the thread that m_events belongs to,
    // whichever thread posted it.
    QCoreApplication::postEvent(m_events, new MessageEvent(message, wParam, lParam));
    return true;
}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapseMs)
{
    // Id 0 is refused because 0 is the answer for failure.
    if (nIDEvent == 0) return 0;
    // Without this the earlier Qt timer would go on running with its id lost from the map, and
    // KillTimer could no longer reach it.
    KillTimer(nIDEvent);
    // startTimer takes an int, so a longer interval is limited: 0xFFFFFFFF becomes 2147483647 ms.
    int qtId = m_events->startTimer(int(std::min<UINT>(nElapseMs, INT32_MAX)));
    if (qtId == 0) return 0;
    m_timers[nIDEvent] = qtId;
    return nIDEvent;
}

bool CWnd::KillTimer(UINT_PTR nIDEvent)
{
    auto it = m_timers.find(nIDEvent);
    if (it == m_timers.end()) return false;
    m_events->killTimer(it->second);
    m_timers.erase(it);
    return true;
}

void CWnd::OnQtTimer(int qtTimerId)
{
    for (const auto& [id, qtId] : m_timers) {
        if (qtId == qtTimerId) {
            // The handler may call SetTimer or KillTimer, which change m_timers, so the loop is
            // left right after the call and its iterator is not used again.
            SendMessage(WM_TIMER, id, 0);
            return;
        }
    }
}

CWnd* CWnd::SetCapture()
{
    CWnd* previous = g_capture;
    // Qt's grab is released from the old window before the new one takes it; a window that already
    // has the capture just grabs again.
    if (previous && previous != this) previous->m_widget->releaseMouse();
    m_widget->grabMouse();
    g_capture = this;
    return previous;
}

CWnd* CWnd::GetCapture() { return g_capture; }

bool CWnd::ReleaseCapture()
{
    if (g_capture) g_capture->m_widget->releaseMouse();
    g_capture = nullptr;
    return true;
}

void CWnd::Invalidate() { m_widget->update(); }

void CWnd::InvalidateRect(const CRect& rect)
{
    m_widget->update(QRect(rect.left, rect.top, rect.Width(), rect.Height()));
}

void CWnd::UpdateWindow() { m_widget->repaint(); }

void CWnd::GetClientRect(CRect* rect) const { *rect = CRect(0, 0, m_widget->width(), m_widget->height()); }

void CWnd::GetWindowRect(CRect* rect) const
{
    QRect frame = m_widget->frameGeometry();
    // Qt gives a child's frame relative to its parent, so its corner is mapped to the screen; a
    // top-level frame is already in screen coordinates.
    QPoint topLeft = m_widget->isWindow() ? frame.topLeft() : m_widget->mapToGlobal(QPoint(0, 0));
    *rect = CRect(topLeft.x(), topLeft.y(), topLeft.x() + frame.width(), topLeft.y() + frame.height());
}

void CWnd::SetWindowText(const std::string& text) { m_widget->setWindowTitle(QString::fromStdString(text)); }

std::string CWnd::GetWindowText() const { return m_widget->windowTitle().toStdString(); }

void CWnd::ShowWindow(int nCmdShow)
{
    switch (nCmdShow) {
    case SW_HIDE: m_widget->hide(); break;
    case SW_SHOWMINIMIZED: m_widget->showMinimized(); break;
    case SW_SHOWMAXIMIZED: m_widget->showMaximized(); break;
    default: m_widget->show(); break;
    }
}

void CWnd::CenterWindow()
{
    QWidget* parent = m_widget->parentWidget();
    // A parent inside another window stands for its whole top-level window, so the centre is that
    // of the outer frame.
    QRect area = parent ? parent->window()->frameGeometry() : QGuiApplication::primaryScreen()->availableGeometry();
    QRect frame = m_widget->frameGeometry();
    // The frame with its title bar is centred, not just the client area, because move() positions
    // a top-level window by its frame. A 400 pixel frame over an area from 0 to 1000 starts at
    // 300.
    frame.moveCenter(area.center());
    m_widget->move(frame.topLeft());
}

void CWnd::BringWindowToTop() { m_widget->window()->raise(); }

void CWnd::SetForegroundWindow() { m_widget->window()->activateWindow(); }

void CWnd::SetFocus() { m_widget->setFocus(); }

bool CWnd::DestroyWindow()
{
    m_widget->hide();
    // Deletion waits for the event loop, so a handler of this window can call DestroyWindow and
    // still finish its work on the object.
    m_widget->deleteLater();
    return true;
}

bool CWnd::PreTranslateMessage(MSG*) { return false; }

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
    return result;
}

bool CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam)) return false;
        *pResult = 1;
        return true;
    }
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(message);
    if (!entry) return false;
    // An entry whose handler has neither of these two forms still counts as handled and leaves the
    // result at the 0 set by WindowProc.
    if (auto fn = std::get_if<AfxMsgMap::MessageHandler>(&entry->handler)) {
        *pResult = (*fn)(this, wParam, lParam);
    } else if (auto fn = std::get_if<AfxMsgMap::TimerHandler>(&entry->handler)) {
        (*fn)(this, UINT_PTR(wParam));
        *pResult = 0;
    }
    return true;
}

bool CWnd::OnCommand(WPARAM wParam, LPARAM)
{
    // The high word, the command's source, is dropped: 0x00010064 runs command 100.
    UINT id = LOWORD(DWORD(wParam));
    if (id == 0) return false;
    // A command whose update handler disables it does not run, whatever sent it.
    CCmdUI state(id);
    OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state, nullptr);
    // Answering true marks a disabled command as dealt with, so it does not go on to
    // DefWindowProc.
    if (!state.IsEnabled()) return true;
    return OnCmdMsg(id, CN_COMMAND, nullptr, nullptr);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM, LPARAM)
{
    // Reached only when the message map has no WM_CLOSE entry, so a window that handles the
    // message itself decides whether it closes.
    if (message == WM_CLOSE) CloseWindowAfterItsDialogs(*m_widget);
    return 0;
}
