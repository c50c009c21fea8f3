#pragma once
// CPrintDlg: the print sheet's window ("Print"), one "General" page: the printer with its
// details and Properties, print to file, copies and the page range. "Print" applies the
// numbers (a number out of range keeps the sheet open with the reason); "Close" ends the
// sheet with 12321 and prints nothing.
#include "src/dialogs/printsheet/PrintSheetModel.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

class CPrintDlg : public QDialog {
public:
    static constexpr int kClose = 12321;

    CPrintDlg(CPrintSheetModel& model, QWidget* parent = nullptr);

    // Properties changed the printer's settings.
    bool PrinterChanged() const { return m_printerChanged; }

    QComboBox* GetPrinterList() const { return m_printers; }
    QSpinBox* GetCopies() const { return m_copies; }
    QCheckBox* GetPrintToFile() const { return m_printToFile; }
    QPushButton* GetPrintButton() const { return m_print; }
    QPushButton* GetCloseButton() const { return m_close; }
    QLabel* GetMessage() const { return m_message; }
    QButtonGroup* GetRange() const { return m_range; }
    QSpinBox* GetFrom() const { return m_from; }
    QSpinBox* GetTo() const { return m_to; }

private:
    void ShowPrinter();
    void ShowRange();
    void OnPrint();
    void OnProperties();

    CPrintSheetModel& m_model;
    bool m_printerChanged = false;
    QComboBox* m_printers;
    QLabel* m_status;
    QLabel* m_type;
    QLabel* m_where;
    QLabel* m_comment;
    QCheckBox* m_printToFile;
    QSpinBox* m_copies;
    QButtonGroup* m_range;
    QSpinBox* m_from;
    QSpinBox* m_to;
    QLabel* m_message;
    QPushButton* m_print;
    QPushButton* m_close;
};

// Installs the print sheet and the page setup as the print layout view's.
void RegisterPrintSheet();
