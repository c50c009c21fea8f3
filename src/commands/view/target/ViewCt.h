#pragma once
// CViewCt: the View menu's command target. It steps the active view's zoom through the preset
// levels (also from the zoom sliders of the Standard bar and the Navigator), fits it, shows the
// print size, switches rulers, grids, guides and snapping (kept in the preferences too) and
// sets the measurement units of every open view; it runs the studio tab header's commands on
// the current tab and the Documents tab's Document Manager on the selected document's window;
// the pan and zoom tools' options come from its base. Nothing here is a document change or an
// undo step.
#include "src/tools/view/ViewToolOptionsCt.h"
#include "src/view/toolbase/CommandTargetRegistry.h"

class CCmdUI;
class CTavrinView;
class IDocumentsPane;
class INavigatorSlider;

class CViewCt : public CViewToolOptionsCt {
public:
    static constexpr int kFramePosition = 0;
    static constexpr int kDocumentsPaneId = 2414;
    static constexpr UINT ID_DOCUMENTS_REFRESH = 1124;
    static constexpr UINT ID_DOCUMENTS_SMALL = 12572;
    static constexpr UINT ID_DOCUMENTS_LARGE = 12573;
    static constexpr UINT ID_DOCUMENTS_COLLAPSE = 12584;
    // The Documents tab's Document Manager: the selected document's window.
    static constexpr UINT ID_DOCUMENT_RESTORE = 12526;
    static constexpr UINT ID_DOCUMENT_MINIMIZE = 12528;
    static constexpr UINT ID_DOCUMENT_MAXIMIZE = 12530;
    static constexpr int kSmallDocumentCell = 64;
    static constexpr int kLargeDocumentCell = 96;

    // Joins the main frame's broadcast through its base, and the Documents and Navigator tabs'
    // when the frame holds them.
    explicit CViewCt(CXTPMDIFrameWnd& frame);
    // Another Documents pane (as a test gives it).
    void SetDocumentsPane(IDocumentsPane* pane) { m_documents = pane; }

    // Document changes go on to the Documents tab, except while a tool drags or the active
    // document steps through its history.
    void OnUpdate(IDocumentView* pSender, LPARAM lHint, CObject* pHint) override;

private:
    void OnDocumentsRefresh();
    void OnDocumentsSize(UINT nID);
    void OnUpdateDocumentsSize(CCmdUI* pCmdUI);
    void OnDocumentsCollapse();
    void OnStudioTab(UINT nID);
    void OnDocumentWindow(UINT nID);
    void OnUpdateDocumentWindow(CCmdUI* pCmdUI);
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
    void OnNavigatorSlider();
    void OnZoomSlider();
    // The zoom slider of the command bars, or the Navigator's, shows the active view's zoom.
    void OnUpdateZoomSlider(CCmdUI* pCmdUI);

    CXTPMDIFrameWnd& m_frame;
    IDocumentsPane* m_documents = nullptr;
    INavigatorSlider* m_navigator = nullptr;
    DECLARE_MESSAGE_MAP()
};

// The zoom of the view in per mille.
int CurrentZoom(const CTavrinView& view);

void RegisterViewTarget(CommandTargetRegistry& registry);
