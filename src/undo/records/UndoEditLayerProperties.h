#pragma once
// CUndoEditLayerProperties (type 4): gives layers back their name, opacity, blend mode, blend
// ranges and low seven state flags, and, in an animation, the opacity and blend mode of their
// items in the frames that were selected when the change was made. Each layer keeps its own
// values and frame entries. Its undo answers a record of its own type.
#include "platform/raster/BlendRanges.h"
#include "src/undo/core/UndoEvent.h"

#include "platform/win/Guid.h"

#include <string>
#include <vector>

class CLayer;
class FrameItem;

class CUndoEditLayerProperties : public CUndoEvent {
    DECLARE_SERIAL(CUndoEditLayerProperties)
public:
    CUndoEditLayerProperties() = default;
    explicit CUndoEditLayerProperties(CTavrinDoc* document) : CUndoEvent(document, 0) {}

    // Called before the change. With withFrames, in an animation, also the items of the layer
    // in every selected frame that shows it.
    void AddLayer(const CLayer& layer, bool withFrames);
    // One frame's item for the layer recorded last; nothing for a null item.
    void AddFrameEntry(int frameIndex, const FrameItem* item);

    Kernel::CPtr<CUndoEvent> Undo() override;
    std::int64_t GetMemorySize() const override { return 936 + 25 * std::int64_t(m_entries.size()); }
    // The base part, schema 10, then per layer its values and frame entries.
    void Serialize(CArchive& ar) override;

private:
    struct FrameEntry {
        int frameIndex = 0;
        int opacity = 100;
        int blendMode = 0;
    };
    struct Entry {
        GUID id;
        DWORD state = 0;
        std::string name;
        int opacity = 100;
        int blendMode = 0;
        CBlendRanges blendRanges;
        std::vector<FrameEntry> frames;
    };
    std::vector<Entry> m_entries;
};
