/*
 * Applies one affine transform to a chosen target and takes it back, either from copies or by the
 * inverse matrix. Begin has to run before Apply, because it notes the target and saves what the
 * change will overwrite. Whether the transform is reversible decides if whole layers are copied,
 * and the restoring code later reads that choice from whether the copy lists are empty. Undo fills
 * the opposite record from the present document first and restores only then, so that record can
 * itself be undone.
 */
#include "src/undo/records/UndoTransform.h"

#include "platform/afx/Archive.h"
#include "platform/raster/filters/Deformer.h"
#include "platform/schema/OCFF.h"
#include "src/document/channels/SelectionChannel.h"
#include "src/document/doc/CanvasTransform.h"
#include "src/document/doc/FindLayersVisitor.h"
#include "src/document/doc/HintFormatChange.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/frames/Frame.h"
#include "src/document/guides/Guides.h"
#include "src/document/hints/DocumentHints.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/imagemaps/DocumentWebMaps.h"
#include "src/document/layer/LayerSelection.h"
#include "src/document/vector/PathObject.h"
#include "src/settings/Preferences.h"
#include "src/undo/core/UndoArchive.h"
#include "src/undo/records/RegionCopy.h"
#include "src/util/bitmap/LockedBitmap.h"
#include "src/util/progress/ProgressSink.h"
#include "src/util/region/Region.h"

IMPLEMENT_SERIAL(CUndoTransform, CUndoEvent, 1)

namespace {

// A null region counts as having no area, so callers can pass the pointer of an unset
// m_savedSelection without a check.
bool HasArea(const CRegion* region)
{
    return region && !region->IsEmpty();
}

// The edit bracket, the deformer's progress callback and the progress report around an
// apply or undo.
class TransformBracket {
public:
    explicit TransformBracket(CTavrinDoc& document) : m_document(document)
    {
        m_document.BeginEdit();
        // The sink is looked up on each call and not kept, so a transform without a sink simply
        // reports nothing.
        CDeformer::Instance().PushCallback([](BYTE percent) {
            if (IProgressSink* sink = GetProgressSink()) sink->SendProgress(percent, 100);
            return 1;
        });
    }
    // Runs on every way out of Apply and Undo, including their early returns inside the switch, so
    // the callback and the edit opened above are closed once each, in reverse order.
    ~TransformBracket()
    {
        CDeformer::Instance().PopCallback();
        if (IProgressSink* sink = GetProgressSink()) sink->EndProgress();
        m_document.EndEdit();
    }
    // A copy would pop the callback and end the edit a second time.
    TransformBracket(const TransformBracket&) = delete;
    TransformBracket& operator=(const TransformBracket&) = delete;

private:
    CTavrinDoc& m_document;
};

void SendWholeDocumentHint(CTavrinDoc& document, bool allLayers, bool updateNow)
{
    CDocumentRect hint;
    hint.m_allLayers = allLayers;
    hint.m_updateNow = updateNow;
    document.SetModifiedAndUpdateAll(Hint::LayerChanged, &hint);
}

void SendFormatChangedHint(CTavrinDoc& document)
{
    CHintFormatChange hint;
    hint.m_formatChanged = true;
    document.SetModifiedAndUpdateAll(Hint::FormatChanged, &hint);
}

} // namespace

CUndoTransform::CUndoTransform() = default;
CUndoTransform::CUndoTransform(CTavrinDoc* document) : CUndoEvent(document, 0) {}
CUndoTransform::~CUndoTransform() = default;

// Keeps a planar copy of its own, so the caller's transform need not outlive the call.
void CUndoTransform::SetTransform(const O2DLtBase* transform)
{
    if (transform) m_transform = O2DLtPlanar(*transform);
    else m_transform.reset();
}

// Empty both when no transform was set and when the matrix has no inverse. Undo passes that on as
// null, and a layer record without a transform saves copies instead.
std::optional<O2DLtPlanar> CUndoTransform::Inverse() const
{
    O2DLtBase inverse;
    if (!m_transform || !m_transform->GetInverse(inverse)) return std::nullopt;
    return O2DLtPlanar(inverse);
}

// Meant for a fresh record: the save steps for layers append to the copy and id lists without
// clearing them, so a second call would leave the first state in front.
bool CUndoTransform::Begin(int kind, const O2DLtBase* transform)
{
    m_kind = kind;
    SetTransform(transform);
    // Reset here because the save steps set it only when they take copies or find a selection; a
    // reversible layer transform keeps 0.
    m_divisions = 0;
    if (!m_document) return kind != TransformKind::WholeImage;
    const CLayer* active = m_document->GetActiveLayer();
    // The id is kept, not the pointer, so later steps look the layer up again and can cope with
    // its being gone.
    m_layerId = active ? active->GetId() : GUID();
    m_editTarget = m_document->GetEditTarget();
    switch (kind) {
    case TransformKind::WholeImage:
        m_savedSize = m_document->GetSize();
        m_savedResolution = m_document->GetResolution();
        m_savedSelection = CopyOfRegion(m_document->GetSelectionRegion());
        // Size, resolution and selection are enough here, since UndoWholeImage can run the inverse
        // over the document.
        if (m_transform && m_transform->IsReversible()) return true;
        SaveWholeImage();
        // An empty list means that copying was refused, unless the document had no layers to copy
        // in the first place.
        return !m_savedLayers.empty() || m_document->GetLayerCount() == 0;
    case TransformKind::SelectedLayers:
        SaveSelectedLayers();
        return true;
    case TransformKind::SelectedPixels:
        SaveSelectedPixels();
        return true;
    case TransformKind::ActivePath:
        if (const CPathObject* path = m_document->GetActivePathObject()) {
            // A non-negative index also tells GetTransformQuad to answer the path's outline rather
            // than that of a selection or layer.
            m_pathIndex = m_document->GetPathObjectIndex(path);
            m_savedPathTransforms = {path->GetTransform()};
        }
        return true;
    case TransformKind::Selection:
        m_savedSelection = CopyOfRegion(m_document->GetSelectionRegion());
        return true;
    default:
        return true;
    }
}

// Copies everything that an irreversible transform of the whole image changes. Layers are found
// again by id, but channels, frames and paths by their position in the document.
void CUndoTransform::SaveWholeImage()
{
    CTavrinDoc& document = *m_document;
    std::vector<CLayer*> all;
    CFindLayersVisitor visitor(all, CFindLayersVisitor::AllLayers);
    document.AcceptVisitor(visitor);
    for (const CLayer* layer : all) {
        // Groups get no copy of their own; the layers that the visitor finds are copied one by
        // one.
        if (layer->IsGroup()) continue;
        std::unique_ptr<CLayer> copy(layer->Duplicate());
        if (!copy) {
            // A top-level layer that cannot be copied refuses the whole transform.
            if (!layer->GetParentGroup()) {
                // Both lists are emptied together, so Begin sees no copies and reports failure
                // instead of leaving half a state.
                m_savedLayers.clear();
                m_layerIds.clear();
                return;
            }
            // A layer inside a group that cannot be copied is left out of both lists, so later
            // entries still pair up.
            continue;
        }
        // Entry i of the ids belongs to entry i of the copies; the restoring loops rely on this.
        m_layerIds.push_back(layer->GetId());
        m_savedLayers.push_back(std::move(copy));
    }
    m_divisions = int(m_savedLayers.size());
    for (int i = 0; i < document.GetChannelCount(); ++i) {
        const CRegion* region = document.GetChannel(i)->GetRegion();
        // Each channel takes one slot, even if its copy is null, because restoring matches slots
        // to channels by index.
        m_savedChannels.push_back(CopyOfRegion(region));
    }
    SaveFrames();
    // These transforms also make UndoWholeImage restore from saved state when there are paths but
    // no layer copies.
    for (int i = 0; i < document.GetPathCount(); ++i)
        m_savedPathTransforms.push_back(document.GetPathObject(i)->GetTransform());
}

std::vector<CLayer*> CUndoTransform::MovedLayers() const
{
    CSelection selection = m_document->GetSelectedLayers();
    selection.AddLinkedLayers();
    // Going backwards keeps the indices still to be visited valid when an entry is removed. With a
    // group and one of its own layers both selected, only the group stays, so the layer is not
    // handled a second time on its own.
    for (int i = selection.GetCount() - 1; i >= 0; --i) {
        CLayer* layer = selection.GetLayer(i);
        if (layer && selection.AnySelectedGroupContains(layer)) selection.Remove(layer);
    }
    std::vector<CLayer*> layers;
    for (int i = 0; i < selection.GetCount(); ++i)
        if (CLayer* layer = selection.GetLayer(i)) layers.push_back(layer);
    return layers;
}

void CUndoTransform::SaveSelectedLayers()
{
    m_savedSelection = CopyOfRegion(m_document->GetSelectionRegion());
    const std::vector<CLayer*> layers = MovedLayers();
    // Without a transform nothing is known about how to reverse the change, so that case takes
    // copies too.
    const bool copyLayers = !m_transform || !m_transform->IsReversible();
    for (const CLayer* layer : layers) {
        // A failed copy still takes its slot as null, which keeps copies and ids in step;
        // RestoreOriginal skips null slots.
        if (copyLayers) m_savedLayers.emplace_back(layer->Duplicate());
        // Ids are noted even without copies, because the way back through the inverse finds its
        // layers by them.
        m_layerIds.push_back(layer->GetId());
    }
    if (copyLayers) m_divisions = int(m_savedLayers.size());
    SaveFrames();
}

void CUndoTransform::SaveSelectedPixels()
{
    const CRegion* selection = m_document->GetSelectionRegion();
    if (!selection) return;
    // Saved before the layer and bitmap are looked up, so the selection can be put back even when
    // no pixels are saved.
    m_savedSelection = CopyOfRegion(selection);
    m_divisions = 1;
    const CLayer* layer = m_document->FindLayerById(m_layerId);
    if (!layer) return;
    const LockedBitmap* bitmap = m_document->GetEditBitmap();
    if (!bitmap) return;
    const CRect planeBounds = layer->GetPlaneBounds(m_editTarget);
    const CRect selected = m_savedSelection->GetBounds();
    // With no transform yet, the whole plane counts as touched, since the pixels could land
    // anywhere on it.
    const CRect moved = m_transform ? m_transform->ApplyToMaxRect(selected) : planeBounds;
    // Covers the place the pixels leave and the place they reach, cut to the plane. A selection
    // from (10,10) to (30,30) moved 50 to the right saves (10,10) to (80,30), provided the plane
    // holds it all.
    m_savedArea = planeBounds & (selected | moved);
    if (m_savedArea.IsRectEmpty()) return;
    // m_savedArea is in document coordinates, while the bitmap starts at the plane's corner. With
    // that corner at (5,5), an area starting at (10,10) is read from (5,5) in the bitmap.
    m_savedPixels = bitmap->CopyRect(m_savedArea - planeBounds.TopLeft());
}

void CUndoTransform::SaveFrames()
{
    // Cleared first, so saving again replaces the earlier frames instead of adding to them.
    m_savedFrames.clear();
    for (int i = 0; i < m_document->GetFrameCount(); ++i) m_savedFrames.push_back(m_document->GetFrame(i)->Duplicate());
}

// Frames are matched by position; a missing frame or an empty slot is passed over.
void CUndoTransform::RestoreFrames()
{
    for (size_t i = 0; i < m_savedFrames.size(); ++i)
        if (CFrame* frame = m_document->GetFrame(int(i)); frame && m_savedFrames[i]) frame->CopyFrom(*m_savedFrames[i]);
}

void CUndoTransform::RestoreSelection()
{
    CRegion* selection = m_document->GetSelectionRegion();
    // The saved region is assigned into the document's own region, so the record keeps its copy
    // and can restore again.
    if (m_savedSelection && selection) selection->Assign(*m_savedSelection);
}

void CUndoTransform::ExtendBackground()
{
    m_document->ExtendBackgroundToCanvas(GetPreferences().GetBackColour(EditTarget::LayerPixels));
}

// Works on the live document with what Begin noted. A target that is absent, or a transform that
// is not set, leaves the path or selection alone and still counts as success.
bool CUndoTransform::Apply()
{
    if (!m_document) return false;
    CTavrinDoc& document = *m_document;
    const TransformBracket bracket(document);
    switch (m_kind) {
    case TransformKind::WholeImage:
        return ApplyWholeImage();
    case TransformKind::SelectedLayers:
        ApplySelectedLayers();
        break;
    case TransformKind::SelectedPixels:
        ApplySelectedPixels();
        break;
    case TransformKind::ActivePath:
        if (CPathObject* path = document.GetPathObject(m_pathIndex); path && m_transform) {
            // The first hint goes out while the old path is still in place, the second once the
            // new one is there; the selection cases below follow the same order.
            document.SetModifiedAndUpdateAll(Hint::ActivePathAboutToChange);
            path->Transform(*m_transform, true);
            document.SetModifiedAndUpdateAll(Hint::ActivePathChanged);
        }
        break;
    case TransformKind::Selection:
        if (HasArea(document.GetSelectionRegion()) && m_transform) {
            document.SetModifiedAndUpdateAll(Hint::SelectionAboutToMove);
            document.TransformSelectionRegion(*m_transform);
            document.SetModifiedAndUpdateAll(Hint::SelectionMoved);
        }
        break;
    default:
        break;
    }
    return true;
}

bool CUndoTransform::ApplyWholeImage()
{
    CTavrinDoc& document = *m_document;
    // Decided once from the saved selection, so both selection hints are sent on the same
    // condition even though the live region changes in between.
    const bool selected = HasArea(m_savedSelection.get());
    if (selected) document.SetModifiedAndUpdateAll(Hint::SelectionAboutToMove);
    const O2DLtPlanar transform = m_transform.value_or(O2DLtPlanar());
    // Must be worked out before TransformDocument, which can change the size that is read here.
    const O2DLtGeneral applied = CanvasTransform(document.GetSize(), transform, m_fitCanvas);
    if (!document.TransformDocument(transform, m_fitCanvas)) return false;
    const CSize size = document.GetSize();
    // The ratios compare the new canvas with the one Begin saved: a width going from 200 to 100
    // gives 0.5. Without Begin, m_savedSize would still be -1 by -1.
    TransformWebMaps(document, applied, double(size.cx) / m_savedSize.cx, double(size.cy) / m_savedSize.cy);
    if (selected) document.SetModifiedAndUpdateAll(Hint::SelectionMoved);
    SendWholeDocumentHint(document, true, false);
    // A quarter turn of a 400 by 300 image with the canvas fitted gives 300 by 400 and sends this
    // hint; a half turn keeps the size and does not.
    if (document.GetSize() != m_savedSize) SendFormatChangedHint(document);
    return true;
}

void CUndoTransform::ApplySelectedLayers()
{
    CTavrinDoc& document = *m_document;
    CDeformer& deformer = CDeformer::Instance();
    deformer.PushDivisions(m_divisions);
    if (m_transform)
        for (CLayer* layer : MovedLayers()) {
            // Read before the transform, because the frames are moved by the difference between
            // the two corners. A layer going from (10,10) to (25,5) shifts its position by 15 and
            // -5 in each frame that shows it.
            const CPoint before = layer->GetBounds().TopLeft();
            layer->Transform(*m_transform, true);
            if (!document.IsAnimated()) continue;
            const CPoint after = layer->GetBounds().TopLeft();
            for (int i = 0; i < document.GetFrameCount(); ++i) {
                const CFrame* frame = document.GetFrame(i);
                if (!frame->IsLayerVisible(*layer)) continue;
                frame->GetItem(*layer)->m_position += CSize(after.x - before.x, after.y - before.y);
            }
        }
    deformer.PopDivisions();
    ExtendBackground();
    // Follows the layers, and only when something is selected; the region saved by Begin stays as
    // it was for the way back.
    if (HasArea(document.GetSelectionRegion()) && m_transform) document.TransformSelectionRegion(*m_transform);
    SendLayersHint();
}

void CUndoTransform::SendLayersHint()
{
    SendWholeDocumentHint(*m_document, m_divisions > 1, true);
}

void CUndoTransform::ApplySelectedPixels()
{
    CTavrinDoc& document = *m_document;
    document.SetModifiedAndUpdateAll(Hint::SelectionAboutToMove);
    // Goes by the layer and edit target that Begin noted, not by whichever layer is active now.
    if (CLayer* layer = document.FindLayerById(m_layerId); layer && m_transform) {
        CLayerSelection selection;
        selection.Attach(&document, layer, m_editTarget);
        selection.Transform(*m_transform, true);
    }
    ExtendBackground();
    document.SetModifiedAndUpdateAll(Hint::SelectionMoved);
    document.SetModifiedAndUpdateAll(Hint::LayerChanged);
}

// Leaves the saved state in place, so it can be called repeatedly between changed transforms. It
// sends no hints and opens no edit bracket itself; Undo puts both around it. The whole image is
// not handled here but in UndoWholeImage.
void CUndoTransform::RestoreOriginal()
{
    if (!m_document) return;
    CTavrinDoc& document = *m_document;
    switch (m_kind) {
    case TransformKind::SelectedLayers:
        // No copies means that the transform was reversible, so each noted layer is turned back by
        // the inverse.
        if (m_savedLayers.empty()) {
            CDeformer& deformer = CDeformer::Instance();
            deformer.PushDivisions(m_divisions);
            if (const std::optional<O2DLtPlanar> inverse = Inverse())
                for (const GUID& id : m_layerIds)
                    if (CLayer* layer = document.FindLayerById(id)) layer->Transform(*inverse, true);
            // The saved positions are written back outright, so the shifts that
            // ApplySelectedLayers made need no reversing.
            RestoreFrames();
            deformer.PopDivisions();
        } else {
            // Layers that have since left the document are skipped, as are slots whose copy
            // failed.
            for (size_t i = 0; i < m_savedLayers.size() && i < m_layerIds.size(); ++i)
                if (CLayer* layer = document.FindLayerById(m_layerIds[i]); layer && m_savedLayers[i])
                    layer->CopyFrom(*m_savedLayers[i]);
            RestoreFrames();
        }
        ExtendBackground();
        RestoreSelection();
        break;
    case TransformKind::SelectedPixels: {
        CLayer* layer = document.FindLayerById(m_layerId);
        LockedBitmap* bitmap = layer ? layer->GetBitmap(m_editTarget) : nullptr;
        // Leaves the selection as it is too, when the layer or its plane is gone.
        if (!bitmap) return;
        if (m_savedPixels) {
            const CRect planeBounds = layer->GetPlaneBounds(m_editTarget);
            // The plane may have other bounds than when the pixels were saved, so the area is cut
            // again. If it was saved from column 10 and the plane now starts at 20, copying begins
            // at column 0 of the plane and column 10 of the saved pixels.
            const CRect area = m_savedArea & planeBounds;
            if (!area.IsRectEmpty())
                bitmap->BitBlt(area.left - planeBounds.left, area.top - planeBounds.top, area.Width(), area.Height(),
                               m_savedPixels.get(), area.left - m_savedArea.left, area.top - m_savedArea.top);
            layer->InvalidateEffects();
        }
        RestoreSelection();
        ExtendBackground();
        break;
    }
    case TransformKind::ActivePath:
        if (CPathObject* path = document.GetPathObject(m_pathIndex); path && !m_savedPathTransforms.empty())
            path->SetTransform(m_savedPathTransforms.front());
        break;
    case TransformKind::Selection:
        // An empty saved selection is not put back here, whereas Undo calls RestoreSelection
        // directly and so restores an empty one as well.
        if (HasArea(m_savedSelection.get())) RestoreSelection();
        break;
    default:
        break;
    }
}

// Tries the path first, then the saved selection, then the selected layers. The selection is the
// one from before the transform, so its outline does not follow later changes.
bool CUndoTransform::GetTransformQuad(O2DDblQuad& quad) const
{
    if (!m_document) return false;
    if (m_pathIndex >= 0) {
        const CPathObject* path = m_document->GetPathObject(m_pathIndex);
        return path && path->GetQuad(quad);
    }
    if (HasArea(m_savedSelection.get())) return m_savedSelection->GetQuad(quad);
    if (m_document->IsQuickMask()) return false;
    CSelection selection = m_document->GetSelectedLayers();
    selection.AddLinkedLayers();
    if (selection.GetCount() == 0) return false;
    // A single layer gives its own outline, while several share the upright rectangle around them
    // all.
    if (selection.GetCount() == 1) {
        const CLayer* layer = selection.GetLayer(0);
        return layer && layer->GetQuad(quad);
    }
    const CRect bounds = selection.GetBounds();
    if (bounds.IsRectEmpty()) return false;
    quad.SetQuad(bounds);
    return true;
}

// Each case fills the opposite record before it changes the document; in the other order that
// record would hold the restored state and redo nothing.
Kernel::CPtr<CUndoEvent> CUndoTransform::Undo()
{
    if (!m_document) return nullptr;
    CTavrinDoc& document = *m_document;
    const std::optional<O2DLtPlanar> inverse = Inverse();
    // Points into the local optional above, which is enough because SetTransform takes a copy.
    const O2DLtPlanar* inverseOrNull = inverse ? &*inverse : nullptr;
    // Checked before the bracket, so an undo that cannot run opens no edit.
    if ((m_kind == TransformKind::ActivePath && !document.GetPathObject(m_pathIndex)) ||
        (m_kind == TransformKind::Selection && !m_savedSelection))
        return nullptr;
    const TransformBracket bracket(document);
    const Kernel::CPtr<CUndoTransform> result(new CUndoTransform(m_document));
    CUndoTransform& r = *result;
    switch (m_kind) {
    case TransformKind::WholeImage:
        // Saves the present document into the opposite record, which UndoWholeImage then reads for
        // its inverse matrix.
        r.Begin(TransformKind::WholeImage, inverseOrNull);
        UndoWholeImage(r);
        break;
    case TransformKind::SelectedLayers:
        // Filled by hand instead of through Begin, because the layers must be those of this record
        // and the user may have selected others since.
        r.m_kind = m_kind;
        r.SetTransform(inverseOrNull);
        r.m_layerId = m_layerId;
        r.m_editTarget = m_editTarget;
        r.m_layerIds = m_layerIds;
        // Decides as Begin does: the opposite record needs copies only if its own transform cannot
        // be reversed exactly.
        if (!inverse || !inverse->IsReversible()) {
            for (const GUID& id : m_layerIds)
                if (const CLayer* layer = document.FindLayerById(id)) r.m_savedLayers.emplace_back(layer->Duplicate());
            r.m_divisions = int(r.m_savedLayers.size());
        }
        if (!m_layerIds.empty() && document.GetFrameCount() > 0) r.SaveFrames();
        // Has to be taken before RestoreOriginal, which overwrites the live selection.
        r.m_savedSelection = CopyOfRegion(document.GetSelectionRegion());
        RestoreOriginal();
        SendLayersHint();
        break;
    case TransformKind::SelectedPixels:
        r.Begin(TransformKind::SelectedPixels, inverseOrNull);
        document.SetModifiedAndUpdateAll(Hint::SelectionAboutToMove);
        RestoreOriginal();
        document.SetModifiedAndUpdateAll(Hint::SelectionMoved);
        document.SetModifiedAndUpdateAll(Hint::LayerChanged);
        break;
    case TransformKind::ActivePath: {
        CPathObject* path = document.GetPathObject(m_pathIndex);
        r.m_kind = m_kind;
        r.SetTransform(inverseOrNull);
        r.m_pathIndex = m_pathIndex;
        // The path's present transform becomes what the opposite record restores, so undo and redo
        // swap two stored matrices and no rounding builds up.
        r.m_savedPathTransforms = {path->GetTransform()};
        document.SetModifiedAndUpdateAll(Hint::ActivePathAboutToChange);
        if (!m_savedPathTransforms.empty()) path->SetTransform(m_savedPathTransforms.front());
        document.SetModifiedAndUpdateAll(Hint::ActivePathChanged);
        break;
    }
    case TransformKind::Selection: {
        r.Begin(TransformKind::Selection, inverseOrNull);
        const bool selected = HasArea(m_savedSelection.get());
        if (selected) document.SetModifiedAndUpdateAll(Hint::SelectionAboutToMove);
        RestoreSelection();
        if (selected) document.SetModifiedAndUpdateAll(Hint::SelectionMoved);
        break;
    }
    default:
        // A record on which Begin never ran has kind -1 and ends here; the bracket still closes
        // the edit.
        return nullptr;
    }
    return result;
}

void CUndoTransform::UndoWholeImage(CUndoTransform& inverse)
{
    CTavrinDoc& document = *m_document;
    const bool selected = HasArea(m_savedSelection.get());
    if (selected) document.SetModifiedAndUpdateAll(Hint::SelectionAboutToMove);
    // Any saved layer or path transform means that Begin took copies. Otherwise the transform was
    // reversible, or there was nothing of either sort to save.
    if (!m_savedLayers.empty() || !m_savedPathTransforms.empty()) {
        document.SetSize(m_savedSize);
        for (size_t i = 0; i < m_savedLayers.size() && i < m_layerIds.size(); ++i)
            if (CLayer* layer = document.FindLayerById(m_layerIds[i]); layer && m_savedLayers[i])
                layer->CopyFrom(*m_savedLayers[i]);
        for (size_t i = 0; i < m_savedChannels.size() && int(i) < document.GetChannelCount(); ++i)
            if (CRegion* region = document.GetChannel(int(i))->GetRegion(); region && m_savedChannels[i])
                region->Assign(*m_savedChannels[i]);
        for (size_t i = 0; i < m_savedPathTransforms.size() && int(i) < document.GetPathCount(); ++i)
            document.GetPathObject(int(i))->SetTransform(m_savedPathTransforms[i]);
        RestoreFrames();
    } else {
        // The inverse, moved so that the image comes back centred on its old canvas; the
        // canvas is then fitted to it.
        const CRect old(0, 0, m_savedSize.cx, m_savedSize.cy);
        O2DDblRect mapped(old);
        if (m_transform) m_transform->ApplyTo(mapped);
        // A turn or mirror can swap the edges, hence the minimum and maximum, and rounding drops
        // small fractions from the matrix. A 400 by 300 canvas turned by x to -y and y to x
        // becomes (-300,0) to (0,400).
        const CRect turned(LONG(std::lround(std::min(mapped.left, mapped.right))),
                           LONG(std::lround(std::min(mapped.top, mapped.bottom))),
                           LONG(std::lround(std::max(mapped.left, mapped.right))),
                           LONG(std::lround(std::max(mapped.top, mapped.bottom))));
        // The difference of the two centres. In the quarter turn above, (200,150) less (-150,200)
        // gives an offset of (350,-50).
        const CPoint offset((old.left + old.right) / 2 - (turned.left + turned.right) / 2,
                            (old.top + old.bottom) / 2 - (turned.top + turned.bottom) / 2);
        // The offset goes into a copy, so the opposite record keeps the plain inverse for its own
        // use.
        O2DLtPlanar corrected = inverse.m_transform.value_or(O2DLtPlanar());
        corrected += O2DLtTranslate(offset);
        // The guides, hotspots and slices have records of their own in the same step, which
        // put them back; scaling the guides here too would move them twice on a redo.
        const std::vector<double> horizontal = document.GetGuides(false).Positions();
        const std::vector<double> vertical = document.GetGuides(true).Positions();
        document.TransformDocument(corrected, true);
        document.GetGuides(false).Positions() = horizontal;
        document.GetGuides(true).Positions() = vertical;
    }
    // Needed after both ways back, since neither of them sets the resolution.
    document.SetResolution(m_savedResolution);
    RestoreSelection();
    if (selected) document.SetModifiedAndUpdateAll(Hint::SelectionMoved);
    SendWholeDocumentHint(document, true, false);
    document.SetModifiedAndUpdateAll(Hint::FramesChanged);
    // Sent without comparing sizes, unlike in ApplyWholeImage, because the resolution may differ
    // even where the canvas does not.
    SendFormatChangedHint(document);
}

// An estimate that counts a selection as one byte for each pixel of its bounds: 100 by 50 with no
// layer copies gives 312 + 5000 + 296 = 5608.
std::int64_t CUndoTransform::GetMemorySize() const
{
    std::int64_t bytes = 312;
    for (const auto& layer : m_savedLayers)
        if (layer) bytes += layer->GetMemoryUsage();
    if (m_savedSelection) {
        const CRect bounds = m_savedSelection->GetBounds();
        // Widened before multiplying, since 50000 by 50000 would overflow a 32-bit int.
        bytes += std::int64_t(bounds.Width()) * bounds.Height() + 296;
    }
    return bytes;
}

// The same calls store and load, so their order is the stored format and must not change for
// records already written.
void CUndoTransform::Serialize(CArchive& ar)
{
    CUndoEvent::Serialize(ar);
    OCFF::Serialize(ar, m_kind);
    OCFF::Serialize(ar, m_layerId);
    OCFF::Serialize(ar, m_pathIndex);
    OCFF::Serialize(ar, m_editTarget);
    // Holds the present state when storing and is overwritten by the stored flag when loading.
    bool hasTransform = m_transform.has_value();
    OCFF::Serialize(ar, hasTransform);
    if (hasTransform) {
        // Loading needs an object to read into; using the empty optional would be undefined.
        if (!ar.IsStoring()) m_transform.emplace();
        m_transform->Serialize(ar);
    } else {
        m_transform.reset();
    }
    OCFF::Serialize(ar, m_savedSize.cx);
    OCFF::Serialize(ar, m_savedSize.cy);
    OCFF::Serialize(ar, m_savedResolution);
    // Storing leaves the size as it is, while loading makes that many empty slots for the loop to
    // fill; the lists below work the same way.
    m_savedLayers.resize(UndoArchive::SerializeCount(ar, m_savedLayers.size(), 4));
    for (auto& layer : m_savedLayers) {
        UndoArchive::SerializeOwned(ar, layer);
        // A layer read back gets this record's document, so m_document has to be set before this
        // point.
        if (layer && !ar.IsStoring()) layer->SetDocument(m_document);
    }
    UndoArchive::SerializeIds(ar, m_layerIds);
    m_savedChannels.resize(UndoArchive::SerializeCount(ar, m_savedChannels.size(), 4));
    for (auto& region : m_savedChannels) UndoArchive::SerializeOwned(ar, region);
    m_savedFrames.resize(UndoArchive::SerializeCount(ar, m_savedFrames.size(), 4));
    for (auto& frame : m_savedFrames) UndoArchive::SerializeOwned(ar, frame);
    m_savedPathTransforms.resize(UndoArchive::SerializeCount(ar, m_savedPathTransforms.size(), 48));
    for (O2DLtPlanar& transform : m_savedPathTransforms) transform.Serialize(ar);
    UndoArchive::SerializeOwned(ar, m_savedSelection);
    if (ar.IsStoring()) {
        ar.WriteObject(m_savedPixels.get());
    } else {
        // The cast relies on the class passed to the archive, so the two must name the same type.
        m_savedPixels = static_cast<LockedBitmap*>(ar.ReadOwnedObject(RUNTIME_CLASS(LockedBitmap)));
    }
    UndoArchive::SerializeRect(ar, m_savedArea);
    OCFF::Serialize(ar, m_divisions);
}
