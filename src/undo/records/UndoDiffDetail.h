#pragma once
// CUndoDiffDetail: what a pixel-difference record keeps of one layer (or one alpha channel):
// a copy of the layer taken before the edit, whose planes (pixels, mask, height map) turn,
// once the edit is over, into the exclusive or of old and new data inside the changed
// rectangle. Undo XORs the layer's data in again, which gives back the old pixels.
//
// A filter layer's copy keeps its groups and their masks whole, so an edit of a filter
// group's mask is undone by the restore too.
//
// Each plane records its bounds at capture and its clip: the document rectangle that the
// copy's plane data covers (the bounds in memory; the changed part of them once the detail
// has been read back, since only that part is written).
#include "platform/afx/Object.h"
#include "platform/win/Geometry.h"
#include "platform/win/Guid.h"

#include <memory>

class CLayer;

class CUndoDiffDetail : public CObject {
    DECLARE_SERIAL(CUndoDiffDetail)
public:
    static constexpr int kSchema = 10;
    enum State : int { New = 0, Editing = 1, DifferenceStored = 2 };

    CUndoDiffDetail();
    ~CUndoDiffDetail() override;

    // Copies the layer and notes its plane bounds; the changed rectangle becomes their union.
    void CaptureLayer(const CLayer& layer, int target, int groupIndex, int channelId);
    // Without a rectangle the changed rectangle grows by the layer's bounds. With one (layer
    // coordinates) it becomes that rectangle, or, once a difference has been stored, grows
    // by it, so that every edit of the detail stays covered.
    void AddChangedRect(const CLayer& layer, const CRect* rect);
    // While no edit is in progress, XORs the layer's planes into the copy over the changed
    // rectangle: a difference becomes old data again, old data a difference.
    void StoreDifference(const CLayer& layer);
    // Gives the layer the copy's state, each plane rebuilt over its recorded bounds from the
    // layer's present data and the copy's data (which StoreDifference has made old data).
    // The copy gives its planes away.
    void RestoreInto(CLayer& layer);

    // Schema 10, the rectangles (changed, the four plane bounds, after), the state, the layer
    // id, the copy without its plane data, edit target, group index and channel id, then each
    // plane's data over its changed part. Reading checks the data against the recorded sizes.
    void Serialize(CArchive& ar) override;

    int GetState() const { return m_state; }
    void SetState(int state) { m_state = state; }
    const GUID& GetLayerId() const { return m_layerId; }
    void SetLayerId(const GUID& id) { m_layerId = id; }
    int GetEditTarget() const { return m_editTarget; }
    int GetGroupIndex() const { return m_groupIndex; }
    int GetChannelId() const { return m_channelId; }
    const CRect& GetChangedRect() const { return m_changed; }
    const CRect& GetAfterBounds() const { return m_after; }
    void SetAfterBounds(const CRect& bounds) { m_after = bounds; }
    CLayer* GetCopy() const { return m_copy.get(); }

private:
    static constexpr int kPlanes = 3; // pixels, mask, height map
    struct Plane {
        CRect bounds;
        CRect clip;
    };
    void SerializePlaneData(CArchive& ar);

    int m_state = New;
    CRect m_changed;
    Plane m_planes[kPlanes];
    // The bounds of the edited filter group's mask (empty for other targets); the mask itself
    // travels whole with the copy's groups, which give it back on restore.
    CRect m_groupMaskBounds;
    CRect m_after;
    GUID m_layerId;
    std::unique_ptr<CLayer> m_copy;
    int m_editTarget = 0;
    int m_groupIndex = 0;
    int m_channelId = 0;
    bool m_differenceStored = false;
};
