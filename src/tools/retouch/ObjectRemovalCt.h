#pragma once
// CObjectRemovalCt: the patch tool's option bar, four buttons that choose how a new lasso
// combines with the selection; the pressed one follows held Shift and Alt too.
#include "src/view/toolbase/BaseCt.h"

class CCmdUI;

class CObjectRemovalCt : public CBaseCt {
public:
    CObjectRemovalCt();

private:
    void OnCombine(UINT id);
    void OnUpdateCombine(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};
