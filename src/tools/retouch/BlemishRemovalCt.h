#pragma once
// CBlemishRemovalCt: the blemish remover's option bar, its size edit.
#include "src/view/toolbase/BaseCt.h"

class CCmdUI;

class CBlemishRemovalCt : public CBaseCt {
public:
    CBlemishRemovalCt();

private:
    void OnSize();
    void OnUpdateSize(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};
