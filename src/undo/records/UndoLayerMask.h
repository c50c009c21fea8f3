#pragma once
// Records of a layer's mask and height map. Adding and removing are each other's inverse:
//   CUndoAddLayerMask (type 20) takes away a mask that a command added, and editing goes
//   back to the layer pixels; CUndoRemoveLayerMask (21) gives a removed mask back with its
//   former enabled state;
//   CUndoAddLayerHeightMap (22) and CUndoRemoveLayerHeightMap (23) do the same for the height
//   map (editing goes back to the pixels only when it targeted the height map).
// The remove records take the region out of the layer themselves and own it until undone.
#include "src/undo/records/UndoLayerRecord.h"

#include <memory>

class CRegion;

class CUndoAddLayerMask : public CUndoLayerRecord {
    DECLARE_SERIAL(CUndoAddLayerMask)
public:
    CUndoAddLayerMask() = default;
    explicit CUndoAddLayerMask(CTavrinDoc* document) : CUndoLayerRecord(document) {}
    void SetLayer(const CLayer& layer);
    Kernel::CPtr<CUndoEvent> Undo() override;
    std::int64_t GetMemorySize() const override { return 56; }
    void Serialize(CArchive& ar) override { SerializeLayerPart(ar); }
};

class CUndoRemoveLayerMask : public CUndoLayerRecord {
    DECLARE_SERIAL(CUndoRemoveLayerMask)
public:
    CUndoRemoveLayerMask();
    explicit CUndoRemoveLayerMask(CTavrinDoc* document);
    ~CUndoRemoveLayerMask() override;
    // Notes whether the mask is enabled, then takes the mask out of the layer.
    void SetLayer(CLayer& layer);
    Kernel::CPtr<CUndoEvent> Undo() override;
    std::int64_t GetMemorySize() const override;
    // The layer part, the enabled flag, the mask.
    void Serialize(CArchive& ar) override;

private:
    std::unique_ptr<CRegion> m_mask;
    bool m_maskEnabled = false;
};

class CUndoAddLayerHeightMap : public CUndoLayerRecord {
    DECLARE_SERIAL(CUndoAddLayerHeightMap)
public:
    CUndoAddLayerHeightMap() = default;
    explicit CUndoAddLayerHeightMap(CTavrinDoc* document) : CUndoLayerRecord(document) {}
    void SetLayer(const CLayer& layer);
    Kernel::CPtr<CUndoEvent> Undo() override;
    std::int64_t GetMemorySize() const override { return 56; }
    void Serialize(CArchive& ar) override { SerializeLayerPart(ar); }
};

class CUndoRemoveLayerHeightMap : public CUndoLayerRecord {
    DECLARE_SERIAL(CUndoRemoveLayerHeightMap)
public:
    CUndoRemoveLayerHeightMap();
    explicit CUndoRemoveLayerHeightMap(CTavrinDoc* document);
    ~CUndoRemoveLayerHeightMap() override;
    // Takes the height map out of the layer.
    void SetLayer(CLayer& layer);
    Kernel::CPtr<CUndoEvent> Undo() override;
    std::int64_t GetMemorySize() const override;
    // The layer part and the height map.
    void Serialize(CArchive& ar) override;

private:
    std::unique_ptr<CRegion> m_heightMap;
};
