#pragma once
// Records of what commands change inside adjustment and filter layers:
//   CUndoSetAdjustmentLayerParams (type 5) gives an adjustment layer its former parameters;
//     it stays in memory, held by its command, and merges with a later record of the same
//     layer, so a run of changes undoes in one step;
//   CUndoSetFilterLayerParams (8) gives a filter item its former parameters;
//   CUndoAddFilter (9) takes away an added item or group (item -1) and CUndoDeleteFilter (10)
//     puts a deleted one back; CUndoAddFilterMask (11) and CUndoDeleteFilterMask (12) do the
//     same for a group's mask;
//   CUndoMoveFilterLayerFilter (13) moves an item or group back to where it stood.
// Each finds its layer by id and does nothing when it is gone or of another kind. Adding,
// deleting and moving groups leave the document with no selected filter group.
#include "platform/raster/filters/FilterParams.h"
#include "src/undo/records/UndoLayerRecord.h"

#include <memory>

class CAdjustmentLayer;
class CFilterLayer;
class CRegion;
class FilterItem;

// The common part of the filter-layer records: the layer of the id when it is a filter layer.
class CUndoFilterLayerRecord : public CUndoLayerRecord {
    DECLARE_DYNAMIC(CUndoFilterLayerRecord)
protected:
    CUndoFilterLayerRecord() = default;
    explicit CUndoFilterLayerRecord(CTavrinDoc* document) : CUndoLayerRecord(document) {}
    CFilterLayer* FindFilterLayer() const;
    // Marks the document changed with a hint naming the layer.
    void Announce(CLayer& layer, int hint) const;
    // The layer part, then the group and item indexes.
    void SerializeIndexes(CArchive& ar);

    int m_group = -1;
    int m_item = -1;
};

class CUndoSetAdjustmentLayerParams : public CUndoLayerRecord {
    DECLARE_SERIAL(CUndoSetAdjustmentLayerParams)
public:
    CUndoSetAdjustmentLayerParams();
    explicit CUndoSetAdjustmentLayerParams(CTavrinDoc* document);
    ~CUndoSetAdjustmentLayerParams() override;
    // Notes the layer and a copy of its parameters, before they change.
    void SetLayer(const CAdjustmentLayer* layer);
    bool KeepInMemory() const override { return true; }
    bool CanMerge(const CUndoEvent& other) const override;
    Kernel::CPtr<CUndoEvent> Undo() override;
    std::int64_t GetMemorySize() const override { return 64; }
    void Serialize(CArchive& ar) override;

private:
    std::unique_ptr<CFilterParams> m_params;
};

class CUndoSetFilterLayerParams : public CUndoFilterLayerRecord {
    DECLARE_SERIAL(CUndoSetFilterLayerParams)
public:
    CUndoSetFilterLayerParams();
    explicit CUndoSetFilterLayerParams(CTavrinDoc* document);
    ~CUndoSetFilterLayerParams() override;
    // Notes the item and a copy of its parameters.
    void SetItem(const CFilterLayer* layer, int group, int item);
    Kernel::CPtr<CUndoEvent> Undo() override;
    std::int64_t GetMemorySize() const override { return 88; }
    void Serialize(CArchive& ar) override;

private:
    std::unique_ptr<CFilterParams> m_params;
};

class CUndoAddFilter : public CUndoFilterLayerRecord {
    DECLARE_SERIAL(CUndoAddFilter)
public:
    CUndoAddFilter() = default;
    explicit CUndoAddFilter(CTavrinDoc* document) : CUndoFilterLayerRecord(document) {}
    // Notes where the item (or group) was added.
    void SetItem(const CFilterLayer* layer, int group, int item);
    Kernel::CPtr<CUndoEvent> Undo() override;
    std::int64_t GetMemorySize() const override { return 64; }
    void Serialize(CArchive& ar) override { SerializeIndexes(ar); }
};

class CUndoDeleteFilter : public CUndoFilterLayerRecord {
    DECLARE_SERIAL(CUndoDeleteFilter)
public:
    CUndoDeleteFilter();
    explicit CUndoDeleteFilter(CTavrinDoc* document);
    ~CUndoDeleteFilter() override;
    // Notes the place and a copy of the item (or group) about to be deleted.
    void SetItem(const CFilterLayer* layer, int group, int item);
    Kernel::CPtr<CUndoEvent> Undo() override;
    std::int64_t GetMemorySize() const override { return 88; }
    void Serialize(CArchive& ar) override;

private:
    std::unique_ptr<FilterItem> m_filter;
};

class CUndoAddFilterMask : public CUndoFilterLayerRecord {
    DECLARE_SERIAL(CUndoAddFilterMask)
public:
    CUndoAddFilterMask() = default;
    explicit CUndoAddFilterMask(CTavrinDoc* document) : CUndoFilterLayerRecord(document) {}
    void SetGroup(const CFilterLayer* layer, int group);
    Kernel::CPtr<CUndoEvent> Undo() override;
    std::int64_t GetMemorySize() const override { return 64; }
    void Serialize(CArchive& ar) override;
};

class CUndoDeleteFilterMask : public CUndoFilterLayerRecord {
    DECLARE_SERIAL(CUndoDeleteFilterMask)
public:
    CUndoDeleteFilterMask();
    explicit CUndoDeleteFilterMask(CTavrinDoc* document);
    ~CUndoDeleteFilterMask() override;
    // Notes a copy of the group's mask and whether it is enabled; nothing for a missing group.
    void SetGroup(const CFilterLayer* layer, int group);
    Kernel::CPtr<CUndoEvent> Undo() override;
    std::int64_t GetMemorySize() const override { return 96; }
    void Serialize(CArchive& ar) override;

private:
    std::unique_ptr<CRegion> m_mask;
    bool m_maskEnabled = false;
};

class CUndoMoveFilterLayerFilter : public CUndoFilterLayerRecord {
    DECLARE_SERIAL(CUndoMoveFilterLayerFilter)
public:
    CUndoMoveFilterLayerFilter() = default;
    explicit CUndoMoveFilterLayerFilter(CTavrinDoc* document) : CUndoFilterLayerRecord(document) {}
    // Where the item (item -1: the group) stood before the move and where it stands after.
    void SetMove(const CFilterLayer* source, int sourceGroup, int sourceItem, const CFilterLayer* dest, int destGroup,
                 int destItem);
    Kernel::CPtr<CUndoEvent> Undo() override;
    std::int64_t GetMemorySize() const override { return 104; }
    void Serialize(CArchive& ar) override;

private:
    GUID m_destId;
    int m_destGroup = -1;
    int m_destItem = -1;
};
