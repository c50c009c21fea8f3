#pragma once
// CViewToolOptionsCt: the check boxes of the pan and zoom tools' option bars. Each command
// toggles the switch of the tool found by id, whether or not it is current; each update sets
// the box from it.
#include "src/view/toolbase/BaseCt.h"

class CCmdUI;
class CXTPMDIFrameWnd;

class CViewToolOptionsCt : public CBaseCt {
public:
    explicit CViewToolOptionsCt(CXTPMDIFrameWnd& frame);

private:
    void OnScrollAllWindows();
    void OnUpdateScrollAllWindows(CCmdUI* pCmdUI);
    void OnResizeWindowsToFit();
    void OnUpdateResizeWindowsToFit(CCmdUI* pCmdUI);
    void OnZoomAllWindows();
    void OnUpdateZoomAllWindows(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};
