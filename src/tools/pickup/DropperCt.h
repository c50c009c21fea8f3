#pragma once
// CDropperCt: the colour pickup tool's option bar, its sample-size list.
#include "src/view/toolbase/BaseCt.h"

class CCmdUI;

class CDropperCt : public CBaseCt {
public:
    CDropperCt();

private:
    void OnSampleSize();
    void OnUpdateSampleSize(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};
