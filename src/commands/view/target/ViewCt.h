#pragma once
// CViewCt: the View menu's command target. It steps the active view's zoom through the preset
// levels, fits it, shows the print size, switches rulers, grids, guides and snapping (kept in
// the preferences too) and sets the measurement units of every open view; the pan and zoom
// tools' options come from its base. Nothing here is a document change or an undo step.
#include "src/tools/view/ViewToolOptionsCt.h"
#include "src/view/toolbase/CommandTargetRegistry.h"

class CCmdUI;
class CTavrinView;

class CViewCt : public CViewToolOptionsCt {
public:
    static constexpr int kFramePosition = 0;

    // Joins the main frame's broadcast through its base.
    explicit CViewCt(CXTPMDIFrameWnd& frame) : CViewToolOptionsCt(frame) {}

private:
    void OnViewNormal();
    void OnUpdateViewNormal(CCmdUI* pCmdUI);
    void OnZoomToFit();
    void OnZoomToPrintSize();
    void OnZoomIn();
    void OnUpdateZoomIn(CCmdUI* pCmdUI);
    void OnZoomOut();
    void OnUpdateZoomOut(CCmdUI* pCmdUI);
    void OnUpdateNeedsView(CCmdUI* pCmdUI);
    void OnViewRulers();
    void OnUpdateViewRulers(CCmdUI* pCmdUI);
    void OnViewGrid();
    void OnUpdateViewGrid(CCmdUI* pCmdUI);
    void OnViewPixelGrid();
    void OnUpdateViewPixelGrid(CCmdUI* pCmdUI);
    void OnViewGuides();
    void OnUpdateViewGuides(CCmdUI* pCmdUI);
    void OnSnapping();
    void OnUpdateSnapping(CCmdUI* pCmdUI);
    void OnSnapToGrid();
    void OnUpdateSnapToGrid(CCmdUI* pCmdUI);
    void OnSnapToGuides();
    void OnUpdateSnapToGuides(CCmdUI* pCmdUI);
    void OnSnapToDocument();
    void OnUpdateSnapToDocument(CCmdUI* pCmdUI);
    void OnUnits(UINT nID);
    void OnUpdateUnits(CCmdUI* pCmdUI);

    DECLARE_MESSAGE_MAP()
};

// The zoom of the view in per mille.
int CurrentZoom(const CTavrinView& view);

void RegisterViewTarget(CommandTargetRegistry& registry);
