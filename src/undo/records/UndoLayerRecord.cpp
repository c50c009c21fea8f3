/*
 * Looks the layer up by its id on each call instead of keeping a pointer, so a record can outlast
 * the layer object it was made from.
 */
#include "src/undo/records/UndoLayerRecord.h"

#include "platform/afx/Archive.h"
#include "platform/schema/OCFF.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/undo/core/UndoArchive.h"

IMPLEMENT_DYNAMIC(CUndoLayerRecord, CUndoEvent)

CLayer* CUndoLayerRecord::FindLayer() const
{
    return m_document ? m_document->FindLayerById(m_layerId) : nullptr;
}

void CUndoLayerRecord::SerializeLayerPart(CArchive& ar)
{
    CUndoEvent::Serialize(ar);
    UndoArchive::SerializeSchema(ar, 10);
    OCFF::Serialize(ar, m_layerId);
}
