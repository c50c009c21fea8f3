/*
 * Runs a nested event loop with an application-wide event filter that swallows user input, and
 * polls done from a timer. Escape presses go to the callback and are swallowed as well; an empty
 * callback is allowed.
 */
#include "platform/ui/InputBlockingWait.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTimer>

namespace {

class CInputBlocker : public QObject {
public:
    explicit CInputBlocker(const std::function<void()>& onEscape) : m_onEscape(onEscape) {}

    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && m_onEscape) m_onEscape();
            return true;
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::ContextMenu:
        // Close requests are held back too, so the user cannot shut a window in the middle of the
        // wait.
        case QEvent::Close:
            return true;
        default:
            return false;
        }
    }

private:
    // Held by reference: the caller's function must outlive the blocker, as it does within
    // RunInputBlockingWait.
    const std::function<void()>& m_onEscape;
};

} // namespace

void RunInputBlockingWait(const std::function<bool()>& done, const std::function<void()>& tick,
                          const std::function<void()>& onEscape, int periodMilliseconds)
{
    if (done()) return;
    QEventLoop loop;
    CInputBlocker blocker(onEscape);
    qApp->installEventFilter(&blocker);
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        // tick runs before done is asked, so work that it finishes ends the loop in the same
        // period.
        if (tick) tick();
        if (done()) loop.quit();
    });
    timer.start(periodMilliseconds);
    loop.exec();
    qApp->removeEventFilter(&blocker);
}
