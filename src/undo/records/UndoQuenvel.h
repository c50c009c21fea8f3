#pragma once
// Records of a filter layer's Quenvel parameter set:
//   UndoAddQuenvelFilters (type 14) takes the set away again; it exists only as the inverse of
//     UndoDeleteQuenvelFilters (15), which puts a deleted set back;
//   UndoSetFilterLayerQuenvelParams (16) gives the layer its former set, or none.
#include "platform/raster/filters/FilterParams.h"
#include "src/undo/records/UndoFilterLayer.h"

#include <memory>

class UndoAddQuenvelFilters : public CUndoFilterLayerRecord {
    DECLARE_SERIAL(UndoAddQuenvelFilters)
public:
    UndoAddQuenvelFilters() = default;
    explicit UndoAddQuenvelFilters(CTavrinDoc* document) : CUndoFilterLayerRecord(document) {}
    void SetLayerId(const GUID& id) { m_layerId = id; }
    Kernel::CPtr<CUndoEvent> Undo() override;
    std::int64_t GetMemorySize() const override { return 72; }
    void Serialize(CArchive& ar) override { SerializeLayerPart(ar); }
};

// What the two records that hold a copy of the set share: the copy (or none), taken from
// the layer and given back to it, and the stored form (the layer part, then the set).
class CUndoQuenvelSetRecord : public CUndoFilterLayerRecord {
    DECLARE_DYNAMIC(CUndoQuenvelSetRecord)
public:
    ~CUndoQuenvelSetRecord() override;
    // Notes the layer and a copy of its set, or none.
    void SetLayer(const CFilterLayer* layer);
    std::int64_t GetMemorySize() const override { return 64; }
    void Serialize(CArchive& ar) override;

protected:
    CUndoQuenvelSetRecord();
    explicit CUndoQuenvelSetRecord(CTavrinDoc* document);
    // Gives the layer a copy of the set (none removes the layer's); the record keeps its own.
    void GiveSetTo(CFilterLayer& layer) const;

private:
    std::unique_ptr<CFilterParams> m_params;
};

class UndoDeleteQuenvelFilters : public CUndoQuenvelSetRecord {
    DECLARE_SERIAL(UndoDeleteQuenvelFilters)
public:
    UndoDeleteQuenvelFilters() = default;
    explicit UndoDeleteQuenvelFilters(CTavrinDoc* document) : CUndoQuenvelSetRecord(document) {}
    Kernel::CPtr<CUndoEvent> Undo() override;
};

class UndoSetFilterLayerQuenvelParams : public CUndoQuenvelSetRecord {
    DECLARE_SERIAL(UndoSetFilterLayerQuenvelParams)
public:
    UndoSetFilterLayerQuenvelParams() = default;
    explicit UndoSetFilterLayerQuenvelParams(CTavrinDoc* document) : CUndoQuenvelSetRecord(document) {}
    Kernel::CPtr<CUndoEvent> Undo() override;
};
