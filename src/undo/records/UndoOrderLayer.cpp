/*
 * Returns a layer to an earlier place in the stack by taking it out and inserting it again. The
 * layer object itself survives, owned by a local pointer in between.
 */
#include "src/undo/records/UndoOrderLayer.h"

#include "platform/afx/Archive.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/SelectEditChannel.h"
#include "src/undo/records/UndoFactory.h"
#include "src/document/hints/HintCodes.h"

IMPLEMENT_SERIAL(CUndoOrderLayer, CUndoLayerRecord, VERSIONABLE_SCHEMA | 10)

void CUndoOrderLayer::SetLayer(const CLayer& layer)
{
    m_layerId = layer.GetId();
    if (m_document) m_place = LayerPlace::Of(*m_document, layer);
}

Kernel::CPtr<CUndoEvent> CUndoOrderLayer::Undo()
{
    if (!m_document) return nullptr;
    CTavrinDoc& document = *m_document;
    CLayer* layer = FindLayer();
    if (!layer) return nullptr;
    const Kernel::CPtr<CUndoOrderLayer> inverse = CreateUndoRecord<CUndoOrderLayer>(m_document, UndoType::OrderLayer);
    // The inverse must note the present place before RemoveLayer takes the layer out of the stack.
    if (inverse) inverse->SetLayer(*layer);
    std::unique_ptr<CLayer> moved = document.RemoveLayer(layer, false);
    document.GetSelectedLayers().Clear();
    // The group and the layer below are resolved now, after the removal, against the stack the
    // layer is about to enter.
    document.InsertLayer(std::move(moved), m_place.ResolveGroup(document), m_place.ResolveLayerBelow(document), true);
    if (document.GetEditTarget() != EditTarget::LayerPixels) SelectEditChannel(document, EditTarget::LayerPixels, true);
    document.SetModifiedAndUpdateAll(Hint::LayerChanged);
    return inverse;
}

void CUndoOrderLayer::Serialize(CArchive& ar)
{
    SerializeLayerPart(ar);
    m_place.Serialize(ar);
}
