#pragma once
// CStraightenCt: the straighten tool's bar: the resulting canvas (enabled only while all
// layers are rotated) and whether all layers or the active one turn. Its handlers address the
// straighten tool (12000) and do nothing without it.
#include "src/view/toolbase/BaseCt.h"

class CCmdUI;

class CStraightenCt : public CBaseCt {
public:
    CStraightenCt();

private:
    void OnCanvas();
    void OnUpdateCanvas(CCmdUI* pCmdUI);
    void OnAllLayers();
    void OnUpdateAllLayers(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};
