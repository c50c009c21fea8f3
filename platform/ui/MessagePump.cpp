// The message pump's share of the Qt event loop: key presses pass through the keyboard hooks
// and then the windows' PreTranslateMessage first, and the application's idle step runs whenever the loop is about
// to wait for events.
#include "platform/ui/KeyMessages.h"
#include "platform/ui/KeyboardHook.h"
#include "platform/ui/MenuBarKeys.h"
#include "platform/ui/QuietIdle.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace {

class MessagePump : public QObject {
public:
    MessagePump() : QObject(QCoreApplication::instance())
    {
        QCoreApplication::instance()->installEventFilter(this);
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                [this] { RunIdle(); });
    }

    // A full wake starts the idle rounds with the command-state update (count 0); a quiet one
    // (a timer tick, which changes nothing the bars show) starts them after it.
    void Wake(bool full = true)
    {
        if (full)
            m_idleCount = 0;
        else if (!m_idle)
            m_idleCount = 1;
        m_idle = true;
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            // Alt and a menu title's letter come as a key press, which opens the menu below;
            // the menu bar's own shortcut for them opens the menu and closes it again.
            if (!IsMenuBarMnemonic(*static_cast<QKeyEvent*>(event))) return false;
            event->accept();
            return true;
        case QEvent::KeyPress:
            if (OpenMenuBarMenu(*static_cast<QKeyEvent*>(event))) return true;
            [[fallthrough]];
        case QEvent::KeyRelease:
            Wake();
            return PreTranslate(object, static_cast<QKeyEvent*>(event));
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
            Wake();
            return false;
        default:
            return false;
        }
    }

    // Keeps the idle rounds going: the loop comes back here after this event.
    void customEvent(QEvent*) override {}

private:
    // The key event first reaches the focus widget; the parents it propagates to afterwards
    // are not offered the message again.
    static bool PreTranslate(QObject* object, QKeyEvent* event)
    {
        auto* widget = qobject_cast<QWidget*>(object);
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        if (!widget || widget != target || MenuHoldsKeys(widget)) return false;
        if (RunKeyboardHooks(*event)) return true;
        MSG msg;
        if (!MakeKeyMessage(*event, WindowOfKeys(widget, widget), msg)) return false;
        for (CWnd* wnd = msg.hwnd; wnd; wnd = WindowOfKeys(wnd->GetWidget()->parentWidget(), widget)) {
            if (wnd->PreTranslateMessage(&msg)) return true;
            if (wnd->GetWidget()->isWindow()) break; // a dialog's keys stay in the dialog
        }
        return false;
    }

    // The program window at or above `from` that keys typed in `focus` may reach. A dialog
    // keeps its keys, and so does a modal window: one that is no program window (a file
    // dialog, a message box, a colour picker) does not hand them to the window that opened it.
    static CWnd* WindowOfKeys(const QWidget* from, const QWidget* focus)
    {
        CWnd* wnd = CWnd::FromWidget(from);
        if (!wnd) return nullptr;
        const QWidget* reached = wnd->GetWidget();
        auto holds = [reached](const QWidget* window) { return window == reached || window->isAncestorOf(reached); };
        const QWidget* modal = QApplication::activeModalWidget();
        if (modal && !holds(modal)) return nullptr;
        const QWidget* focusWindow = focus->window();
        if (qobject_cast<const QDialog*>(focusWindow) && !holds(focusWindow)) return nullptr;
        return wnd;
    }

    void RunIdle()
    {
        CWinApp* app = AfxGetApp();
        if (!m_idle || !app) return;
        if (app->OnIdle(m_idleCount++))
            QCoreApplication::postEvent(this, new QEvent(QEvent::User));
        else
            m_idle = false;
    }

    LONG m_idleCount = 0;
    bool m_idle = true;
};

QPointer<MessagePump> g_pump;

} // namespace

void AfxInstallMessagePump()
{
    if (!g_pump && QCoreApplication::instance()) g_pump = new MessagePump;
}

void AfxWakeIdle()
{
    if (g_pump) g_pump->Wake();
}

void AfxWakeIdleQuietly()
{
    if (g_pump) g_pump->Wake(false);
}
