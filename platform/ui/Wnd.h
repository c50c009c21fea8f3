#pragma once
// CWnd: what the window framework gives every window, added to a Qt widget class by
// inheriting both:
//
//   class CSplashWnd : public QWidget, public CWnd {
//   public:
//       CSplashWnd() : CWnd(this) {}
//       ...
//   };
//
// It gives numbered window messages (SendMessage calls the handler at once, PostMessage
// queues it through the Qt event loop), timers by id that arrive as WM_TIMER, mouse capture,
// invalidation, client rectangles and the framework's command routing: WM_COMMAND goes to
// OnCmdMsg after the command's update handlers have confirmed that it is enabled. Handlers
// are found in the class's message map (platform/ui/core/CmdTarget.h).
#include "platform/ui/core/CmdTarget.h"
#include "platform/win/Geometry.h"

#include <map>
#include <string>

class QWidget;
class CWndEvents;

class CWnd : public CCmdTarget {
public:
    // widget: the object itself, as the Qt widget it also is.
    explicit CWnd(QWidget* widget);
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    QWidget* GetWidget() const { return m_widget; }
    // The window that a widget is or lies in (the nearest enclosing one), or null.
    static CWnd* FromWidget(const QWidget* widget);
    // The nearest enclosing window, or null.
    CWnd* GetParent() const;
    // A control's id in its dialog; 0 for other windows.
    UINT GetDlgCtrlID() const { return m_controlId; }
    void SetDlgCtrlID(UINT id) { m_controlId = id; }

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Queues the message; it is handled from the event loop unless the window is gone by then.
    // May be called from other threads while the window exists.
    bool PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    // Starts or restarts timer nIDEvent; answers nIDEvent, or 0 for id 0.
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapseMs);
    bool KillTimer(UINT_PTR nIDEvent);

    // Sends all mouse input to this window; answers the window that had the capture.
    CWnd* SetCapture();
    static CWnd* GetCapture();
    static bool ReleaseCapture();

    void Invalidate();
    void InvalidateRect(const CRect& rect);
    // Paints pending invalid areas now.
    void UpdateWindow();
    // The client area in client coordinates (left and top 0). A window with its own scroll
    // bars leaves them out.
    virtual void GetClientRect(CRect* rect) const;
    // The window's frame in screen coordinates.
    void GetWindowRect(CRect* rect) const;
    // The title of a window, the text of a control.
    virtual void SetWindowText(const std::string& text);
    virtual std::string GetWindowText() const;
    void ShowWindow(int nCmdShow);
    // Centres the window over its parent, or over the screen for a window without one.
    void CenterWindow();
    void BringWindowToTop();
    void SetForegroundWindow();
    void SetFocus();
    // Destroys the widget (and so this object) once control returns to the event loop.
    bool DestroyWindow();

    // Offered every key message before it reaches the widget with the focus, from that
    // window up to its top-level window; true consumes the message.
    virtual bool PreTranslateMessage(MSG* pMsg);

protected:
    // The message map's handler for a message, else DefWindowProc.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // WM_COMMAND: the command's id in the low word of wParam, its source in the high word.
    virtual bool OnCommand(WPARAM wParam, LPARAM lParam);
    // WM_CLOSE closes the window; every other message answers 0.
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

private:
    friend class CWndEvents;
    void OnQtTimer(int qtTimerId);

    QWidget* m_widget;
    CWndEvents* m_events; // receives posted messages and Qt timers; owned
    std::map<UINT_PTR, int> m_timers; // framework id to Qt timer id
    UINT m_controlId = 0;
};
