#pragma once
// The "Print Margins" page of print-layout mode: the layout's margins, balanced to the larger
// of each pair while "Balanced margins" is ticked, or taken from the printer.
#include "src/dialogs/printstudio/PrintOptionsList.h"

class CMarginEdits;
class CPrintLayoutDoc;

class CPrintMarginsDlg : public CPrintOptionsListCtrlItemDlg {
public:
    explicit CPrintMarginsDlg(CPrintLayoutDoc& layout);

    CMarginEdits& GetMargins() const { return *m_margins; }
    void Refresh(long hint) override;

private:
    void Store(const MarginValues& margins);

    CPrintLayoutDoc& m_layout;
    CMarginEdits* m_margins;
};
