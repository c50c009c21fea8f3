#include "platform/ui/CloseAfterDialogs.h"

#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>

namespace {

bool IsRunningModally(const QDialog* dialog) { return dialog->isVisible() && dialog->isModal(); }

// Ends the modal dialogs of window; false when there were none.
bool EndModalDialogsOf(QWidget& window)
{
    const CWnd* main = AfxGetMainWnd();
    const bool isMain = main && main->GetWidget() == &window;
    QList<QDialog*> dialogs;
    if (isMain) {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QDialog*>(widget)) dialogs.push_back(dialog);
    } else {
        dialogs = window.findChildren<QDialog*>();
    }
    bool ended = false;
    for (QDialog* dialog : dialogs) {
        if (!IsRunningModally(dialog)) continue;
        dialog->done(QDialog::Rejected);
        ended = true;
    }
    return ended;
}

} // namespace

void CloseWindowAfterItsDialogs(QWidget& window)
{
    if (!EndModalDialogsOf(window)) {
        window.close();
        return;
    }
    // The dialogs' loops return once this event has been handled; the window closes after them
    // (or ends the dialogs that the code after them opened).
    QTimer::singleShot(0, &window, [target = QPointer<QWidget>(&window)] {
        if (target) CloseWindowAfterItsDialogs(*target);
    });
}
