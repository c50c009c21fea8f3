// Painting the document view from its render cache, and the march of the selection outline.
#include "src/view/docview/TavrinView.h"

#include "platform/ui/view/DC.h"
#include "src/settings/Preferences.h"
#include "src/document/doc/ColourManager.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/view/docview/ImageMapDisplay.h"
#include "src/view/toolbase/BaseMt.h"
#include "src/view/toolbase/ToolManager.h"
#include "src/util/region/Region.h"
#include "src/view/render/DrawDocument.h"
#include "src/view/render/ViewOverlays.h"
#include "src/view/render/ViewRenderCache.h"
#include "src/view/grid/SnapGrid.h"

#include <QPainter>
#include <QRegion>

#include <vector>

ViewDrawState CTavrinView::MakeDrawState() const
{
    ViewDrawState state;
    state.document = GetDocument();
    state.docToView = GetDocToViewTransform();
    state.viewToDoc = GetViewToDocTransform();
    state.zoomPercent = ScaleByZoom(100);
    state.shownChannels = m_shownChannels;
    state.showLayersExtent = m_showLayersExtent;
    state.guidesShown = m_guidesShown;
    state.selectionOutlineShown = m_selectionOutlineShown;
    state.selectionDisplayMode = m_selectionDisplayMode;
    state.dashPhase = m_dashPhase;
    state.offsetOutlineShown = m_offsetOutlineShown;
    state.imageMapsShown = AreHotspotsShown();
    state.offsetOutline = m_offsetOutline;
    if (CBaseMt* tool = CToolManager::Instance().GetCurrentTool())
        state.toolOverlay = [tool](CLayer& tile, const O2DLtBase& docToView) { tool->OnRenderView(tile, docToView); };
    state.preferences = ViewDrawPreferences::Read(GetPreferences());
    // The one-pixel grid follows the preferences as they are now.
    ConfigurePixelGrid(*m_pixelGrid, state.preferences);
    state.pixelGrid = m_pixelGrid.get();
    state.snapGrid = m_snapGrid.get();
    if (state.document) state.displayTransform = CColourManager(state.document).CreateDisplayColourTransform(false);
    return state;
}

void CTavrinView::OnDraw(CDC* dc)
{
    CRect clip;
    if (dc->GetClipBox(&clip) == NULLREGION) return;
    QPainter& painter = *dc->GetPainter();
    if (!m_renderCache) {
        painter.fillRect(QRect(clip.left, clip.top, clip.Width(), clip.Height()),
                         QColor(GetRValue(kViewMarginColour), GetGValue(kViewMarginColour), GetBValue(kViewMarginColour)));
        return;
    }
    if (m_renderCache->HasInvalid()) RedrawRenderCache(MakeDrawState(), *m_renderCache);
    // Piece by piece, so that a paint of a few small pieces (a step of the dashes) copies only those.
    for (const CRect& piece : dc->GetClipPieces()) m_renderCache->PaintTo(painter, piece);
    m_dashesInView = true; // what the view shows may have changed: the next step finds out
    KeepSelectionTimer();  // a selection shown for the first time starts the march
    DrawViewImageMaps(*dc, *this);
    CToolManager& tools = CToolManager::Instance();
    CBaseMt* tool = tools.GetCurrentTool();
    if (!tool || tools.IsFeedbackHidden()) return;
    if (tools.GetCurrentView() == this) tool->DrawFeedback(dc);
    else tool->DrawFeedbackInOtherView(dc, *this);
}

bool CTavrinView::ShowsMarchingDashes() const
{
    const CTavrinDoc* document = GetDocument();
    const CRegion* selection = document ? document->GetSelectionRegion() : nullptr;
    // Only the dashes march; the overlay modes stay as they were drawn.
    return selection && !selection->IsEmpty() && m_selectionOutlineShown && m_selectionDisplayMode == 0;
}

void CTavrinView::KeepSelectionTimer()
{
    const bool marching = m_marchWanted && m_dashesInView && ShowsMarchingDashes();
    if (marching == m_selectionTimerRunning) return;
    m_selectionTimerRunning = marching;
    if (marching)
        SetTimer(kSelectionTimer, kSelectionTimerMs);
    else
        KillTimer(kSelectionTimer);
}

void CTavrinView::AnimateSelection()
{
    if (!ShowsMarchingDashes() || !m_selectionTick) return;
    m_selectionTick = false;
    m_dashPhase = (m_dashPhase + kDashStep) & 7;
    if (!m_renderCache) return;
    // Only the dashes change: they are drawn over the cache, the picture under them stays, and
    // the window shows their pixels alone. The outline needs no more of the draw state.
    ViewDrawState state;
    state.document = GetDocument();
    state.docToView = GetDocToViewTransform();
    state.dashPhase = m_dashPhase;
    state.offsetOutlineShown = m_offsetOutlineShown;
    state.offsetOutline = m_offsetOutline;
    const std::vector<CRect> shown = MarchSelectionOutline(*m_renderCache, state);
    // The rectangles come row by row as a region keeps them, so they make one at once.
    std::vector<QRect> rects;
    for (const CRect& r : shown) rects.emplace_back(r.left, r.top, r.Width(), r.Height());
    QRegion area;
    area.setRects(rects.data(), int(rects.size()));
    update(area);
    m_dashesInView = !shown.empty();
    KeepSelectionTimer(); // without dashes in the view, nothing marches until it paints again
}
