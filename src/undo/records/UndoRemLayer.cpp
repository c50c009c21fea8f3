/*
 * Takes layers out of the document into the record's ownership and puts them back on undo. Each
 * removal first notes the layer's place, child ids and frames, and only then moves the layer into
 * the list. Undo walks that list backwards, reinserts each layer, gathers its children, restores
 * its frames and fills an add record as the inverse. Afterwards the list is empty.
 */
#include "src/undo/records/UndoRemLayer.h"

#include "platform/afx/Archive.h"
#include "platform/schema/OCFF.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/frames/Frame.h"
#include "src/document/layer/CompositeLayer.h"
#include "src/undo/core/UndoArchive.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/SelectEditChannel.h"
#include "src/undo/records/UndoAddLayer.h"
#include "src/undo/records/UndoFactory.h"
#include "src/document/hints/DocumentHints.h"
#include "src/document/hints/HintCodes.h"

IMPLEMENT_SERIAL(CUndoRemLayer, CUndoEvent, VERSIONABLE_SCHEMA | 10)

CUndoRemLayer::CUndoRemLayer() = default;
CUndoRemLayer::CUndoRemLayer(CTavrinDoc* document) : CUndoEvent(document, 0) {}
CUndoRemLayer::~CUndoRemLayer() = default;

// The child ids are gathered before the removal, in the group's order. A plain layer, or a group
// taken without its children, gets an empty list.
void CUndoRemLayer::AddLayer(CLayer& layer, bool withChildren, bool selectNeighbour)
{
    if (!m_document) return;
    std::vector<GUID> childIds;
    if (const CCompositeLayer* group = layer.AsGroup(); group && withChildren)
        for (int i = 0; i < group->GetCount(); ++i) childIds.push_back(group->GetLayer(i)->GetId());
    Remove(layer, withChildren, std::move(childIds), selectNeighbour);
}

void CUndoRemLayer::AddEmptiedGroup(CLayer& group, std::vector<GUID> formerChildIds, bool selectNeighbour)
{
    Remove(group, true, std::move(formerChildIds), selectNeighbour);
}

void CUndoRemLayer::Remove(CLayer& layer, bool withChildren, std::vector<GUID> childIds, bool selectNeighbour)
{
    if (!m_document) return;
    CTavrinDoc& document = *m_document;
    Removed removed;
    // Place and visible frames must be read while the layer still stands in the document;
    // RemoveLayer ends that.
    removed.place = LayerPlace::Of(document, layer);
    removed.childIds = std::move(childIds);
    for (int i = 0; i < document.GetFrameCount(); ++i)
        if (document.GetFrame(i)->IsLayerVisible(layer)) removed.frameIndices.push_back(i);
    removed.layer = document.RemoveLayer(&layer, selectNeighbour);
    // An entry is kept only when a layer was really handed over. KeepInMemory and GetMemorySize
    // rely on this and use the layer without a null test.
    if (!removed.layer) return;
    // One flag serves the whole record: the latest removal sets it for every entry, so removals
    // recorded together need the same value.
    m_withChildren = withChildren;
    m_removed.push_back(std::move(removed));
}

bool CUndoRemLayer::KeepInMemory() const
{
    return m_removed.size() == 1 && m_removed.front().layer->IsTextLayer();
}

Kernel::CPtr<CUndoEvent> CUndoRemLayer::Undo()
{
    if (!m_document) return nullptr;
    CTavrinDoc& document = *m_document;
    const Kernel::CPtr<CUndoAddLayer> inverse = CreateUndoRecord<CUndoAddLayer>(m_document, UndoType::AddLayer);
    CDocumentLayer hint;
    document.GetSelectedLayers().Clear();
    document.SetCurrentLayer(nullptr);
    // Last removed, first restored. If Q was taken from above P and then P was taken too, P goes
    // back first, so that Q finds it below again.
    for (auto removed = m_removed.rbegin(); removed != m_removed.rend(); ++removed) {
        CLayer* layer = removed->layer.get();
        document.InsertLayer(std::move(removed->layer), removed->place.ResolveGroup(document),
                             removed->place.ResolveLayerBelow(document), true);
        // Children are looked up by id, taken from wherever they now stand and added to the group
        // in recorded order. An id that finds no layer is skipped.
        if (CCompositeLayer* group = layer->AsGroup(); group && m_withChildren)
            for (const GUID& childId : removed->childIds)
                if (CLayer* child = document.FindLayerById(childId))
                    if (std::unique_ptr<CLayer> moved = document.RemoveLayer(child, true)) group->AddLayer(std::move(moved));
        if (inverse) inverse->AddLayer(*layer, m_withChildren);
        for (int index : removed->frameIndices)
            if (CFrame* frame = document.GetFrame(index))
                frame->AddItem(*layer, 0, 0, 100, 0, nullptr, true, true, CPoint(0, 0));
        hint.AddLayer(layer);
    }
    if (document.GetEditTarget() != EditTarget::LayerPixels)
        SelectEditChannel(document, EditTarget::LayerPixels, false);
    document.SetModifiedAndUpdateAll(Hint::LayersAddedOrRemoved, &hint);
    // The layers belong to the document now, so the entries go too; GetMemorySize would otherwise
    // meet entries without a layer.
    m_removed.clear();
    return inverse;
}

std::int64_t CUndoRemLayer::GetMemorySize() const
{
    // A layer of 1000 bytes shown in 3 frames adds 8 + 12 + 1000, which makes 1236 in all.
    std::int64_t bytes = 216;
    for (const Removed& removed : m_removed)
        bytes += 8 + 4 * std::int64_t(removed.frameIndices.size()) + removed.layer->GetMemoryUsage();
    return bytes;
}

void CUndoRemLayer::Serialize(CArchive& ar)
{
    CUndoEvent::Serialize(ar);
    UndoArchive::SerializeSchema(ar, 10);
    if (ar.IsLoading()) m_removed.clear();
    m_removed.resize(UndoArchive::SerializeCount(ar, m_removed.size(), 42));
    for (Removed& removed : m_removed) {
        UndoArchive::SerializeOwned(ar, removed.layer);
        // Refuses an entry without a layer, which the rest of the class couldn't handle.
        if (!removed.layer) throw CArchiveException(CArchiveException::genericException);
        removed.place.Serialize(ar);
        UndoArchive::SerializeIds(ar, removed.childIds);
        UndoArchive::SerializeInts(ar, removed.frameIndices);
    }
    OCFF::SerializeAsBool(ar, m_withChildren);
}
