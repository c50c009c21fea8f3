#pragma once
// CReplaceColourBrushCt: the replace colour brush's tolerance edit. It works on the tool
// registered under the replace colour brush's id, whichever tool is current.
#include "src/view/toolbase/BaseCt.h"

class CCmdUI;

class CReplaceColourBrushCt : public CBaseCt {
public:
    CReplaceColourBrushCt();

private:
    void OnTolerance();
    void OnUpdateTolerance(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};
