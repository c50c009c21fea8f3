#pragma once
// CDeformCt: the deform tool's bar: the resampling method and whether a selection is cut or
// copied. Its handlers always address the deform tool (11972).
#include "src/view/toolbase/BaseCt.h"

class CCmdUI;

class CDeformCt : public CBaseCt {
public:
    CDeformCt();

private:
    void OnChoice(UINT id);
    void OnUpdateChoice(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};
