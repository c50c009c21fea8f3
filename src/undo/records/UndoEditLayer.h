#pragma once
// CUndoEditLayer (type 3): gives layers back their whole content and settings from full
// copies (merge down, crop, canvas size), and each layer its own opacity in the animation
// frames that showed it. The layer objects stay the same, in the same places. Frames are
// named by their index in the document, never by address.
#include "src/undo/core/UndoEvent.h"

#include "platform/win/Guid.h"

#include <memory>
#include <string>
#include <vector>

class CLayer;

class CUndoEditLayer : public CUndoEvent {
    DECLARE_SERIAL(CUndoEditLayer)
public:
    CUndoEditLayer();
    explicit CUndoEditLayer(CTavrinDoc* document);
    ~CUndoEditLayer() override;

    // Called before the layer changes: a copy of it, its name, its low seven state flags and
    // its opacity in every frame that shows it.
    void AddLayer(const CLayer& layer);

    Kernel::CPtr<CUndoEvent> Undo() override;
    std::int64_t GetMemorySize() const override;
    // The base part, schema 10, then per layer its copy, id, name, flags and frame entries.
    void Serialize(CArchive& ar) override;

private:
    struct FrameOpacity {
        int frameIndex = 0;
        int opacity = 100;
    };
    struct Entry {
        GUID id;
        std::unique_ptr<CLayer> copy;
        std::string name;
        DWORD state = 0;
        std::vector<FrameOpacity> frames;
    };
    std::vector<Entry> m_entries;
};
