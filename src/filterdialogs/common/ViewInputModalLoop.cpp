/*
 * Runs a dialog in a local event loop while an application-wide event filter swallows mouse, wheel
 * and key input meant for the main window. The dialog and the document view are exempt. The filter
 * is installed just before the dialog shows and removed as soon as the loop ends.
 */
#include "src/filterdialogs/common/ViewInputModalLoop.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QPointer>

namespace {
// Holds back the main window's input while the filter dialog is open, except what reaches the
// document view or the dialog itself.
class CMainWindowInputFilter : public QObject {
public:
    CMainWindowInputFilter(QWidget* mainWindow, QWidget* view, QWidget* dialog)
        : m_mainWindow(mainWindow), m_view(view), m_dialog(dialog)
    {
    }
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        // Paint, timer and other events pass, so the main window goes on redrawing.
        if (!IsInput(event->type())) return false;
        auto* widget = qobject_cast<QWidget*>(receiver);
        if (!widget || !m_mainWindow) return false;
        if (Within(widget, m_dialog) || (m_view && Within(widget, m_view))) return false;
        // The view lies inside the main window, so its exemption has to be tested before this;
        // true swallows the event.
        return Within(widget, m_mainWindow);
    }

private:
    static bool IsInput(QEvent::Type type)
    {
        switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::ContextMenu:
            return true;
        default:
            return false;
        }
    }
    static bool Within(const QWidget* widget, const QWidget* ancestor)
    {
        // isAncestorOf stops at window borders, so separate top-level windows owned by the main
        // window are not held back.
        return ancestor && (widget == ancestor || ancestor->isAncestorOf(widget));
    }

    // These turn null if the widget is destroyed while the loop runs, and eventFilter tests for
    // that.
    QPointer<QWidget> m_mainWindow;
    QPointer<QWidget> m_view;
    QWidget* m_dialog;
};
} // namespace


int RunModalWithViewInput(QDialog& dialog, QWidget* mainWindow, QWidget* view)
{
    // With Qt's own modality the document view would be blocked as well.
    dialog.setWindowModality(Qt::NonModal);
    CMainWindowInputFilter filter(mainWindow, view, &dialog);
    qApp->installEventFilter(&filter);
    QEventLoop loop;
    QObject::connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
    dialog.show();
    loop.exec();
    qApp->removeEventFilter(&filter);
    return dialog.result();
}
