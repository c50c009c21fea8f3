#pragma once
// CMoveCt: the move tool's bar, its "Automatically select layer" check box.
#include "src/view/toolbase/BaseCt.h"

class CCmdUI;

class CMoveCt : public CBaseCt {
public:
    CMoveCt();

private:
    void OnAutoSelect();
    void OnUpdateAutoSelect(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};
