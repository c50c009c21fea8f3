#pragma once
// CUndoLayerRecord: the part that records of one layer share: the layer's id, found again
// through the document, and its stored form (schema 10 as a plain integer, then the id).
#include "src/undo/core/UndoEvent.h"

#include "platform/win/Guid.h"

class CLayer;

class CUndoLayerRecord : public CUndoEvent {
    DECLARE_DYNAMIC(CUndoLayerRecord)
public:
    const GUID& GetLayerId() const { return m_layerId; }

protected:
    CUndoLayerRecord() = default;
    explicit CUndoLayerRecord(CTavrinDoc* document) : CUndoEvent(document, 0) {}

    // The layer of the id, or null.
    CLayer* FindLayer() const;
    // The base part, schema 10 and the id.
    void SerializeLayerPart(CArchive& ar);

    GUID m_layerId;
};
