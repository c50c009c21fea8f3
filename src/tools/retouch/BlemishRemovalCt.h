#pragma once
// CBlemishRemovalCt: the blemish remover's option bar, its size edit.
#include "src/view/toolbase/BaseCt.h"

class CCmdUI;

class CBlemishRemovalCt : public CBaseCt {
public:
    CBlemishRemovalCt();
    bool OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

private:
    void OnSize();
    void OnUpdateSize(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};
