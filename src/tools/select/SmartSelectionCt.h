#pragma once
// CSmartSelectionCt: the add and subtract buttons of the brushes that paint the selection. It
// works on the current tool when that is one of them (the selection brush or the Smart
// Selection Brush), else on the tool registered under the selection brush's id.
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
