/*
 * Fits layers and masks to their content or to the canvas, transforms the whole document, and
 * toggles solo visibility. Trimming and growing share one pattern: work out the new rectangle,
 * resize the bitmap with the old pixels offset into place, then move the layer so that the picture
 * stays put on the canvas. The document transform works in two phases, first the layers, which can
 * refuse and be rolled back, then the guides, size, channels, paths, frames and selection. Solo
 * visibility remembers the layers it hid by id until the next toggle.
 */
#include "src/document/doc/TavrinDoc.h"

#include "platform/geom2d/O2DAxes.h"
#include "platform/geom2d/O2DTransform.h"
#include "src/document/doc/CanvasTransform.h"
#include "src/document/channels/SelectionChannel.h"
#include "src/document/doc/FindLayersVisitor.h"
#include "src/document/frames/Frame.h"
#include "src/document/frames/FrameItem.h"
#include "src/document/layer/CompositeLayer.h"
#include "src/document/vector/PathObject.h"
#include "src/util/Helpers.h"
#include "src/util/region/Region.h"

#include <algorithm>

namespace {

// Puts back the state a layer had before a whole-document transform. Groups keep their child
// objects (the document and its selection point at them), each child restored in place.
void EditingRestoreLayer(CLayer& layer, const CLayer& saved)
{
    CCompositeLayer* group = layer.AsGroup();
    const CCompositeLayer* savedGroup = saved.AsGroup();
    // A plain layer has no children to preserve, so it is copied back whole.
    if (!group || !savedGroup) {
        layer.CopyFrom(saved);
        return;
    }
    for (int i = 0; i < group->GetCount() && i < savedGroup->GetCount(); ++i)
        EditingRestoreLayer(*group->GetLayer(i), *savedGroup->GetLayer(i));
    // The qualified call restores just the base layer's state and bypasses any group override, so
    // the children restored above stay the same objects.
    layer.CLayer::CopyFrom(saved);
}

// Vector layers and groups are ruled out even if they report themselves as raster layers, and a
// layer without a bitmap has nothing to resize.
bool EditingIsTrimmable(const CLayer& layer)
{
    return layer.IsRasterLayer() && !layer.IsVectorLayer() && !layer.IsGroup() && layer.GetBitmap();
}

// Moves the guides with a whole-document transform: exactly when it keeps or swaps the axes
// (a quarter turn makes horizontal guides vertical), else by the canvas's change of size
// across each guide, since a guide cannot follow a free rotation. Rounded to whole pixels.
void MapGuides(std::vector<double>& horizontal, std::vector<double>& vertical, const O2DLtBase& applied,
               double horizontalScale, double verticalScale)
{
    const auto map = [](std::vector<double>& positions, double factor, double offset) {
        // With factor -1 and offset 100, a guide at 30 goes to 70.
        for (double& position : positions) position = RoundToInt(position * factor + offset);
    };
    if (const std::optional<AxisLineMap> lines = AxisLineMapOf(applied)) {
        map(horizontal, lines->horizontalFactor, lines->horizontalOffset);
        map(vertical, lines->verticalFactor, lines->verticalOffset);
        // The swap comes after the mapping, because the factors belong to the direction a guide
        // had before the transform.
        if (lines->swapped) std::swap(horizontal, vertical);
    } else {
        // A horizontal guide is placed by its height, so it takes the vertical scale: when the
        // canvas grows from 200 to 300 high, a guide at 50 moves to 75.
        map(horizontal, verticalScale, 0);
        map(vertical, horizontalScale, 0);
    }
}

} // namespace

// True means that the bitmap was resized and the layer moved. False covers both nothing to do and
// a failed resize.
bool CTavrinDoc::TrimLayerToContent(CLayer& layer)
{
    if (m_editTarget != EditTarget::LayerPixels || !EditingIsTrimmable(layer) || !layer.GetTrimToContent())
        return false;
    const CRect content = layer.GetContentBounds(LayerPlane::Pixels, false);
    // A layer with nothing in it keeps its bitmap: there is no content to keep in place.
    if (content.IsRectEmpty() || content.Size() == layer.GetSize()) return false;
    // Converts the content corner from canvas to bitmap coordinates: a layer at (10, 20) with
    // content starting at (15, 40) is copied from (5, 20) and then moved to (15, 40).
    const CPoint source(content.left - layer.GetTopLeft().x, content.top - layer.GetTopLeft().y);
    if (!layer.Resize(content.Size(), false, CPoint(0, 0), source, RGB(255, 255, 255))) return false;
    MoveLayerTo(layer, content.TopLeft());
    return true;
}

bool CTavrinDoc::TrimAllLayersToContent()
{
    // The layers are gathered first and trimmed afterwards, so no bitmap changes during the walk.
    std::vector<CLayer*> layers;
    CFindLayersVisitor visitor(layers, CFindLayersVisitor::AllLayers);
    AcceptVisitor(visitor);
    bool changed = false;
    // The call stands left of the ||, otherwise trimming would stop after the first layer that
    // changed.
    for (CLayer* layer : layers) changed = TrimLayerToContent(*layer) || changed;
    return changed;
}

// On false, rect is left untouched. The layer mask and height map come from the layer passed in,
// but an alpha channel comes from the document's active channel.
bool CTavrinDoc::GetEditTargetRect(const CLayer& layer, CRect& rect) const
{
    const CRegion* region = nullptr;
    switch (m_editTarget) {
    case EditTarget::LayerPixels:
        if (!layer.IsRasterLayer()) return false;
        rect = layer.GetBounds();
        return true;
    case EditTarget::LayerMask: region = layer.GetMask(); break;
    case EditTarget::HeightMap: region = layer.GetHeightMap(); break;
    case EditTarget::AlphaChannel: {
        const CSelectionChannel* channel = GetActiveChannel();
        region = channel ? channel->GetRegion() : nullptr;
        break;
    }
    case EditTarget::FilterMask: region = GetFilterMask(layer); break;
    default: return false;
    }
    if (!region) return false;
    rect = region->GetBounds();
    return true;
}

bool CTavrinDoc::IsEditTargetSmallerThanCanvas(const CLayer& layer) const
{
    CRect rect;
    // A target without a rectangle counts as not smaller, so no growth is asked for.
    if (!GetEditTargetRect(layer, rect)) return false;
    return (rect & GetCanvasRect()) != GetCanvasRect();
}

bool CTavrinDoc::ExpandEditTargetToCanvas(CLayer& layer, COLORREF background)
{
    CRect rect;
    if (!GetEditTargetRect(layer, rect)) return false;
    CRect grown;
    grown.UnionRect(rect, GetCanvasRect());
    // The union equals the old rectangle when the target already covers the canvas.
    if (grown == rect) return false;
    if (m_editTarget == EditTarget::LayerPixels) {
        if (!EditingIsTrimmable(layer)) return false;
        const CPoint place(rect.left - grown.left, rect.top - grown.top);
        if (!layer.Resize(grown.Size(), false, place, CPoint(0, 0), background)) return false;
        // Moves only after a successful resize, or the old bitmap would shift on the canvas.
        MoveLayerTo(layer, grown.TopLeft());
        return true;
    }
    CRegion* region = GetEditTargetRegion();
    // The layer passed in need not be the active one, so its own mask or height map replaces the
    // region found through the document.
    if (m_editTarget == EditTarget::LayerMask) region = layer.GetMask();
    if (m_editTarget == EditTarget::HeightMap) region = layer.GetHeightMap();
    return region && region->ExtendToRect(grown);
}

CRect CTavrinDoc::TransformedCanvas(const O2DLtBase& transform) const { return ::TransformedCanvas(m_size, transform); }

// Needs oldBounds in the order of m_layers, one entry per top-level layer, taken before the
// transform.
void CTavrinDoc::MoveLayersInFrames(const std::vector<CRect>& oldBounds, const O2DLtBase& transform)
{
    for (size_t i = 0; i < m_layers.size(); ++i) {
        for (const auto& frame : m_frames) {
            FrameItem* item = frame->GetItem(*m_layers[i]);
            if (!item) continue;
            // The layer already has its new size here, so the frame's old rectangle is rebuilt
            // from its stored position and the saved size. Doubling the scale about the origin
            // takes a position of (10, 5) to (20, 10).
            const CRect old(item->m_position, oldBounds[i].Size());
            item->m_position = transform.ApplyToMaxRect(old).TopLeft();
        }
    }
}

bool CTavrinDoc::TransformDocument(const O2DLtBase& transform, bool resizeCanvas)
{
    // Both values are derived from the old canvas size, so they must be computed before SetSize.
    const CRect mapped = TransformedCanvas(transform);
    const O2DLtGeneral applied = CanvasTransform(m_size, transform, resizeCanvas);

    // Every layer is transformed before anything else changes; when one refuses, the layers
    // already done get their saved state back and the document stays as it was. The last
    // layer needs no copy unless it is a group: a layer whose pixels cannot be transformed
    // refuses before changing anything.
    std::vector<CRect> oldBounds;
    std::vector<std::unique_ptr<CLayer>> saved;
    for (const auto& layer : m_layers) {
        oldBounds.push_back(layer->GetBounds());
        // The bounds are stored before this break, so oldBounds covers the last layer too, while
        // saved may be one entry shorter.
        if (layer == m_layers.back() && !layer->IsGroup()) break;
        saved.emplace_back(layer->Duplicate());
        // A failed copy can still return directly, since no layer has been touched yet.
        if (!saved.back()) return false;
    }
    for (size_t i = 0; i < m_layers.size(); ++i) {
        if (m_layers[i]->Transform(applied, true)) continue;
        // Layer i is restored as well, because a group may have transformed some children before
        // another one refused. The second bound covers a last layer that has no copy.
        for (size_t j = 0; j <= i && j < saved.size(); ++j) EditingRestoreLayer(*m_layers[j], *saved[j]);
        return false;
    }

    if (resizeCanvas) {
        // The scales divide by the old size, so the guides are mapped before SetSize: a width of
        // 200 mapped to 300 gives 1.5.
        MapGuides(GetGuides(false).Positions(), GetGuides(true).Positions(), applied,
                  double(mapped.Width()) / m_size.cx, double(mapped.Height()) / m_size.cy);
        SetSize(mapped.Size());
    }
    // Comes after SetSize so that the extent is that of the new canvas.
    if (m_selectionRegion) m_selectionRegion->SetExtent(GetCanvasRect());
    for (const auto& channel : m_channels)
        if (CRegion* region = channel->GetRegion()) region->Transform(applied, true);
    for (const auto& path : m_paths) path->Transform(applied, true);
    MoveLayersInFrames(oldBounds, applied);
    TransformSelectionRegion(applied);
    // The cached outline describes the selection before the transform.
    m_selectionOutline.reset();
    return true;
}

// The first call hides the visible layers unrelated to this one, and the next call shows them
// again. Layers whose visibility was switched are appended to changed, if given.
void CTavrinDoc::ToggleSoloVisibility(CLayer& layer, std::vector<CLayer*>* changed)
{
    // Calling this on a hidden layer drops the earlier solo and starts a new one instead of
    // restoring.
    if (!layer.IsVisible()) m_soloMemory.clear();
    if (!m_soloMemory.empty()) {
        for (const GUID& id : m_soloMemory) {
            // Ids are stored rather than pointers, so a layer that can no longer be found is
            // simply skipped.
            CLayer* hidden = FindLayerById(id);
            if (!hidden) continue;
            hidden->SetState(hidden->GetState() | LayerState::Visible);
            if (changed) changed->push_back(hidden);
        }
        m_soloMemory.clear();
        return;
    }
    std::vector<CLayer*> all;
    CFindLayersVisitor visitor(all, CFindLayersVisitor::AllLayers);
    AcceptVisitor(visitor);
    for (CLayer* other : all) {
        // The groups around the layer must stay visible for it to be seen, and the layers inside
        // it are part of it.
        const bool related = other == &layer || other->ContainsLayer(&layer) || layer.ContainsLayer(other);
        // Layers that were already hidden are not remembered, so the next toggle does not reveal
        // them.
        if (related || !other->IsVisible()) continue;
        other->SetState(other->GetState() & ~DWORD(LayerState::Visible));
        m_soloMemory.push_back(other->GetId());
        if (changed) changed->push_back(other);
    }
}
