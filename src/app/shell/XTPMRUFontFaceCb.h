#pragma once
// CXTPMRUFontFaceCb: the font combo of the text tool's bar (control 12494), listing the
// installed fonts in a wide drop-down.
#include "platform/ui/bars/XTPUnitEdit.h"

class CXTPMRUFontFaceCb : public CXTPFontFaceToolBarCombo {
    DECLARE_DYNCREATE(CXTPMRUFontFaceCb)
public:
    static constexpr int kDropDownWidth = 300;
    static constexpr int kVisibleItems = 28; // rows the open list shows

    CXTPMRUFontFaceCb();

protected:
    QWidget* CreateWidget() override;
};
