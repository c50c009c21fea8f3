#pragma once
// CWarpCt: the warp tools' option bar and fly-out: opacity, the seven warp modes (each selects
// the warp tool in its mode), quality and Refine.
#include "src/view/toolbase/BaseCt.h"

class CCmdUI;

class CWarpCt : public CBaseCt {
public:
    CWarpCt();

    // The warp mode of a fly-out command; -1 for another id.
    static int ModeOfCommand(UINT id);

private:
    void OnOpacity();
    void OnUpdateOpacity(CCmdUI* pCmdUI);
    void OnMode(UINT id);
    void OnUpdateMode(CCmdUI* pCmdUI);
    void OnRefine();
    void OnUpdateRefine(CCmdUI* pCmdUI);
    void OnQuality();
    void OnUpdateQuality(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};
