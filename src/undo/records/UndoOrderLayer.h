#pragma once
// CUndoOrderLayer (type 2): moves a layer back to the place it had before a reorder; the
// layer becomes current. Its undo answers a record of its own type.
#include "src/undo/records/LayerPlace.h"
#include "src/undo/records/UndoLayerRecord.h"

class CLayer;

class CUndoOrderLayer : public CUndoLayerRecord {
    DECLARE_SERIAL(CUndoOrderLayer)
public:
    CUndoOrderLayer() = default;
    explicit CUndoOrderLayer(CTavrinDoc* document) : CUndoLayerRecord(document) {}

    // Called before the move: the layer's id and place.
    void SetLayer(const CLayer& layer);

    Kernel::CPtr<CUndoEvent> Undo() override;
    std::int64_t GetMemorySize() const override { return 88; }
    // The base part, schema 10, the layer id and the place.
    void Serialize(CArchive& ar) override;

private:
    LayerPlace m_place;
};
