#pragma once
// CPressureProfileList: the list of the profile manager. Each entry shows a profile's curve,
// filled beneath, with the diagonal over it and its label beside it; a click selects an entry
// and a double click picks it. The parent hears WM_COMMAND with LBN_SELCHANGE or kDoubleClicked.
#include "platform/ui/Wnd.h"

#include <QWidget>

class CDialog;
class PressureProfileTable;

class CPressureProfileList : public QWidget, public CWnd {
public:
    static constexpr int kItemHeight = 60;
    // The notification of a double click.
    static constexpr WORD kDoubleClicked = 2;

    CPressureProfileList();
    bool CreateFromPlaceholder(CDialog& dialog, UINT id);
    // Lists the table's profiles afresh.
    void Fill(const PressureProfileTable& table);
    int GetCount() const;
    int GetCurSel() const { return m_selection; }
    void SetCurSel(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    int IndexAt(int y) const;
    void Notify(WORD code);

    const PressureProfileTable* m_table = nullptr;
    int m_selection = -1;
};
