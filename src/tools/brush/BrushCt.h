#pragma once
// CBrushCt: the option bar of the brush tools. It keeps no settings: every handler finds the
// current tool through the tool manager and reads or writes that tool (a control left over
// from another tool class does nothing), and the size and flow shortcuts step the bar's
// edits so that the tip changes as for a typed value.
#include "src/view/toolbase/BaseCt.h"

class CBrushMt;
class CCmdUI;

class CBrushCt : public CBaseCt {
public:
    CBrushCt();
    bool OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

private:
    void OnBlendMode();
    void OnUpdateBlendMode(CCmdUI* pCmdUI);
    void OnOpacity();
    void OnUpdateOpacity(CCmdUI* pCmdUI);
    void OnFlow();
    void OnUpdateFlow(CCmdUI* pCmdUI);
    void OnSize();
    void OnUpdateSize(CCmdUI* pCmdUI);
    void OnAirbrush();
    void OnUpdateAirbrush(CCmdUI* pCmdUI);
    void OnUseAllLayers();
    void OnUpdateUseAllLayers(CCmdUI* pCmdUI);
    void OnStylus(UINT id);
    void OnUpdateStylus(CCmdUI* pCmdUI);
    void OnHardEdge();
    void OnUpdateHardEdge(CCmdUI* pCmdUI);
    void OnToneRange();
    void OnUpdateToneRange(CCmdUI* pCmdUI);
    void OnExposure();
    void OnUpdateExposure(CCmdUI* pCmdUI);
    void OnCloneAligned();
    void OnUpdateCloneAligned(CCmdUI* pCmdUI);
    void OnPatternAligned();
    void OnUpdatePatternAligned(CCmdUI* pCmdUI);
    void OnUsePattern();
    void OnUpdateUsePattern(CCmdUI* pCmdUI);
    void OnPatternSwatch();
    void OnUpdatePatternSwatch(CCmdUI* pCmdUI);
    void OnScratchPatternSwatch();
    void OnUpdateScratchPatternSwatch(CCmdUI* pCmdUI);
    void OnSizeUp();
    void OnSizeDown();
    void OnFlowUp();
    void OnFlowDown();
    DECLARE_MESSAGE_MAP()
};
