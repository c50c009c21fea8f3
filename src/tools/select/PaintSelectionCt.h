#pragma once
// CPaintSelectionCt: the Smart Selection Brush's grow tolerance on the bar, shown and set in
// hundredths (0 to 100). It works on the tool registered under the brush's id.
#include "src/view/toolbase/BaseCt.h"

class CCmdUI;

class CPaintSelectionCt : public CBaseCt {
public:
    CPaintSelectionCt();

private:
    void OnGrowTolerance();
    void OnUpdateGrowTolerance(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};
