/*
 * Takes added layers out of the document by looking up their recorded ids, handing each to a
 * removal record that becomes the inverse. For groups that took in existing layers, the children
 * then go back to the group's recorded place. Once all layers are out, the edit target is repaired
 * and views are told.
 */
#include "src/undo/records/UndoAddLayer.h"

#include "platform/afx/Archive.h"
#include "platform/schema/OCFF.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/frames/Frame.h"
#include "src/document/layer/CompositeLayer.h"
#include "src/undo/core/UndoArchive.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/SelectEditChannel.h"
#include "src/undo/records/UndoFactory.h"
#include "src/undo/records/UndoRemLayer.h"
#include "src/document/hints/HintCodes.h"

IMPLEMENT_SERIAL(CUndoAddLayer, CUndoEvent, VERSIONABLE_SCHEMA | 10)

namespace {
// Editing goes back to the layer pixels when the plane it targeted went with the layer.
void RepairEditTarget(CTavrinDoc& document)
{
    const CLayer* active = document.GetActiveLayer();
    const int target = document.GetEditTarget();
    // A filter mask target is given up without a check, while a mask or height map target stays if
    // the active layer still has that plane.
    if ((target == EditTarget::LayerMask && !(active && active->GetMask())) ||
        (target == EditTarget::HeightMap && !(active && active->GetHeightMap())) || target == EditTarget::FilterMask)
        SelectEditChannel(document, EditTarget::LayerPixels, true);
}
} // namespace

void CUndoAddLayer::AddLayer(const CLayer& layer, bool withChildren)
{
    // One flag serves the whole record, so the last call decides for all its layers.
    m_withChildren = withChildren;
    m_added.push_back({layer.GetId(), m_document ? LayerPlace::Of(*m_document, layer) : LayerPlace()});
}

Kernel::CPtr<CUndoEvent> CUndoAddLayer::Undo()
{
    if (!m_document) return nullptr;
    CTavrinDoc& document = *m_document;
    const Kernel::CPtr<CUndoRemLayer> inverse = CreateUndoRecord<CUndoRemLayer>(m_document, UndoType::RemLayer);
    // Last added goes first: if B was added above A, B's place names A, which still stands when
    // that place is resolved.
    for (auto added = m_added.rbegin(); added != m_added.rend(); ++added) {
        CLayer* layer = document.FindLayerById(added->id);
        if (!layer) continue;
        CCompositeLayer* group = added->place.ResolveGroup(document);
        CLayer* below = added->place.ResolveLayerBelow(document);
        // Without an inverse this owns the removed layer until the end of the pass, because the
        // code below still uses it.
        std::unique_ptr<CLayer> dropped;
        if (inverse)
            inverse->AddLayer(*layer, m_withChildren, true);
        else
            dropped = document.RemoveLayer(layer, true);
        for (int i = 0; i < document.GetFrameCount(); ++i) {
            CFrame* frame = document.GetFrame(i);
            if (frame->IsLayerVisible(*layer)) frame->MarkItemAbsent(*layer);
        }
        document.GetSelectedLayers().Remove(layer);
        // Children A, B, C from the bottom go in as C, then B beneath it, then A, ending again as
        // A, B, C.
        if (CCompositeLayer* formerGroup = layer->AsGroup(); formerGroup && m_withChildren) {
            // Top child first, each directly above the layer below: their order stays.
            while (formerGroup->GetCount() > 0)
                document.InsertLayer(formerGroup->RemoveLayer(formerGroup->GetLayer(formerGroup->GetCount() - 1)),
                                     group, below, true);
        }
    }
    RepairEditTarget(document);
    document.SetModifiedAndUpdateAll(Hint::LayersAddedOrRemoved);
    // The entries are used up, so a second call would take out no layer.
    m_added.clear();
    return inverse;
}

void CUndoAddLayer::Serialize(CArchive& ar)
{
    CUndoEvent::Serialize(ar);
    UndoArchive::SerializeSchema(ar, 10);
    // The list gets its size before the loop, which then serves both reading and writing. An entry
    // is 48 bytes: 16 for the id and 32 for the place.
    m_added.resize(UndoArchive::SerializeCount(ar, m_added.size(), 48));
    for (Added& added : m_added) {
        OCFF::Serialize(ar, added.id);
        added.place.Serialize(ar);
    }
    OCFF::SerializeAsBool(ar, m_withChildren);
}
