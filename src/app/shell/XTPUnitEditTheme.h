#pragma once
// The unit edits of the option bars. CXTPUnitEditTheme shows a disabled edit in the bar's
// own colour with grey text; CXTPDivisorUnitEdit (the crop tool's width and height, 1869 and
// 1870) reads limits that are whole numbers times a divisor.
#include "platform/ui/bars/XTPUnitEdit.h"

class CXTPUnitEditTheme : public CXTPUnitEdit {
    DECLARE_DYNCREATE(CXTPUnitEditTheme)

protected:
    void OnSyncAction(QAction* action) override;
};

class CXTPDivisorUnitEdit : public CXTPUnitEditTheme {
    DECLARE_DYNCREATE(CXTPDivisorUnitEdit)
public:
    // Words 3 to 6 (counting from 1) are the lower and upper limit (signed), the unit id and
    // the divisor: the limits and the first value become lower / divisor and upper / divisor.
    // A divisor of 0 counts as 1.
    void Init(const CRect& rect, std::span<const UINT> params) override;
};
