/*
 * Owns the layer tree and keeps the pointers into it valid while layers are found, added, removed
 * and made current. Top-level layers live in the document's list and nested ones in their group,
 * so the sibling helpers hide that difference from the navigation built on them. Index 0 is the
 * bottom of a list. Removal and changes of the current layer also release the active path, the
 * temporary layer and the effects cache where they depend on the layer concerned.
 */
#include "src/document/doc/TavrinDoc.h"

#include "platform/afx/Exceptions.h"
#include "src/document/doc/FindLayersVisitor.h"
#include "src/document/doc/PendingTextCreation.h"
#include "src/document/frames/Frame.h"
#include "src/document/layer/CompositeLayer.h"
#include "src/effects/LayerEffects.h"

CLayer* CTavrinDoc::GetLayer(int index) const
{
    return index >= 0 && index < GetLayerCount() ? m_layers[size_t(index)].get() : nullptr;
}

CLayer* CTavrinDoc::FindLayerById(const GUID& id) const
{
    if (id.IsNull()) return nullptr;
    // The quick mask layer is outside the layer list, so it needs a test of its own.
    if (m_quickMaskLayer && m_quickMaskLayer->GetId() == id) return m_quickMaskLayer.get();
    for (const auto& layer : m_layers) {
        if (layer->GetId() == id) return layer.get();
        if (const CCompositeLayer* group = layer->AsGroup())
            if (CLayer* found = group->FindLayerById(id)) return found;
    }
    return nullptr;
}

CLayer* CTavrinDoc::FindLayerByName(const std::string& name) const
{
    // Searches from the bottom up and goes into a group before moving to its next sibling, so the
    // first of several equal names wins. The quick mask layer is not searched.
    for (const auto& layer : m_layers) {
        if (layer->GetName() == name) return layer.get();
        if (const CCompositeLayer* group = layer->AsGroup())
            if (CLayer* found = group->FindLayerByName(name)) return found;
    }
    return nullptr;
}

// The index counts within the parent group if there is one, else within the document's list. A
// null or unlisted layer gives -1, which the callers use as their null check.
int CTavrinDoc::IndexInSiblings(const CLayer* layer) const
{
    if (!layer) return -1;
    if (const CCompositeLayer* group = layer->GetParentGroup()) return group->IndexOf(layer);
    for (size_t i = 0; i < m_layers.size(); ++i)
        if (m_layers[i].get() == layer) return int(i);
    return -1;
}

// Needs a non-null layer, which callers make sure of by checking IndexInSiblings first.
int CTavrinDoc::SiblingCount(const CLayer* layer) const
{
    const CCompositeLayer* group = layer->GetParentGroup();
    return group ? group->GetCount() : GetLayerCount();
}

CLayer* CTavrinDoc::SiblingAt(const CLayer* layer, int index) const
{
    const CCompositeLayer* group = layer->GetParentGroup();
    return group ? group->GetLayer(index) : GetLayer(index);
}

CLayer* CTavrinDoc::GetPrevLayer(const CLayer* layer) const
{
    const int index = IndexInSiblings(layer);
    return index > 0 ? SiblingAt(layer, index - 1) : nullptr;
}

CLayer* CTavrinDoc::GetNextLayer(const CLayer* layer) const
{
    const int index = IndexInSiblings(layer);
    return index >= 0 ? SiblingAt(layer, index + 1) : nullptr;
}

CLayer* CTavrinDoc::GetBottomSibling(const CLayer* layer) const
{
    // Null also when the layer is already at the bottom, so a result is never the layer itself.
    return IndexInSiblings(layer) > 0 ? SiblingAt(layer, 0) : nullptr;
}

CLayer* CTavrinDoc::GetTopSibling(const CLayer* layer) const
{
    const int index = IndexInSiblings(layer);
    const int top = index >= 0 ? SiblingCount(layer) - 1 : -1;
    return index >= 0 && index < top ? SiblingAt(layer, top) : nullptr;
}

// Walks the tree with a group above its own children. For A, G holding B and C, then D, the steps
// down from D are G, C, B, A.
CLayer* CTavrinDoc::GetLayerBelow(const CLayer* layer) const
{
    if (!layer) return nullptr;
    if (const CCompositeLayer* group = layer->AsGroup(); group && group->GetCount() > 0)
        return group->GetLayer(group->GetCount() - 1);
    // A layer at the bottom of its group continues below the group, climbing as many levels as
    // needed.
    for (const CLayer* l = layer; l; l = l->GetParentGroup())
        if (CLayer* below = GetPrevLayer(l)) return below;
    return nullptr;
}

// Goes down through first children until it meets a plain layer or an empty group.
CLayer* CTavrinDoc::GetBottomMostLayer(CLayer* layer) const
{
    CLayer* reached = layer;
    while (reached && reached->AsGroup() && reached->AsGroup()->GetCount() > 0) reached = reached->AsGroup()->GetLayer(0);
    // Matters when there was nothing to go down into: a plain layer is then exchanged for its
    // lowest sibling.
    if (IndexInSiblings(reached) > 0) reached = SiblingAt(reached, 0);
    return reached;
}

// The reverse of GetLayerBelow: for A, G holding B and C, then D, the steps up from A are B, C, G,
// D.
CLayer* CTavrinDoc::GetLayerAbove(const CLayer* layer) const
{
    if (CLayer* next = GetNextLayer(layer)) {
        // Into a group with children at its bottom; an empty group is itself the next layer.
        const CCompositeLayer* group = next->AsGroup();
        return group && group->GetCount() > 0 ? GetBottomMostLayer(next) : next;
    }
    // The top layer of a group is followed by the group itself, and the top of the document by
    // null.
    return layer ? layer->GetParentGroup() : nullptr;
}

bool CTavrinDoc::IsBackgroundLayer(const CLayer* layer) const
{
    return layer && layer == GetBottomLayer() && !layer->IsTransparent() && !layer->IsGroup();
}

void CTavrinDoc::AddLayer(std::unique_ptr<CLayer> layer, bool makeCurrent)
{
    if (!layer) return;
    m_selectedFilterGroup = -1;
    // Changing the set of layers ends a solo, so the next toggle starts afresh.
    m_soloMemory.clear();
    // The plain pointer is taken before the move empties the unique_ptr.
    CLayer* added = layer.get();
    added->SetParentGroup(nullptr);
    added->SetDocument(this);
    m_layers.push_back(std::move(layer));
    if (makeCurrent) SetCurrentLayer(added);
}

void CTavrinDoc::InsertLayer(std::unique_ptr<CLayer> layer, CCompositeLayer* group, const CLayer* reference,
                             bool makeCurrent)
{
    if (!layer) return;
    m_selectedFilterGroup = -1;
    m_soloMemory.clear();
    CLayer* inserted = layer.get();
    inserted->SetDocument(this);
    // Without an explicit group, the new layer joins the reference's group.
    if (!group && reference) group = reference->GetParentGroup();
    if (group) {
        // Above the reference, or at the bottom of the group when the reference is not in it.
        group->InsertLayer(group->IndexOf(reference) + 1, std::move(layer));
    } else {
        inserted->SetParentGroup(nullptr);
        // With no reference, or one not found, -1 + 1 inserts at the bottom. A reference at index
        // 2 puts the layer at 3.
        const int below = reference ? IndexInSiblings(reference) : -1;
        m_layers.insert(m_layers.begin() + (below + 1), std::move(layer));
    }
    if (makeCurrent) SetCurrentLayer(inserted);
}

std::unique_ptr<CLayer> CTavrinDoc::RemoveLayer(CLayer* layer, bool chooseNewCurrent)
{
    m_selectedFilterGroup = -1;
    const int index = IndexInSiblings(layer);
    if (index < 0) return nullptr;
    m_soloMemory.clear();
    // A removed group takes its current child with it.
    const bool wasCurrent = m_currentLayer && (m_currentLayer == layer || layer->ContainsLayer(m_currentLayer));
    // The successor is chosen while the layer is still in its list, since its neighbours are found
    // through its index. The one below is preferred, then the one above, then the parent group.
    CLayer* successor = nullptr;
    if (wasCurrent && chooseNewCurrent) {
        successor = GetPrevLayer(layer);
        if (!successor) successor = GetNextLayer(layer);
        if (!successor) successor = layer->GetParentGroup();
    }

    std::unique_ptr<CLayer> removed;
    if (CCompositeLayer* group = layer->GetParentGroup()) {
        removed = group->RemoveLayer(layer);
    } else {
        removed = std::move(m_layers[size_t(index)]);
        m_layers.erase(m_layers.begin() + index);
    }

    // The document keeps no reference into what it no longer holds.
    const auto* ownerLayer = dynamic_cast<const CLayer*>(m_currentPathOwner);
    // The owner may also be a document path, for which the dynamic_cast gives null. The check
    // covers a path owner nested inside a removed group.
    if (wasCurrent || (ownerLayer && (ownerLayer == layer || layer->ContainsLayer(ownerLayer))))
        SetActivePathOwner(nullptr);
    if (m_tempLayerHost && (m_tempLayerHost == layer || layer->ContainsLayer(m_tempLayerHost))) DetachTempLayer();
    if (wasCurrent) {
        // Cleared first, so that SetCurrentLayer does not treat the removed layer as the previous
        // one. Without a successor the document is left with no current layer.
        m_currentLayer = nullptr;
        if (successor) SetCurrentLayer(successor);
    }
    return removed;
}

CLayer* CTavrinDoc::GetActiveLayer() const
{
    // While a quick mask exists it receives the edits, and m_currentLayer keeps the layer to
    // return to.
    return m_quickMaskLayer ? m_quickMaskLayer.get() : m_currentLayer;
}

void CTavrinDoc::SetTempLayer(CLayer* layer)
{
    // The layer that showed the previous one lets go of it, also when another layer has
    // become active since.
    DetachTempLayer();
    m_tempLayer = layer;
    // An alpha channel is not drawn by a layer, so the temporary layer is stored but not attached.
    if (m_editTarget == EditTarget::AlphaChannel) return;
    if (CLayer* active = GetActiveLayer()) {
        active->SetAttachment(layer, m_editTarget);
        // The host is remembered because the active layer can change before the attachment is
        // taken off.
        if (layer) m_tempLayerHost = active;
    }
}

void CTavrinDoc::DetachTempLayer()
{
    if (m_tempLayerHost) m_tempLayerHost->SetAttachment(nullptr);
    m_tempLayerHost = nullptr;
}

// Visits a text layer still being created first, then the list from the bottom. A non-zero answer
// from Accept ends the walk.
void CTavrinDoc::AcceptVisitor(CVisitor& visitor)
{
    if (CLayer* pending = GetTextCreationLayer(*this); pending && pending->Accept(visitor) != 0) return;
    for (const auto& layer : m_layers)
        if (layer->Accept(visitor) != 0) return;
}

void CTavrinDoc::SetQuickMaskLayer(std::unique_ptr<CLayer> layer)
{
    // Must come before the assignment, which destroys the old quick mask layer and would leave the
    // host pointer dangling.
    if (m_tempLayerHost && m_tempLayerHost == m_quickMaskLayer.get()) DetachTempLayer();
    m_quickMaskLayer = std::move(layer);
    if (!m_quickMaskLayer) return;
    m_quickMaskLayer->SetDocument(this);
    // Looking up the document's id with FindLayerById therefore finds the quick mask layer.
    m_quickMaskLayer->SetId(m_documentId);
}

void CTavrinDoc::FindLayersByVisibility(std::vector<CLayer*>& found, bool visible)
{
    CFindLayersVisitor visitor(found, visible ? CFindLayersVisitor::VisibleTopLevel
                                              : CFindLayersVisitor::HiddenInVisibleGroups);
    AcceptVisitor(visitor);
}

void CTavrinDoc::FindLinkedLayers(int linkGroup, std::vector<CLayer*>& found)
{
    // A negative group means that nothing is linked, and found stays as it was.
    if (linkGroup < 0) return;
    CFindLayersVisitor visitor(found, CFindLayersVisitor::LinkGroupRoots, linkGroup);
    AcceptVisitor(visitor);
}

CRect CTavrinDoc::GetLayersExtent() const
{
    // Starting from the canvas keeps the extent from being smaller than it, even without layers.
    CRect extent = GetCanvasRect();
    for (const auto& layer : m_layers) extent.UnionRect(extent, layer->GetBounds());
    return extent;
}

void CTavrinDoc::SetCurrentLayer(CLayer* layer)
{
    // Selecting the same layer again keeps its filter selection and effects cache.
    if (layer == m_currentLayer) return;
    m_selectedFilterGroup = -1;
    if (CLayer* previous = m_currentLayer) {
        CLayerEffects& effects = previous->GetLayerEffects();
        if (effects.GetCacheMode() != CLayerEffects::kCacheNone) {
            effects.SetCacheMode(CLayerEffects::kCacheNone);
            previous->CloseLayerEffects();
        }
        // The old layer's path is released before the new layer can set its own. When the old
        // layer has no path, an active document path stays active.
        if (previous->GetPath() && m_currentPathOwner && m_currentPathOwner->GetPath()) SetActivePathOwner(nullptr);
    }
    m_currentLayer = layer;
    if (!layer) return;
    m_selectedLayers.AddLayer(layer, true);
    if (layer->GetPath()) SetActivePathOwner(layer);
}

void CTavrinDoc::MoveLayerTo(CLayer& layer, CPoint topLeft)
{
    layer.MoveTo(topLeft);
    if (!m_animated) return;
    // In an animated document each frame stores its own position, so the move is written to the
    // frames that show the layer. The others keep theirs.
    for (const auto& frame : m_frames)
        if (frame->IsLayerVisible(layer)) frame->GetItem(layer)->m_position = topLeft;
}

void CTavrinDoc::ExtendBackgroundToCanvas(COLORREF background)
{
    CLayer* layer = GetBottomLayer();
    // A document without layers throws, while a bottom layer of an unsuitable kind is quietly left
    // alone.
    if (!layer) throw CInvalidArgException();
    if (layer->IsTransparent() || layer->IsGroup() || !layer->GetBitmap()) return;
    const CRect bounds = layer->GetBounds();
    CRect extended;
    extended.UnionRect(bounds, GetCanvasRect());
    if (extended == bounds) return;
    // The old pixels land at their place in the grown bitmap; the layer moves to its corner.
    const CPoint place(bounds.left - extended.left, bounds.top - extended.top);
    // Bounds from (10, 10) to (50, 50) on a 100x100 canvas at the origin put the old pixels at
    // (10, 10), and the layer moves to (0, 0).
    if (layer->Resize(extended.Size(), false, place, CPoint(0, 0), background))
        MoveLayerTo(*layer, extended.TopLeft());
}
