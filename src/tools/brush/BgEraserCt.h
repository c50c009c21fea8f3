#pragma once
// CBgEraserCt: the background eraser's own controls (tolerance, limits, sampling, protect
// foreground). Every handler works on the tool registered under the background eraser's id,
// whichever tool is current.
#include "src/view/toolbase/BaseCt.h"

class CCmdUI;

class CBgEraserCt : public CBaseCt {
public:
    CBgEraserCt();

private:
    void OnTolerance();
    void OnUpdateTolerance(CCmdUI* pCmdUI);
    void OnLimits();
    void OnUpdateLimits(CCmdUI* pCmdUI);
    void OnSampling();
    void OnUpdateSampling(CCmdUI* pCmdUI);
    void OnProtect();
    void OnUpdateProtect(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};
