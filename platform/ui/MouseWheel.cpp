/*
 * Holds the wheel policy and, for the focus policy, redirects wheel events through an
 * application-wide event filter. The filter is installed when that policy is first set and then
 * stays, reading the policy at each event, so a change back to the pointer policy just makes it
 * idle.
 */
#include "platform/ui/MouseWheel.h"

#include <QApplication>
#include <QPointer>
#include <QWheelEvent>
#include <QWidget>

namespace {

// Under the focus policy, hands a wheel event that reached another window to the focus
// widget of the same top-level window instead.
class FocusWheelFilter : public QObject {
public:
    explicit FocusWheelFilter(QObject* parent) : QObject(parent) {}

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        // sendEvent below runs the application's filters again; the flag lets the forwarded copy
        // through.
        if (event->type() != QEvent::Wheel || m_forwarding) return false;
        if (OUIMouseWheel::Instance().GetPolicy() != OUIMouseWheel::kFocusPolicy) return false;
        auto* widget = qobject_cast<QWidget*>(object);
        QWidget* focus = QApplication::focusWidget();
        if (!widget || !focus || focus == widget || focus->window() != widget->window()) return false;
        // Between a widget and its own ancestor or descendant, Qt's normal delivery is left alone.
        if (widget->isAncestorOf(focus) || focus->isAncestorOf(widget)) return false;
        auto* wheel = static_cast<QWheelEvent*>(event);
        // The copy needs a position local to the focus widget; the global one stays the same.
        QPointF position = focus->mapFromGlobal(wheel->globalPosition());
        QWheelEvent copy(position, wheel->globalPosition(), wheel->pixelDelta(), wheel->angleDelta(),
                         wheel->buttons(), wheel->modifiers(), wheel->phase(), wheel->inverted());
        m_forwarding = true;
        QApplication::sendEvent(focus, &copy);
        m_forwarding = false;
        return true;
    }

private:
    bool m_forwarding = false;
};

} // namespace

OUIMouseWheel& OUIMouseWheel::Instance()
{
    static OUIMouseWheel wheel;
    return wheel;
}

void OUIMouseWheel::SetPolicy(int policy)
{
    if (policy != kFocusPolicy && policy != kPointerPolicy) return;
    m_policy = policy;
    if (policy == kFocusPolicy) InstallFilter();
}

void OUIMouseWheel::InstallFilter()
{
    // Without an application the flag stays false, so a later SetPolicy can still install the
    // filter.
    if (m_filterInstalled || !QCoreApplication::instance()) return;
    QCoreApplication::instance()->installEventFilter(new FocusWheelFilter(QCoreApplication::instance()));
    m_filterInstalled = true;
}
