#pragma once
// CUndoSetImageColourMode (type 45): gives the document back its colour mode and bits per
// channel with every top-level layer and every alpha channel as they were. Its undo answers a
// record of its own type holding the state it replaced.
#include "src/undo/core/UndoEvent.h"

#include <memory>
#include <vector>

class CRegion;
class CUndoEditLayer;

class CUndoSetImageColourMode : public CUndoEvent {
    DECLARE_SERIAL(CUndoSetImageColourMode)
public:
    CUndoSetImageColourMode();
    // Takes the mode, the depth, a copy of every top-level layer and of every alpha channel's
    // region.
    explicit CUndoSetImageColourMode(CTavrinDoc* document);
    ~CUndoSetImageColourMode() override;

    int GetColourMode() const { return m_colourMode; }
    int GetBitsPerChannel() const { return m_bitsPerChannel; }

    Kernel::CPtr<CUndoEvent> Undo() override;
    std::int64_t GetMemorySize() const override { return 112; }
    // The base part, schema 10, mode, depth, the layer copies, the count of regions and each.
    void Serialize(CArchive& ar) override;

private:
    int m_colourMode = 0;
    int m_bitsPerChannel = 8;
    Kernel::CPtr<CUndoEditLayer> m_layers;
    std::vector<std::unique_ptr<CRegion>> m_channels;
};
