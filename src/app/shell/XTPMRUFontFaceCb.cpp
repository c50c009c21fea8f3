/*
 * Sets the drop-down's width and fills the font list on construction, and sets the row count once
 * the widget exists.
 */
#include "src/app/shell/XTPMRUFontFaceCb.h"

#include <QComboBox>

IMPLEMENT_DYNCREATE(CXTPMRUFontFaceCb, CXTPFontFaceToolBarCombo)

CXTPMRUFontFaceCb::CXTPMRUFontFaceCb()
{
    SetDropDownWidth(kDropDownWidth);
    InitFonts();
}

QWidget* CXTPMRUFontFaceCb::CreateWidget()
{
    QWidget* widget = CXTPFontFaceToolBarCombo::CreateWidget();
    // The base class must create the combo widget first.
    GetComboWidget()->setMaxVisibleItems(kVisibleItems);
    return widget;
}
