#pragma once
// CFrame: one animation frame: for each layer that takes part in it, the state the layer has
// while the frame is shown (FrameItem), and how long the frame is shown. Items are found by
// the layer's id.
#include "platform/afx/Object.h"
#include "platform/kernel/PropertyList.h"
#include "src/document/frames/FrameItem.h"

#include <memory>
#include <vector>

class CLayer;

class CFrame : public CObject, public IPropHandler {
    DECLARE_SERIAL(CFrame)
public:
    static constexpr int kSchema = 20;

    CFrame() = default;
    CFrame(const CFrame&) = delete;
    CFrame& operator=(const CFrame&) = delete;
    ~CFrame() override;

    DWORD GetDelay() const { return m_delay; }
    void SetDelay(DWORD milliseconds) { m_delay = milliseconds; }
    int GetItemCount() const { return int(m_items.size()); }

    // Walks the items in order with the frame's cursor; null past the last one.
    FrameItem* GetFirstItem();
    FrameItem* GetNextItem();
    // The index of the layer's item, or -1.
    int FindItemIndex(const CLayer& layer) const;
    FrameItem* GetItem(const CLayer& layer) const;
    // The layer has a visible item, and its outermost group either has no item or a visible one.
    bool IsLayerVisible(const CLayer& layer) const;
    // Appends a visible item for the layer with these values (taking the effects) and answers
    // its index; when the layer already has an item, only makes that item visible again.
    int AddItem(const CLayer& layer, int x, int y, int opacity, int blendMode, std::unique_ptr<CLayerEffects> effects,
                bool maskEnabled, bool maskLinked, CPoint maskPosition);
    // Hides the layer in this frame, keeping its item.
    void MarkItemAbsent(const CLayer& layer);
    void RemoveAllItems();

    // A new frame with the same delay and a copy of every item.
    std::unique_ptr<CFrame> Duplicate() const;
    virtual void CopyFrom(const CFrame& other);
    // Estimate for undo accounting: 80 + 64 per item.
    virtual std::int64_t GetMemorySize() const { return 80 + 64 * std::int64_t(m_items.size()); }

    // Archive form (schema 20); the archive's document resolves the layers. Items of layers
    // the document no longer has are not written; stored records that name no layer of the
    // document are skipped.
    void Serialize(CArchive& ar) override;
    // Property form: "Delay" and one "Frame" list per item; the session's owner document
    // resolves the layers as in the archive form.
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

private:
    // Appends an item read from a file: AddItem, then the stored visibility. False (nothing
    // added) when its positions lie beyond the coordinates a stored object may have.
    bool AddReadItem(const CLayer& layer, std::unique_ptr<FrameItem> values);
    void ReadRecord(CArchive& ar, int schema, class ILayerDocument* document);

    std::vector<std::unique_ptr<FrameItem>> m_items;
    size_t m_cursor = 0;
    DWORD m_delay = 0;
};
