/*
 * Saves a copy of a vector layer's fill and gives it back on undo. SetLayer takes the layer's id
 * and fill, Undo looks the layer up again by that id, and Serialize carries both through an
 * archive.
 */
#include "src/undo/records/UndoVectorFill.h"

#include "platform/afx/Archive.h"
#include "platform/schema/OCFF.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/layer/VectorLayer.h"
#include "src/drawingengine/viruv/Fill.h"
#include "src/undo/core/UndoArchive.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoFactory.h"

IMPLEMENT_SERIAL(CUndoVectorFill, CUndoEvent, VERSIONABLE_SCHEMA | 10)

CUndoVectorFill::CUndoVectorFill() = default;
CUndoVectorFill::CUndoVectorFill(CTavrinDoc* document) : CUndoEvent(document, 0) {}
CUndoVectorFill::~CUndoVectorFill() = default;

void CUndoVectorFill::SetLayer(const CVectorLayer& layer)
{
    m_layerId = layer.GetId();
    // A fill that is not a CFill is recorded as none, just like a missing one.
    const auto* fill = dynamic_cast<const CFill*>(layer.GetFill());
    m_fill.reset(fill ? fill->Clone() : nullptr);
}

Kernel::CPtr<CUndoEvent> CUndoVectorFill::Undo()
{
    if (!m_document) return nullptr;
    auto* layer = dynamic_cast<CVectorLayer*>(m_document->FindLayerById(m_layerId));
    if (!layer || !layer->IsVectorLayer()) return nullptr;
    const Kernel::CPtr<CUndoVectorFill> inverse = CreateUndoRecord<CUndoVectorFill>(m_document, UndoType::VectorFill);
    // Taken before SetFill, or the inverse would hold the restored fill. Without an inverse the
    // fill is still put back.
    if (inverse) inverse->SetLayer(*layer);
    layer->SetFill(m_fill.get());
    layer->DiscardBitmap();
    m_document->SetModifiedAndUpdateAll(Hint::LayerChanged);
    return inverse;
}

void CUndoVectorFill::Serialize(CArchive& ar)
{
    CUndoEvent::Serialize(ar);
    UndoArchive::SerializeSchema(ar, 10);
    OCFF::Serialize(ar, m_layerId);
    UndoArchive::SerializeOwned(ar, m_fill);
}
