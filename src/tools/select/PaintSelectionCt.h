#pragma once
// CPaintSelectionCt: the Smart Selection Brush's grow tolerance (0 to 100), border extent (0 to
// 100) and smoothness (1 to 100) on the bar, shown and set in hundredths; the preview list sets
// the active view's selection display. Refine Border makes a matte; the set-as modes and
// Extract are enabled while one exists. It works on the tool registered under the brush's id.
#include "src/view/toolbase/BaseCt.h"

class CCmdUI;

class CPaintSelectionCt : public CBaseCt {
public:
    CPaintSelectionCt();

private:
    void OnGrowTolerance();
    void OnUpdateGrowTolerance(CCmdUI* pCmdUI);
    void OnSmoothness();
    void OnUpdateSmoothness(CCmdUI* pCmdUI);
    void OnBorderExtent();
    void OnUpdateBorderExtent(CCmdUI* pCmdUI);
    void OnPreview();
    void OnUpdatePreview(CCmdUI* pCmdUI);
    void OnRefineBorder();
    void OnUpdateRefineBorder(CCmdUI* pCmdUI);
    void OnExtract();
    void OnUpdateExtract(CCmdUI* pCmdUI);
    // The set-as modes: chosen while a matte exists, shown pressed while in effect.
    void OnSetAs(UINT id);
    void OnUpdateSetAs(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};
