// The document view's update hints, invalidation of document areas, coordinate helpers and
// the zoom chosen after a change of format.
#include "src/view/docview/TavrinView.h"

#include "src/view/rulers/RulerTileModel.h"
#include "src/settings/Preferences.h"

#include "src/util/drawobject/DrawObject.h"
#include "src/document/doc/HintFormatChange.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/view/toolbase/BaseMt.h"
#include "src/view/toolbase/ToolManager.h"
#include "src/util/region/Region.h"
#include "src/document/vector/Path.h"
#include "src/document/vector/PathOwner.h"
#include "src/view/docview/ViewHost.h"
#include "platform/ui/WinApp.h"
#include "src/view/docview/ViewZoom.h"
#include "src/document/hints/DocumentHints.h"
#include "src/document/hints/HintCodes.h"
#include "src/view/render/ViewRenderCache.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <cmath>
#include <vector>

namespace {

// Room kept free around a document frame fitted after a change of format.
constexpr int kFormatMargin = 10;

// The layers a hint's change reaches: every top-level layer, or the active layer and, when
// it is clipped to the layer below, its clipping base.
std::vector<CLayer*> LayersReached(CTavrinDoc& document, bool allLayers)
{
    // With allLayers false and no active layer the list stays empty; the callers' loops then do
    // nothing, but they still invalidate the view. The pointers are borrowed from the document and
    // used only while one hint is handled.
    std::vector<CLayer*> layers;
    if (allLayers) {
        for (int i = 0; i < document.GetLayerCount(); ++i) layers.push_back(document.GetLayer(i));
    } else if (CLayer* active = document.GetActiveLayer()) {
        layers.push_back(active);
        if (active->GetClipToLayerBelow())
            if (CLayer* base = active->GetClippingBase()) layers.push_back(base);
    }
    return layers;
}

} // namespace

// Takes a hint through a fixed order: the shown channels catch up with the colour mode, tool
// feedback is hidden, the view invalidates what it shows, feedback returns, and then the host's
// listeners and the current tool get the same hint with its original sender. They come last, so
// they find the view's own state already updated.
void CTavrinView::OnUpdate(IDocumentView* sender, LPARAM hint, CObject* hintObject)
{
    CTavrinDoc* document = GetDocument();
    // The nested call goes no deeper, because FollowColourMode stores the new mode before it
    // returns true and so returns false the second time. Listeners and the tool hear
    // ShownChannelsChanged in full before the hint that is being handled.
    if (document && FollowColourMode(*document)) OnUpdate(this, Hint::ShownChannelsChanged, nullptr);
    CToolManager& tools = CToolManager::Instance();
    // Tool feedback drawn over the old state goes before the change and comes back after it.
    if (hint == Hint::ActivePathAboutToChange || hint == Hint::PathSelectionAboutToChange ||
        hint == Hint::ImageMapSelectionAboutToChange || hint == Hint::ImageMapAboutToBeEdited)
        tools.HideFeedback();
    switch (hint) {
    case Hint::FormatChanged: OnFormatChange(hintObject); break;
    case Hint::PixelsChanged:
    case Hint::FilterPreviewChanged: OnHintDocumentRect(hintObject); break;
    case Hint::LayerChanged:
    case Hint::MaskEnabled:
    case Hint::HeightMapEnabled:
    case Hint::FilterItemsChanged:
    case Hint::FilterAdded:
    case Hint::FilterDeleted:
    case Hint::FilterMaskAdded:
    case Hint::FilterMaskRemoved:
    case Hint::FilterMaskEnabled:
    case Hint::VectorMaskEnabled: OnHintLayerChanged(hintObject); break;
    // This hint has to arrive while the document still holds the old region, since
    // InvalidateSelectionBounds reads the bounds from it. SelectionChanged then covers the new
    // region; without either half, part of an outline would not be repainted.
    case Hint::SelectionAboutToChange:
        m_selectionOutlineShown = false;
        InvalidateSelectionBounds();
        break;
    case Hint::SelectionChanged:
        m_selectionOutlineShown = true;
        InvalidateSelectionBounds();
        break;
    // A move leaves the outline flag alone but needs both hints, one for the bounds left behind
    // and one for the bounds reached.
    case Hint::SelectionAboutToMove:
    case Hint::SelectionMoved: InvalidateSelectionBounds(); break;
    case Hint::AlphaChannelDeleted:
        if (document) InvalidateAll();
        break;
    case Hint::CurrentLayerSelected:
    case Hint::LayerSelectionChanged:
        if (document && document->GetActiveLayer() && document->GetActiveLayer()->IsVectorLayer()) InvalidateAll();
        break;
    case Hint::ActivePathAboutToChange:
    case Hint::ActivePathChanged: InvalidateActivePath(true); break;
    // Selecting within a path does not alter the layers' pixels, so their effects and content
    // bounds are kept.
    case Hint::PathSelectionAboutToChange:
    case Hint::PathSelectionChanged: InvalidateActivePath(false); break;
    case Hint::LayersShown: InvalidateLayersShown(hintObject); break;
    case Hint::EditTargetChanged: OnEditTargetChanged(); break;
    case Hint::EverythingChanged:
    case Hint::DocumentLoaded:
    case Hint::AlphaChannelAdded:
    case Hint::AlphaChannelEdited:
    case Hint::FramesChanged:
    case Hint::LayersAddedOrRemoved:
    case Hint::PathsAddedOrRemoved:
    case Hint::ShownChannelsChanged:
    case Hint::CurrentFrameChanged:
    case Hint::QuickMaskSwitched:
    case Hint::ImageMapAboutToBeEdited:
    case Hint::ImageMapEdited:
    case Hint::ImageMapAdded:
    case Hint::ImageMapDeleted:
    case Hint::FramesAdded:
    case Hint::FramesDeleted:
    case Hint::ChannelDisplaySwitched: InvalidateAll(); break;
    default: break; // the rest only reach the listeners and the tool
    }
    if (hint == Hint::ActivePathChanged || hint == Hint::PathSelectionChanged || hint == Hint::ImageMapSelectionChanged ||
        hint == Hint::ImageMapEdited)
        tools.ShowFeedback();
    if (IDocumentViewHost* host = GetDocumentViewHost()) host->NotifyHintListeners(sender, hint, hintObject);
    if (CBaseMt* tool = tools.GetCurrentTool()) tool->OnUpdate(sender, hint, hintObject);
    // A document change may change what the bars show: the next idle round updates them.
    AfxWakeIdle();
}

// --- Hint handlers ---

void CTavrinView::OnHintDocumentRect(CObject* hintObject)
{
    const CDocumentRect* change = DynamicDowncast<CDocumentRect>(hintObject);
    CTavrinDoc* document = GetDocument();
    // A missing object, one of another kind or an empty rectangle is ignored here, whereas
    // OnHintLayerChanged takes a missing object as a change of the whole active layer.
    if (!change || change->m_rect.IsRectEmpty() || !document) return;
    CRect rect = change->m_rect;
    const std::vector<CLayer*> layers = LayersReached(*document, change->m_allLayers);
    // Each layer gets the rectangle as it came with the hint, not the one grown so far, and the
    // answers are united. If x 10 to 20 changed and one layer answers 5 to 30, the area becomes 5
    // to 30.
    if (change->m_throughLayerEffects)
        for (CLayer* layer : layers) rect |= layer->InvalidateEffects(&change->m_rect);
    // Comes after the effects step so that the layers are marked dirty over the grown rectangle,
    // not just over the changed pixels.
    if (change->m_invalidateLayerCaches)
        for (CLayer* layer : layers) layer->AddDirtyRect(rect);
    InvalidateDocRect(&rect, false);
    // Paints at once instead of waiting for the next paint event.
    if (change->m_updateNow) UpdateWindow();
}

void CTavrinView::OnHintLayerChanged(CObject* hintObject)
{
    CTavrinDoc* document = GetDocument();
    if (!document) return;
    const CDocumentRect* change = DynamicDowncast<CDocumentRect>(hintObject);
    if (!change) {
        // Any other object, or none: the active layer changed as a whole.
        for (CLayer* layer : LayersReached(*document, false)) {
            layer->InvalidateEffects(nullptr);
            layer->InvalidateContentBounds();
        }
        InvalidateAll();
        UpdateWindow();
        return;
    }
    // An empty rectangle counts as no change unless the hint is for the whole document, in which
    // case the rectangle is not used for invalidation.
    if (change->m_rect.IsRectEmpty() && !change->m_wholeDocument) return;
    CRect rect = change->m_rect;
    const std::vector<CLayer*> layers = LayersReached(*document, change->m_allLayers);
    if (change->m_throughLayerEffects)
        for (CLayer* layer : layers)
            rect |= layer->InvalidateEffects(change->m_wholeDocument ? nullptr : &change->m_rect);
    // Here the content bounds are dropped as a whole; OnHintDocumentRect instead adds a dirty
    // rectangle to each layer.
    if (change->m_invalidateLayerCaches)
        for (CLayer* layer : layers) layer->InvalidateContentBounds();
    // A null rectangle makes InvalidateDocRect invalidate the whole view, including the area
    // around the canvas.
    InvalidateDocRect(change->m_wholeDocument ? nullptr : &rect, false);
    if (change->m_updateNow) UpdateWindow();
}

// Works on the region the document holds at the moment of the call, so the hints before and after
// a change each have to call it. No document, no region or an empty region means there is nothing
// to repaint.
void CTavrinView::InvalidateSelectionBounds()
{
    const CTavrinDoc* document = GetDocument();
    const CRegion* selection = document ? document->GetSelectionRegion() : nullptr;
    if (!selection || selection->IsEmpty()) return;
    // The marching dashes stay inside the bounds; the other displays cover the extent too.
    CRect area = selection->GetBounds();
    if (m_selectionDisplayMode != 0) area |= selection->GetExtent();
    CRect rect = GetDocToViewTransform().ApplyToMaxRect(area);
    // The margin is added after the transform, so it is one view pixel on each side at every zoom.
    rect.InflateRect(1, 1);
    InvalidateViewRect(rect);
}

void CTavrinView::InvalidateLayersShown(CObject* hintObject)
{
    const CDocumentLayer* layers = DynamicDowncast<CDocumentLayer>(hintObject);
    // Without a list of layers it is unknown what was shown or hidden, so the whole view is
    // repainted.
    if (!layers) {
        InvalidateAll();
        return;
    }
    // Each layer's area is invalidated separately, which leaves the space between distant layers
    // alone. The bounds include effects, as these can reach past the layer's own pixels.
    for (const CLayer* layer : layers->m_layers) {
        CRect rect = GetDocToViewTransform().ApplyToMaxRect(layer->GetEffectsBounds());
        rect.InflateRect(1, 1);
        InvalidateViewRect(rect);
    }
}

void CTavrinView::InvalidateActivePath(bool layerMayChange)
{
    CTavrinDoc* document = GetDocument();
    CPathOwner* owner = document ? document->GetActivePathOwner() : nullptr;
    const CPath* path = document ? document->GetActivePath() : nullptr;
    if (!owner || !path || !path->HasItems()) return;
    // The active layer's vector mask changed: its pixels show differently.
    CLayer* active = document->GetActiveLayer();
    // The active path can belong to an owner other than the active layer; only when the two are
    // the same object are the layer's effects and content bounds dropped.
    if (layerMayChange && active && owner == static_cast<CPathOwner*>(active)) {
        active->InvalidateEffects(nullptr);
        active->InvalidateContentBounds();
    }
    InvalidateAll();
}

void CTavrinView::OnEditTargetChanged()
{
    const CTavrinDoc* document = GetDocument();
    if (document && document->GetEditTarget() == LayerPlane::Pixels) {
        for (int plane : {int(LayerPlane::Mask), int(LayerPlane::HeightMap)}) {
            // The size is tested before the erase, so the last shown channel is never removed.
            // With just the mask and the height map shown, the mask goes, one entry is left and
            // the height map stays. Each removal sends its own hint through OnUpdate.
            if (m_shownChannels.size() > 1 && m_shownChannels.erase(plane)) OnUpdate(this, Hint::ShownChannelsChanged, nullptr);
        }
    }
    InvalidateAll();
}

// Returns true once per change of colour mode, after replacing the shown colour channels; the
// caller then announces the change.
bool CTavrinView::FollowColourMode(const CTavrinDoc& document)
{
    const int mode = document.GetColourMode();
    if (mode == m_shownColourMode) return false;
    m_shownColourMode = mode;
    // Drops the old mode's colour channels but keeps alpha channels and negative ids, which do not
    // depend on the mode. Going from four colour channels to three removes 0 to 3, and the loop
    // below puts back 0 to 2, so colour channels hidden earlier are shown again.
    std::erase_if(m_shownChannels, [](int channel) { return channel >= 0 && !CTavrinDoc::IsAlphaChannelId(channel); });
    for (int c = 0; c < document.GetColourChannelCount(); ++c) m_shownChannels.insert(c);
    return true;
}

// --- Invalidation ---

void CTavrinView::InvalidateViewRect(const CRect& rect)
{
    // The render cache and the window are invalidated together: with only the window marked, the
    // next paint could reuse old cached content. Without a cache the call does nothing.
    if (!m_renderCache) return;
    m_renderCache->InvalidateRect(rect);
    InvalidateRect(rect);
}

void CTavrinView::InvalidateDocRect(const CRect* rect, bool)
{
    if (!m_renderCache) return;
    if (!rect) {
        InvalidateAll();
        return;
    }
    // The rectangle is in document pixels and becomes view pixels here, before the one-pixel
    // margin is added.
    CRect view = GetDocToViewTransform().ApplyToMaxRect(*rect);
    view.InflateRect(1, 1);
    InvalidateViewRect(view);
}

void CTavrinView::InvalidateDocument()
{
    // Covers the canvas only; InvalidateAll also covers what the view shows around it.
    if (const CTavrinDoc* document = GetDocument()) {
        const CRect canvas = document->GetCanvasRect();
        InvalidateDocRect(&canvas, true);
    }
}

void CTavrinView::InvalidateAll()
{
    // Unlike InvalidateViewRect, this marks the window for painting even when there is no render
    // cache.
    if (m_renderCache) m_renderCache->InvalidateAll();
    Invalidate();
}

// --- Coordinates ---

CPoint CTavrinView::DocToView(CPoint point) const
{
    GetDocToViewTransform().ApplyTo(point);
    return point;
}

CPoint CTavrinView::ViewToDoc(CPoint point) const
{
    GetViewToDocTransform().ApplyTo(point);
    return point;
}

// The leading :: is needed, since the bare name would find this member function instead of the
// free one.
CRect CTavrinView::DocRectToViewRect(const CRect& rect) const { return ::DocRectToViewRect(rect, GetDocToViewTransform()); }

// A document pixel is 32 units, so 64 units become 2 pixels; GetPixelsToUnitsTransform is the
// reverse.
O2DLtGeneral CTavrinView::GetUnitsToPixelsTransform() { return O2DLtScale(1.0 / 32); }

O2DLtGeneral CTavrinView::GetPixelsToUnitsTransform() { return O2DLtScale(32); }

O2DLtGeneral CTavrinView::GetDocUnitsToViewTransform() const
{
    // The order matters: units become document pixels first and view pixels second. At 200 %, a
    // length of 320 units is 10 document pixels and 20 view pixels.
    O2DLtGeneral transform = GetUnitsToPixelsTransform();
    transform += GetDocToViewTransform();
    return transform;
}

O2DLtGeneral CTavrinView::GetViewToDocUnitsTransform() const
{
    // The reverse order of GetDocUnitsToViewTransform: view to document pixels first, then pixels
    // to units.
    O2DLtGeneral transform = GetViewToDocTransform();
    transform += GetPixelsToUnitsTransform();
    return transform;
}

O2DLtPlanar CTavrinView::GetObjectToViewTransform(const CDrawObject* object) const
{
    // Without an object the world transform is the identity, which leaves the plain
    // document-to-view transform.
    O2DLtPlanar transform = object ? object->GetWorldTransform() : O2DLtPlanar();
    transform += GetDocToViewTransform();
    return transform;
}

O2DLtPlanar CTavrinView::GetViewToObjectTransform(const CDrawObject* object) const
{
    O2DLtBase toObject;
    // A null object, or one whose world transform has no inverse, gives the identity, so a point
    // put through it stays in view coordinates.
    if (!object || !object->GetWorldTransform().GetInverse(toObject)) return O2DLtPlanar();
    O2DLtPlanar transform = GetViewToDocTransform();
    transform += toObject;
    return transform;
}

// --- Format change ---

void CTavrinView::OnFormatChange(CObject* hintObject)
{
    CTavrinDoc* document = GetDocument();
    if (!document) return;
    const CHintFormatChange* change = DynamicDowncast<CHintFormatChange>(hintObject);
    // With no format object both flags are false, and the view starts from 100 % with its frame
    // refitted.
    const bool keepZoom = change && change->m_formatChanged;
    const bool fitWindow = change && change->m_fitToWindow;
    // The measured points belong to the old format, so the measurement is cleared.
    m_measureStart = m_measureEnd = CPoint();

    // The room the document frame may take in the main window, less its borders and caption.
    const auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    // Without an MDI area around the view, its own size serves as the room.
    const QMdiArea* area = frame ? frame->mdiArea() : nullptr;
    CRect insets;
    GetViewInsets(insets);
    CSize room = area ? CSize(area->viewport()->width(), area->viewport()->height()) : CSize(width(), height());
    room = room - FrameExtra() -
           CSize(insets.left + insets.right + 2 * kFormatMargin, insets.top + insets.bottom + 2 * kFormatMargin);

    const CSize canvas = document->GetSize();
    // The selection's extent has to follow the new canvas, as InvalidateSelectionBounds may use
    // it.
    if (CRegion* selection = document->GetSelectionRegion()) selection->SetExtent(document->GetCanvasRect());
    SetZoomRangeForSize(1, 32000, 1000, canvas);
    // Both rectangles must be read before SetDocumentRect and SetZoom replace the old state. A
    // difference of up to 3 still counts as wholly visible: 797 of 800 does, 796 does not.
    const CRect oldExtent = GetDocumentRect(), oldVisible = GetVisibleDocumentRect();
    const bool wholeWasVisible = std::abs(oldExtent.Width() - oldVisible.Width()) <= 3 &&
                                 std::abs(oldExtent.Height() - oldVisible.Height()) <= 3;
    // ScaleByZoom(1000) gives the present zoom in per mille, so it too has to be read before
    // SetZoom.
    const FormatZoom zoom = ChooseFormatZoom(canvas, room, keepZoom, ScaleByZoom(1000), wholeWasVisible, fitWindow);
    SetDocumentRect(document->GetCanvasRect());
    m_rulerTiles->SetPage(canvas);
    SetRulerUnits(GetPreferences().GetUnits());
    SetZoom(zoom.perMille, 1000);

    // A maximized frame keeps its size, as does one whose view kept its zoom with part of the
    // document hidden; then only the layout inside is renewed.
    if (frame && zoom.refitFrame && !frame->isMaximized()) {
        ResizeParentToFit(fitWindow);
    } else {
        UpdateLayout(GetDocumentPlacement().TopLeft(), true);
    }
    InvalidateAll();
}
