#pragma once
// Closing a window while a modal dialog over it runs its loop: the dialog lives on the stack of
// the code that opened it, so the window must not free it. The dialogs end first, answered as
// cancelled, and the window closes once their loops have returned.
class QWidget;

// Closes window (as QWidget::close) after the modal dialogs that belong to it have ended: its
// own child dialogs, and for the main window every modal dialog of the program.
void CloseWindowAfterItsDialogs(QWidget& window);
