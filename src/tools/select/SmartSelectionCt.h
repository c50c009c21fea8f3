#pragma once
// CSmartSelectionCt: the selection brush's add and subtract buttons. It works on the tool
// registered under the selection brush's id, whichever tool is current.
#include "src/view/toolbase/BaseCt.h"

class CCmdUI;

class CSmartSelectionCt : public CBaseCt {
public:
    CSmartSelectionCt();

private:
    void OnMode(UINT id);
    void OnUpdateMode(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};
