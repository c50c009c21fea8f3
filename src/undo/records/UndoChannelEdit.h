#pragma once
// UndoChannelEdit (type 17): toggles a stored exclusive-or difference into one plane of a
// layer (-1 pixels, -2 mask, -3 height map). Toggling twice gives the plane back, so its
// inverse holds the same difference.
#include "src/undo/core/UndoEvent.h"

#include "platform/win/Geometry.h"
#include "platform/win/Guid.h"

class LockedBitmap;

class UndoChannelEdit : public CUndoEvent {
    DECLARE_SERIAL(UndoChannelEdit)
public:
    static constexpr int kVerifyLine = 102;

    UndoChannelEdit();
    explicit UndoChannelEdit(CTavrinDoc* document);
    ~UndoChannelEdit() override;

    // The difference of the plane's old and new data over the rectangle (document
    // coordinates); the bitmap's origin lies at the rectangle's top-left.
    void SetDifference(const GUID& layerId, int editTarget, int groupIndex, LockedBitmap* difference,
                       const CRect& rect);

    // Null when the layer, the plane or its bitmap is gone. A difference that does not fit the
    // plane is reported as a failed verification and changes nothing.
    Kernel::CPtr<CUndoEvent> Undo() override;
    std::int64_t GetMemorySize() const override { return 16; }
    // The base part, schema 10, layer id, edit target, group index, rectangle, difference.
    void Serialize(CArchive& ar) override;

private:
    GUID m_layerId;
    int m_editTarget = -1;
    int m_groupIndex = -1;
    Kernel::CPtr<LockedBitmap> m_difference;
    CRect m_rect;
};
