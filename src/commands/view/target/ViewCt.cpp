/*
 * Turns menu commands and tab broadcasts into calls on views, on the Documents tab and on document
 * windows. View commands look up the active view afresh, so no view pointer is kept between calls.
 * Zooms travel in per mille: SetViewZoom writes them and CurrentZoom reads them back, so handlers
 * and update rules compare on one scale. The ruler, grid and snapping switches change the view
 * first and then copy its resulting state into the preferences. The constructor looks up the
 * Documents and Navigator tabs once; either pointer may stay null, and the handlers test for that.
 */
#include "src/commands/view/target/ViewCt.h"

#include "platform/ui/bars/XTPControlWidgets.h"
#include "platform/ui/bars/XTPMDIFrameWnd.h"
#include "platform/ui/core/CmdUI.h"
#include "platform/ui/dialog/Dialog.h"
#include "src/commands/view/target/DocumentsPane.h"
#include "src/commands/view/target/NavigatorSlider.h"
#include "src/commands/view/ViewCommandIds.h"
#include "src/commands/view/target/PrintSizeZoom.h"
#include "src/document/doc/HintFormatChange.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/HintCodes.h"
#include "src/settings/Preferences.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/docview/ViewZoom.h"
#include "src/view/toolbase/ActiveView.h"
#include "src/view/toolbase/BaseMt.h"
#include "src/view/toolbase/StudioPaneHooks.h"
#include "src/view/toolbase/ToolManager.h"

#include <QMdiSubWindow>
#include <QScreen>

#include <cmath>
#include <set>

// The slider id appears twice because the notification code tells the sources apart: the
// Navigator's scroll arrives with its own code, a plain command from the bars without one. The
// three document window commands are ranges of one id so that their shared handler receives the
// id; one range from 12526 to 12530 would also catch 12527 and 12529.
BEGIN_MESSAGE_MAP(CViewCt, CViewToolOptionsCt)
    ON_COMMAND(ID_VIEW_NORMAL, &CViewCt::OnViewNormal)
    ON_UPDATE_COMMAND_UI(ID_VIEW_NORMAL, &CViewCt::OnUpdateViewNormal)
    ON_COMMAND(ID_ZOOM_TO_FIT, &CViewCt::OnZoomToFit)
    ON_UPDATE_COMMAND_UI(ID_ZOOM_TO_FIT, &CViewCt::OnUpdateNeedsView)
    ON_COMMAND(ID_ZOOM_TO_PRINT_SIZE, &CViewCt::OnZoomToPrintSize)
    ON_UPDATE_COMMAND_UI(ID_ZOOM_TO_PRINT_SIZE, &CViewCt::OnUpdateNeedsView)
    ON_CONTROL(INavigatorSlider::kSliderScrolled, INavigatorSlider::kSliderId, &CViewCt::OnNavigatorSlider)
    ON_COMMAND(INavigatorSlider::kSliderId, &CViewCt::OnZoomSlider)
    ON_UPDATE_COMMAND_UI(INavigatorSlider::kSliderId, &CViewCt::OnUpdateZoomSlider)
    ON_COMMAND(ID_ZOOM_IN, &CViewCt::OnZoomIn)
    ON_UPDATE_COMMAND_UI(ID_ZOOM_IN, &CViewCt::OnUpdateZoomIn)
    ON_COMMAND(ID_ZOOM_OUT, &CViewCt::OnZoomOut)
    ON_UPDATE_COMMAND_UI(ID_ZOOM_OUT, &CViewCt::OnUpdateZoomOut)
    ON_COMMAND(ID_VIEW_RULERS, &CViewCt::OnViewRulers)
    ON_UPDATE_COMMAND_UI(ID_VIEW_RULERS, &CViewCt::OnUpdateViewRulers)
    ON_COMMAND(ID_VIEW_GRID, &CViewCt::OnViewGrid)
    ON_UPDATE_COMMAND_UI(ID_VIEW_GRID, &CViewCt::OnUpdateViewGrid)
    ON_COMMAND(ID_VIEW_PIXELGRID, &CViewCt::OnViewPixelGrid)
    ON_UPDATE_COMMAND_UI(ID_VIEW_PIXELGRID, &CViewCt::OnUpdateViewPixelGrid)
    ON_COMMAND(ID_VIEW_GUIDES, &CViewCt::OnViewGuides)
    ON_UPDATE_COMMAND_UI(ID_VIEW_GUIDES, &CViewCt::OnUpdateViewGuides)
    ON_COMMAND(ID_SNAPPING, &CViewCt::OnSnapping)
    ON_UPDATE_COMMAND_UI(ID_SNAPPING, &CViewCt::OnUpdateSnapping)
    ON_COMMAND(ID_SNAPTOGRID, &CViewCt::OnSnapToGrid)
    ON_UPDATE_COMMAND_UI(ID_SNAPTOGRID, &CViewCt::OnUpdateSnapToGrid)
    ON_COMMAND(ID_SNAPTOGUIDES, &CViewCt::OnSnapToGuides)
    ON_UPDATE_COMMAND_UI(ID_SNAPTOGUIDES, &CViewCt::OnUpdateSnapToGuides)
    ON_COMMAND(ID_SNAP_TO_DOCUMENT, &CViewCt::OnSnapToDocument)
    ON_UPDATE_COMMAND_UI(ID_SNAP_TO_DOCUMENT, &CViewCt::OnUpdateSnapToDocument)
    ON_COMMAND_RANGE(ID_UNITS_PIXELS, ID_UNITS_PERCENT, &CViewCt::OnUnits)
    ON_UPDATE_COMMAND_UI_RANGE(ID_UNITS_PIXELS, ID_UNITS_PERCENT, &CViewCt::OnUpdateUnits)
    ON_COMMAND(CViewCt::ID_DOCUMENTS_REFRESH, &CViewCt::OnDocumentsRefresh)
    ON_COMMAND_RANGE(CViewCt::ID_DOCUMENTS_SMALL, CViewCt::ID_DOCUMENTS_LARGE, &CViewCt::OnDocumentsSize)
    ON_UPDATE_COMMAND_UI_RANGE(CViewCt::ID_DOCUMENTS_SMALL, CViewCt::ID_DOCUMENTS_LARGE, &CViewCt::OnUpdateDocumentsSize)
    ON_COMMAND(CViewCt::ID_DOCUMENTS_COLLAPSE, &CViewCt::OnDocumentsCollapse)
    ON_COMMAND_RANGE(ID_PANE_COLLAPSE, ID_PANE_CLOSE, &CViewCt::OnStudioTab)
    ON_COMMAND_RANGE(CViewCt::ID_DOCUMENT_RESTORE, CViewCt::ID_DOCUMENT_RESTORE, &CViewCt::OnDocumentWindow)
    ON_COMMAND_RANGE(CViewCt::ID_DOCUMENT_MINIMIZE, CViewCt::ID_DOCUMENT_MINIMIZE, &CViewCt::OnDocumentWindow)
    ON_COMMAND_RANGE(CViewCt::ID_DOCUMENT_MAXIMIZE, CViewCt::ID_DOCUMENT_MAXIMIZE, &CViewCt::OnDocumentWindow)
    ON_UPDATE_COMMAND_UI(CViewCt::ID_DOCUMENT_RESTORE, &CViewCt::OnUpdateDocumentWindow)
    ON_UPDATE_COMMAND_UI(CViewCt::ID_DOCUMENT_MINIMIZE, &CViewCt::OnUpdateDocumentWindow)
    ON_UPDATE_COMMAND_UI(CViewCt::ID_DOCUMENT_MAXIMIZE, &CViewCt::OnUpdateDocumentWindow)
END_MESSAGE_MAP()

namespace {

// Both the zoom of 100 % and the denominator of every zoom set here.
constexpr int kOneToOne = 1000;
// These two limits only decide when Zoom Out and Zoom In are enabled; SetViewZoom does not clamp
// to them. 50 is 5 % and 32000 is 3200 %.
constexpr int kLowestZoom = 50;
constexpr int kHighestZoom = 32000;
// The units of the Units entries, in command id order: pixels, inches, centimetres, points, percent.
constexpr int kViewUnits[] = {7, 1, 0, 3, 22};

CTavrinView* ActiveView() { return CTavrinView::GetMDIActiveView(); }

// The table is indexed by the distance from the first id, so the ids must stay consecutive and in
// table order: 12387 - 12385 = 2 gives unit 0. There is no range check; the message map's range
// admits just the five ids.
int UnitOfCommand(UINT id) { return kViewUnits[id - ID_UNITS_PIXELS]; }

void SetViewZoom(CTavrinView& view, int perMille) { view.SetZoom(perMille, kOneToOne); }

// The view recomputes its zoom and frame: fitting the picture, or keeping the zoom.
void RefitView(CTavrinView& view, bool fitToWindow)
{
    // The hint lives on the stack, so it is valid only during the call below. Its two flags are
    // always opposite.
    CHintFormatChange hint;
    hint.m_formatChanged = !fitToWindow;
    hint.m_fitToWindow = fitToWindow;
    // Called on this view directly, not through the document, so other views of the same document
    // are not refitted with it.
    view.OnUpdate(nullptr, Hint::FormatChanged, &hint);
}

// Enabled with a view, ticked as the switch says.
void UpdateSwitch(CCmdUI* pCmdUI, bool (*isOn)(const CTavrinView&))
{
    // The rule is a plain function pointer, so the lambdas passed in cannot capture anything. It
    // runs only with a view; without one the entry is disabled and unticked.
    const CTavrinView* view = ActiveView();
    pCmdUI->Enable(view != nullptr);
    pCmdUI->SetCheck(view && isOn(*view) ? 1 : 0);
}

} // namespace

// Scales a length of 1000 by the view's zoom, so the result is the zoom itself: at half size 1000
// becomes 500.
int CurrentZoom(const CTavrinView& view) { return view.ScaleByZoom(kOneToOne); }

CViewCt::CViewCt(CXTPMDIFrameWnd& frame) : CViewToolOptionsCt(frame), m_frame(frame)
{
    // The Documents tab's menu commands come through its broadcast.
    if (OUIBroadcast* tab = frame.GetStudioTab(kDocumentsPaneId)) {
        // A tab that does not implement the interface leaves the pointer null but is still
        // observed, so its commands arrive and the handlers must cope without a pane.
        m_documents = dynamic_cast<IDocumentsPane*>(tab);
        tab->AddObserver(this);
        AddBroadcast(tab);
    }
    // So do the Navigator tab's zoom buttons and slider.
    if (OUIBroadcast* tab = frame.GetStudioTab(INavigatorSlider::kPaneId)) {
        m_navigator = dynamic_cast<INavigatorSlider*>(tab);
        tab->AddObserver(this);
        AddBroadcast(tab);
    }
}

void CViewCt::OnUpdate(IDocumentView*, LPARAM lHint, CObject* pHint)
{
    // Without the pane there is nobody to pass changes to.
    if (!m_documents) return;
    const CBaseMt* tool = CToolManager::Instance().GetCurrentTool();
    CTavrinDoc* document = GetActiveDocument();
    // While a tool tracks or the document is busy or in a quiet update, the hint is dropped and
    // only the document is reported. With a tool tracking and no active document, nothing is
    // passed on.
    if ((tool && tool->IsTracking()) || (document && (document->IsBusy() || document->IsQuietUpdate()))) {
        if (document) m_documents->OnDocumentUpdateHeld(document);
        return;
    }
    // The sender is ignored and the active document stands for the change. It can be null here,
    // when no document is active and no tool is tracking, so a pane has to accept null.
    m_documents->OnDocumentUpdate(document, lHint, pHint);
}

void CViewCt::OnDocumentsRefresh()
{
    if (m_documents) m_documents->RefreshCells();
}

void CViewCt::OnDocumentsSize(UINT nID)
{
    // Any id but the small one counts as large, which holds because the mapped range has just
    // these two ids.
    const int side = nID == ID_DOCUMENTS_SMALL ? kSmallDocumentCell : kLargeDocumentCell;
    // Stored even when the tab is missing, because the ticks are read from the preference and not
    // from the pane.
    GetPreferences().SetDocumentsTabItemHeight(side);
    if (m_documents) m_documents->SetCellSize(side);
}

void CViewCt::OnUpdateDocumentsSize(CCmdUI* pCmdUI)
{
    const int side = pCmdUI->m_nID == ID_DOCUMENTS_SMALL ? kSmallDocumentCell : kLargeDocumentCell;
    // A stored height other than 64 or 96 ticks neither entry.
    pCmdUI->SetCheck(GetPreferences().GetDocumentsTabItemHeight() == side ? 1 : 0);
}

void CViewCt::OnDocumentsCollapse()
{
    if (m_documents) m_documents->ToggleCollapse();
}

void CViewCt::OnStudioTab(UINT nID)
{
    // With no hook set the commands do nothing. The id is handed on because one hook serves
    // collapse, expand, help and close.
    if (const auto& run = GetStudioPaneHooks().currentTabCommand) run(nID);
}

void CViewCt::OnDocumentWindow(UINT nID)
{
    // Asked for on each command, since the selection may have changed. Null covers both a missing
    // tab and no selected cell.
    QMdiSubWindow* window = m_documents ? m_documents->GetSelectedWindow() : nullptr;
    if (!window) return;
    window->setFocus();
    if (nID == ID_DOCUMENT_MINIMIZE) window->showMinimized();
    else if (nID == ID_DOCUMENT_MAXIMIZE) window->showMaximized();
    else window->showNormal();
}

// Minimise and maximise while the window is not already so; restore once it is either.
void CViewCt::OnUpdateDocumentWindow(CCmdUI* pCmdUI)
{
    const QMdiSubWindow* window = m_documents ? m_documents->GetSelectedWindow() : nullptr;
    // Without a window both flags are false, so all three entries end up disabled.
    const bool minimized = window && window->isMinimized(), maximized = window && window->isMaximized();
    switch (pCmdUI->m_nID) {
    case ID_DOCUMENT_MINIMIZE: pCmdUI->Enable(window && !minimized); break;
    case ID_DOCUMENT_MAXIMIZE: pCmdUI->Enable(window && !maximized); break;
    default: pCmdUI->Enable(minimized || maximized); break;
    }
}

void RegisterViewTarget(CommandTargetRegistry& registry)
{
    // Only a factory is filed; each call builds a new target for the given frame and hands its
    // ownership to the caller.
    registry.Add(CViewCt::kFramePosition, [](CXTPMDIFrameWnd& frame) { return std::make_unique<CViewCt>(frame); });
}

void CViewCt::OnUpdateNeedsView(CCmdUI* pCmdUI) { pCmdUI->Enable(ActiveView() != nullptr); }

void CViewCt::OnViewNormal()
{
    if (CTavrinView* view = ActiveView()) SetViewZoom(*view, kOneToOne);
}

void CViewCt::OnUpdateViewNormal(CCmdUI* pCmdUI)
{
    // Ticked at exactly 1000; a fitted zoom of 999 leaves the entry unticked.
    UpdateSwitch(pCmdUI, [](const CTavrinView& view) { return CurrentZoom(view) == kOneToOne; });
}

void CViewCt::OnZoomToFit()
{
    if (CTavrinView* view = ActiveView()) RefitView(*view, true);
}

void CViewCt::OnZoomToPrintSize()
{
    CTavrinView* view = ActiveView();
    const CTavrinDoc* document = view ? view->GetDocument() : nullptr;
    if (!document) return;
    const QScreen* screen = view->screen();
    // Qt reports the logical resolution as a fraction, while the zoom calculation takes whole
    // pixels per inch, so 95.6 becomes 96. A view without a screen also uses 96; a document of 300
    // per inch is then shown at 320, or 32 %.
    const int pixelsPerInch = screen ? int(std::lround(screen->logicalDotsPerInchX())) : 96;
    SetViewZoom(*view, PrintSizeZoom(pixelsPerInch, document->GetResolution()));
}

void CViewCt::OnNavigatorSlider()
{
    // The notification brings no position with it, so the step is read back from the tab.
    if (CTavrinView* view = ActiveView(); view && m_navigator)
        SetViewZoom(*view, ZoomOfNavigatorStep(m_navigator->GetSliderStep()));
}

// The slider of the command bars: its position is the preset level to show.
void CViewCt::OnZoomSlider()
{
    CXTPCommandBars* bars = m_frame.GetCommandBars();
    // Missing command bars, or a control that is not a slider, leave this null, and the zoom stays
    // as it is.
    auto* slider = dynamic_cast<CXTPControlSlider*>(bars ? bars->FindControl(0, int(INavigatorSlider::kSliderId), false, true)
                                                         : nullptr);
    if (CTavrinView* view = ActiveView(); view && slider) SetViewZoom(*view, ZoomOfNavigatorStep(slider->GetPos()));
}

void CViewCt::OnUpdateZoomSlider(CCmdUI* pCmdUI)
{
    const CTavrinView* view = ActiveView();
    pCmdUI->Enable(view != nullptr);
    // With no zoom to show, the slider keeps its last position.
    if (!view) return;
    const int step = NavigatorStepOfZoom(CurrentZoom(*view));
    // One rule serves both sliders: a request from a slider on the bars moves that one, and any
    // other goes to the Navigator.
    if (auto* slider = dynamic_cast<CXTPControlSlider*>(CXTPControl::FromUI(pCmdUI))) slider->SetPos(step);
    else if (m_navigator) m_navigator->ShowSliderStep(step);
}

void CViewCt::OnZoomIn()
{
    // The starting zoom need not be a preset level; print size, for example, may have left it at
    // 320.
    if (CTavrinView* view = ActiveView()) SetViewZoom(*view, GetNextZoomLevel(CurrentZoom(*view), true));
}

void CViewCt::OnUpdateZoomIn(CCmdUI* pCmdUI)
{
    const CTavrinView* view = ActiveView();
    // Strictly below the limit: 31999 still enables the entry, 32000 does not.
    pCmdUI->Enable(view && CurrentZoom(*view) < kHighestZoom);
}

void CViewCt::OnZoomOut()
{
    if (CTavrinView* view = ActiveView()) SetViewZoom(*view, GetNextZoomLevel(CurrentZoom(*view), false));
}

void CViewCt::OnUpdateZoomOut(CCmdUI* pCmdUI)
{
    const CTavrinView* view = ActiveView();
    // At 50 or less the entry is disabled; 51 still enables it.
    pCmdUI->Enable(view && CurrentZoom(*view) > kLowestZoom);
}

void CViewCt::OnViewRulers()
{
    CTavrinView* view = ActiveView();
    if (!view) return;
    view->ShowRulers(!view->AreRulersShown());
    // Read back from the view, so the preference holds the state the view really took.
    GetPreferences().SetShowRulers(view->AreRulersShown());
    // The grids only need a repaint, but rulers need the frame computed again; false keeps the
    // zoom while doing so.
    RefitView(*view, false);
}

void CViewCt::OnUpdateViewRulers(CCmdUI* pCmdUI)
{
    UpdateSwitch(pCmdUI, [](const CTavrinView& view) { return view.AreRulersShown(); });
}

void CViewCt::OnViewGrid()
{
    CTavrinView* view = ActiveView();
    if (!view) return;
    view->ShowGrid(!view->IsGridShown());
    GetPreferences().SetShowGrid(view->IsGridShown());
    // The setter is followed by a repaint of the whole view, not of a single area.
    view->InvalidateAll();
}

void CViewCt::OnUpdateViewGrid(CCmdUI* pCmdUI)
{
    UpdateSwitch(pCmdUI, [](const CTavrinView& view) { return view.IsGridShown(); });
}

void CViewCt::OnViewPixelGrid()
{
    CTavrinView* view = ActiveView();
    if (!view) return;
    view->SetPixelGridShown(!view->IsPixelGridShown());
    GetPreferences().SetShowPixelGrid(view->IsPixelGridShown());
    view->InvalidateAll();
}

void CViewCt::OnUpdateViewPixelGrid(CCmdUI* pCmdUI)
{
    UpdateSwitch(pCmdUI, [](const CTavrinView& view) { return view.IsPixelGridShown(); });
}

void CViewCt::OnViewGuides()
{
    if (CTavrinView* view = ActiveView()) view->ShowGuides(!view->AreGuidesVisible());
}

void CViewCt::OnUpdateViewGuides(CCmdUI* pCmdUI)
{
    UpdateSwitch(pCmdUI, [](const CTavrinView& view) { return view.AreGuidesVisible(); });
}

void CViewCt::OnSnapping()
{
    CTavrinView* view = ActiveView();
    if (!view) return;
    // Flips just this flag; the separate grid, guides and document flags keep their values.
    view->SetSnapping(!view->IsSnapping());
    GetPreferences().SetSnapping(view->IsSnapping());
}

void CViewCt::OnUpdateSnapping(CCmdUI* pCmdUI)
{
    UpdateSwitch(pCmdUI, [](const CTavrinView& view) { return view.IsSnapping(); });
}

void CViewCt::OnSnapToGrid()
{
    CTavrinView* view = ActiveView();
    if (!view) return;
    view->SetSnapToGrid(!view->GetSnapToGrid());
    GetPreferences().SetSnapToGrid(view->GetSnapToGrid());
}

void CViewCt::OnUpdateSnapToGrid(CCmdUI* pCmdUI)
{
    UpdateSwitch(pCmdUI, [](const CTavrinView& view) { return view.GetSnapToGrid(); });
}

void CViewCt::OnSnapToGuides()
{
    CTavrinView* view = ActiveView();
    if (!view) return;
    view->SetSnapToGuides(!view->GetSnapToGuides());
    GetPreferences().SetSnapToGuides(view->GetSnapToGuides());
}

void CViewCt::OnUpdateSnapToGuides(CCmdUI* pCmdUI)
{
    UpdateSwitch(pCmdUI, [](const CTavrinView& view) { return view.GetSnapToGuides(); });
}

void CViewCt::OnSnapToDocument()
{
    CTavrinView* view = ActiveView();
    if (!view) return;
    // The view calls these edges and the preference calls them the document; both hold the same
    // switch.
    view->SetSnapToEdges(!view->GetSnapToEdges());
    GetPreferences().SetSnapToDocument(view->GetSnapToEdges());
}

void CViewCt::OnUpdateSnapToDocument(CCmdUI* pCmdUI)
{
    UpdateSwitch(pCmdUI, [](const CTavrinView& view) { return view.GetSnapToEdges(); });
}

void CViewCt::OnUnits(UINT nID)
{
    const int unit = UnitOfCommand(nID);
    // Stored before the views are visited and also when none is open, as the Units entries do not
    // depend on an active view.
    GetPreferences().SetUnits(unit);
    // A set, so a document with several views is updated once: two views on one document mean two
    // unit changes but a single update.
    std::set<CTavrinDoc*> documents;
    for (CTavrinView* view : CTavrinView::AllViews()) {
        view->SetRulerUnits(unit);
        if (CTavrinDoc* document = view->GetDocument()) documents.insert(document);
    }
    // A display setting: the documents are redrawn, not marked changed.
    for (CTavrinDoc* document : documents) document->UpdateAllViews(nullptr, Hint::EverythingChanged);
}

// Compares with the preference, so the tick is right without any view; a stored unit outside the
// table ticks no entry.
void CViewCt::OnUpdateUnits(CCmdUI* pCmdUI) { pCmdUI->SetCheck(GetPreferences().GetUnits() == UnitOfCommand(pCmdUI->m_nID) ? 1 : 0); }
