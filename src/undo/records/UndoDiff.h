#pragma once
// CUndoDiff (type 6): the undo record of every pixel edit: painting, filters and adjustments
// applied to pixels, fills, erasing, edits of a layer mask, a height map or an alpha channel.
// It keeps one detail per layer (or alpha channel) it covers. Callers call BeginLayerEdit
// before they change a layer and EndLayerEdit after (or RecordFromCopy when they kept a copy
// of the layer themselves); several edits of one layer in the same record undo to the state
// before the first.
#include "src/undo/core/UndoEvent.h"
#include "src/undo/records/UndoDiffDetail.h"

#include <memory>
#include <vector>

class CLayer;
class CRect;

class CUndoDiff : public CUndoEvent {
    DECLARE_SERIAL(CUndoDiff)
public:
    CUndoDiff() = default;
    explicit CUndoDiff(CTavrinDoc* document) : CUndoEvent(document, 0) {}
    ~CUndoDiff() override;

    // Target -5 captures the alpha channel of the id (the layer is not used); any other target
    // the layer, or, when the record covers it already, turns its difference back into old data.
    void BeginLayerEdit(CLayer* layer, int target, int groupIndex, int channelId);
    // The changed rectangle is in the layer's coordinates; null means the whole layer.
    void EndLayerEdit(CLayer* layer, const CRect* rect);
    void RecordFromCopy(CLayer* layer, const CLayer& oldCopy, int target, int groupIndex, const CRect* rect);

    // Restores every detail (a layer that no longer exists is skipped) and answers the record
    // that redoes the edit; sends hint 3.
    Kernel::CPtr<CUndoEvent> Undo() override;
    std::int64_t GetMemorySize() const override;
    // The base part, schema 10, the detail count and the details.
    void Serialize(CArchive& ar) override;

    int GetDetailCount() const { return int(m_details.size()); }

private:
    CUndoDiffDetail* FindDetail(const GUID& layerId) const;
    CUndoDiffDetail& Append(std::unique_ptr<CUndoDiffDetail> detail);
    void RestoreDetail(CUndoDiffDetail& detail, CUndoDiff* inverse);

    std::vector<std::unique_ptr<CUndoDiffDetail>> m_details;
};
