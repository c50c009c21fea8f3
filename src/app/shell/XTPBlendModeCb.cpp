/*
 * Adds entries to the combo box and widens its drop-down list as they come.
 */
#include "src/app/shell/XTPBlendModeCb.h"

#include <QApplication>
#include <QFontMetrics>

#include <algorithm>

IMPLEMENT_DYNCREATE(CXTPBlendModeCb, CXTPControlComboBox)

int CXTPBlendModeCb::AddString(const std::string& text)
{
    int width = QFontMetrics(QApplication::font()).horizontalAdvance(QString::fromStdString(text)) + 25;
    // The width only grows: at 200, an entry needing 150 leaves it at 200.
    SetDropDownWidth(std::max(GetDropDownWidth(), width));
    return CXTPControlComboBox::AddString(text);
}
