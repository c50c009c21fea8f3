/*
 * Makes a page an embedded child of the tab, hidden until shown.
 */
#include "src/panels/adjustments/FilterTabPageDlg.h"

CFilterTabPageDlg::CFilterTabPageDlg(int kind, QWidget* parent) : OUIDialog(0), m_kind(kind)
{
    setParent(parent, Qt::Widget);
    hide();
}
