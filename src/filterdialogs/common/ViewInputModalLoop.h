#pragma once
// The modal loop of the dialogs that leave the document view usable: the dialog is shown
// without window modality and its own loop runs until it finishes, while the main window's
// input is held back except what reaches the dialog or the document view (mouse, wheel and
// keys for the Pan and Zoom tools and the pickers).
class QDialog;
class QWidget;

// Answers the dialog's result code.
int RunModalWithViewInput(QDialog& dialog, QWidget* mainWindow, QWidget* view);
