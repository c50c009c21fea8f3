#pragma once
// The options list's "General" page: the layout mode ("Single Image", "Print Layout",
// "Contact Sheet"), the printer the layout is made for, and the printer's page setup.
#include "src/dialogs/printstudio/PrintOptionsList.h"

#include <functional>

class CPrintLayoutView;
class QComboBox;

class CPrintStudioGeneralDlg : public CPrintOptionsListCtrlItemDlg {
public:
    // setMode switches the studio's layout mode.
    CPrintStudioGeneralDlg(CPrintLayoutView& view, std::function<void(unsigned)> setMode);

    QComboBox& GetMode() const { return *m_mode; }
    QComboBox& GetPrinter() const { return *m_printer; }
    void Refresh(long hint) override;

private:
    // The chosen printer becomes current; the layout takes its paper and unprintable margins.
    void OnPrinterChosen();
    void SelectCurrentPrinter();

    CPrintLayoutView& m_view;
    std::function<void(unsigned)> m_setMode;
    QComboBox* m_mode;
    QComboBox* m_printer;
};
