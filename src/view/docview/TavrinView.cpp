/*
 * Sets a document view up and keeps its switches, shown channels and selection outline state. The
 * constructor registers the view in a process-wide set, which the active-view lookup searches and
 * the destructor leaves again. Scrolling, zooming and activation are passed to the hint listeners
 * through the main window, and the first two also bring the rulers and the render cache into line.
 * Setters that change the picture invalidate it; the snapping setters only store their state.
 */
#include "src/view/docview/TavrinView.h"

#include "platform/ui/WinApp.h"
#include "src/settings/Preferences.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/view/toolbase/ToolManager.h"
#include "src/view/docview/ViewHost.h"
#include "src/view/hints/ActivateViewHint.h"
#include "src/document/hints/HintCodes.h"
#include "src/view/render/ViewRenderCache.h"
#include "src/view/docview/TavrinViewConstrainMan.h"
#include "src/view/grid/SnapGrid.h"
#include "src/view/rulers/RulerGeometry.h"
#include "src/view/rulers/RulerMan.h"
#include "src/view/rulers/RulerTileModel.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

std::set<CTavrinView*>& Views()
{
    // Holds plain pointers without owning them; each view enters and removes itself.
    static std::set<CTavrinView*> views;
    return views;
}

} // namespace

// Null when there is no main window or it is not a document view host; callers must check.
IDocumentViewHost* GetDocumentViewHost() { return dynamic_cast<IDocumentViewHost*>(AfxGetMainWnd()); }

CTavrinView::CTavrinView(QWidget* parent) : CBaseScrollView(parent)
{
    Views().insert(this);
    // Qt no longer clears the background before a paint, so painting must cover the whole exposed
    // area.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt reports moves only while a button is down.
    setMouseTracking(true);
    setAcceptDrops(true);
    const CPreferences& preferences = GetPreferences();
    m_snapGrid = std::make_unique<CSnapGrid>();
    m_snapGrid->SetColour(preferences.GetSnapgridColour());
    m_snapGrid->SetStyle(CSnapGrid::kStyleLines);
    m_pixelGrid = std::make_unique<CSnapGrid>();
    m_rulerTiles = std::make_unique<CRulerSingleTile>();
    m_rulerMan = new CRulerMan(this);
    m_rulerMan->SetOwner(this);
    m_rulerMan->SetTileModel(m_rulerTiles.get());
    m_constrainMan = std::make_unique<CTavrinViewConstrainMan>(nullptr, this);
    // A new window continues the look of the one in use; the first takes the preferences.
    bool gridShown = false, pixelGridShown = false, rulersShown = false;
    if (const CTavrinView* active = GetMDIActiveView()) {
        m_snapping = active->m_snapping;
        m_snapToGrid = active->m_snapToGrid;
        m_snapToGuides = active->m_snapToGuides;
        m_snapToDocument = active->m_snapToDocument;
        gridShown = active->IsGridShown();
        pixelGridShown = active->IsPixelGridShown();
        rulersShown = active->AreRulersShown();
    } else {
        m_snapping = preferences.GetSnapping();
        m_snapToGrid = preferences.GetSnapToGrid();
        m_snapToGuides = preferences.GetSnapToGuides();
        m_snapToDocument = preferences.GetSnapToDocument();
        gridShown = preferences.GetShowGrid();
        pixelGridShown = preferences.GetShowPixelGrid();
        rulersShown = preferences.GetShowRulers();
    }
    m_snapGrid->SetShown(gridShown);
    m_pixelGrid->SetShown(pixelGridShown);
    m_rulerMan->ShowRulers(rulersShown);
    // The unit comes from the preferences in both cases, not from the active view.
    SetRulerUnits(preferences.GetUnits());
    SetScrollBarModes(CScrollLayout::kShownWhenNeeded, CScrollLayout::kShownWhenNeeded);
    StartSelectionTimer();
}

CTavrinView::~CTavrinView()
{
    Views().erase(this);
    // The tool manager must drop its pointer too, or it could reach a destroyed view.
    CToolManager::Instance().ForgetView(this);
}

const std::set<CTavrinView*>& CTavrinView::AllViews() { return Views(); }

// Null without a main window, an MDI area or an active sub-window, and also when the active
// sub-window holds no document view.
CTavrinView* CTavrinView::GetMDIActiveView()
{
    CWnd* main = AfxGetMainWnd();
    QMdiArea* area = main ? main->GetWidget()->findChild<QMdiArea*>() : nullptr;
    QMdiSubWindow* active = area ? area->activeSubWindow() : nullptr;
    if (!active) return nullptr;
    // The view class has no meta-object of its own, so a typed child search would take any widget.
    for (CTavrinView* view : Views())
        if (active->isAncestorOf(view)) return view;
    return nullptr;
}

void CTavrinView::SendMainFrameCommand(UINT id)
{
    if (CWnd* main = AfxGetMainWnd()) main->SendMessage(WM_COMMAND, id);
}

// Null when no document is attached or it is of another class, which is why the callers here test
// the result.
CTavrinDoc* CTavrinView::GetDocument() const { return DynamicDowncast<CTavrinDoc>(CView::GetDocument()); }

// --- Life cycle ---

void CTavrinView::OnInitialUpdate()
{
    // The shown set starts as channels 0 to 2, numbered for RGB; a document in another mode needs
    // its own set before the first paint.
    if (const CTavrinDoc* document = GetDocument()) FollowColourMode(*document);
    OnFormatChange(nullptr);
    CBaseScrollView::OnInitialUpdate();
    InvalidateAll();
}

void CTavrinView::OnActivateView(bool activate, CView* activatedView, CView* deactivatedView)
{
    CBaseScrollView::OnActivateView(activate, activatedView, deactivatedView);
    // Read again at each activation, so a unit changed while another view was in use takes effect
    // here.
    if (activate) SetRulerUnits(GetPreferences().GetUnits());
    // Lives on the stack, so listeners must not keep the pointer after the call.
    CActivateViewHint hint;
    hint.m_activating = activate ? 1 : 0;
    hint.m_activatedView = activatedView;
    hint.m_deactivatedView = deactivatedView;
    NotifyListeners(Hint::ViewActivated, &hint);
}

void CTavrinView::OnUpdateFrameTitle()
{
    if (auto* frame = dynamic_cast<IDocumentViewFrame*>(GetParent())) frame->OnUpdateFrameTitle(true);
}

void CTavrinView::OnSize()
{
    CRect client;
    GetClientRect(&client);
    // The cache is as large as the client area, so a resize replaces it and its contents. An empty
    // client area, as in a collapsed window, keeps the old one.
    if (client.Width() > 0 && client.Height() > 0) m_renderCache = CViewRenderCache::Create(client.Size());
    CBaseScrollView::OnSize();
    m_rulerMan->Layout();
}

void CTavrinView::GetViewInsets(CRect& insets) const
{
    insets.SetRectEmpty();
    // Without rulers all four insets stay zero; with them only the left and top edges are set.
    if (!m_rulerMan || !m_rulerMan->AreRulersShown()) return;
    insets.left = RulerGeometry::kCornerSize;
    insets.top = RulerGeometry::kCornerSize;
}

void CTavrinView::OnScrolled(CSize delta)
{
    NotifyListeners(Hint::ViewZoomOrScrollChanged, nullptr);
    UpdateRulerTransforms();
    if (m_renderCache) m_renderCache->Scroll(delta);
}

void CTavrinView::OnZoomChanged()
{
    NotifyListeners(Hint::ViewZoomOrScrollChanged, nullptr);
    UpdateRulerTransforms();
    // A new scale changes every view pixel, so nothing cached can stay, whereas a scroll only
    // passes its shift to the cache.
    if (m_renderCache) m_renderCache->InvalidateAll();
    if (CTavrinDoc* document = GetDocument()) document->UpdateFrameCounts();
}

void CTavrinView::NotifyListeners(LPARAM hint, CObject* hintObject)
{
    if (IDocumentViewHost* host = GetDocumentViewHost()) host->NotifyHintListeners(this, hint, hintObject);
}

// --- Channels and switches ---

bool CTavrinView::IsChannelVisible(int channel) const
{
    if (channel != CTavrinDoc::kAllColourChannels) return m_shownChannels.count(channel) != 0;
    const CTavrinDoc* document = GetDocument();
    // Without a document three colour channels are assumed, matching the initial set.
    const int count = document ? document->GetColourChannelCount() : 3;
    for (int c = 0; c < count; ++c)
        if (!m_shownChannels.count(c)) return false;
    return true;
}

void CTavrinView::SetChannelVisible(int channel, bool show, bool clearFirst)
{
    // Clearing first and then showing one channel leaves that channel alone on view.
    if (clearFirst) m_shownChannels.clear();
    if (channel == CTavrinDoc::kAllColourChannels) {
        const CTavrinDoc* document = GetDocument();
        const int count = document ? document->GetColourChannelCount() : 3;
        for (int c = 0; c < count; ++c) {
            if (show)
                m_shownChannels.insert(c);
            else
                m_shownChannels.erase(c);
        }
    } else if (show) {
        m_shownChannels.insert(channel);
    } else if (m_shownChannels.size() > 1) {
        m_shownChannels.erase(channel);
    }
    // Goes straight to this view's own hint handler, so other views of the document keep their
    // channels. It runs even when the set did not change.
    OnUpdate(this, Hint::ShownChannelsChanged, nullptr);
}

void CTavrinView::ShowGuides(bool show)
{
    if (show == m_guidesShown) return;
    m_guidesShown = show;
    InvalidateAll();
}

void CTavrinView::SetSnapToGrid(bool on)
{
    m_snapToGrid = on;
    // Turning one kind of snapping on also turns on the main switch, without which it would have
    // no effect. Turning it off leaves the main switch alone, as the other kinds may still be in
    // use. The two setters below follow the same rule.
    if (on) m_snapping = true;
}

void CTavrinView::SetSnapToGuides(bool on)
{
    m_snapToGuides = on;
    if (on) m_snapping = true;
}

void CTavrinView::SetSnapToEdges(bool on)
{
    m_snapToDocument = on;
    if (on) m_snapping = true;
}

void CTavrinView::SetShowLayersExtent(bool on)
{
    if (on == m_showLayersExtent) return;
    m_showLayersExtent = on;
    InvalidateAll();
}

// --- Selection outline ---

void CTavrinView::HideSelectionOutline()
{
    m_selectionOutlineShown = false;
    // Only the selection's bounds are invalidated, while a change of display mode repaints the
    // whole view.
    InvalidateSelectionBounds();
}

void CTavrinView::ShowSelectionOutline()
{
    m_selectionOutlineShown = true;
    InvalidateSelectionBounds();
}

void CTavrinView::SetSelectionDisplayMode(int mode)
{
    m_selectionDisplayMode = mode;
    // Called after the mode is stored, because the timer runs only for marching dashes: going from
    // 0 to 1 must stop it.
    KeepSelectionTimer();
    InvalidateAll();
}

void CTavrinView::StartSelectionTimer()
{
    // Records the wish only; whether the timer really runs is decided in KeepSelectionTimer, so a
    // tool may call this with no selection present.
    m_marchWanted = true;
    KeepSelectionTimer();
}

void CTavrinView::StopSelectionTimer()
{
    m_marchWanted = false;
    KeepSelectionTimer();
}

void CTavrinView::SetOffsetOutline(bool shown, CSize offset)
{
    // Nothing is invalidated here, so the change waits for the next repaint.
    m_offsetOutlineShown = shown;
    m_offsetOutline = offset;
}
