#pragma once
// CUndoVectorFill (type 48): the fill of a vector layer before a command changed it; undo
// gives the layer that fill back and answers a record of the fill it replaced.
#include "src/undo/core/UndoEvent.h"

#include "platform/win/Guid.h"

#include <memory>

class CFill;
class CVectorLayer;

class CUndoVectorFill : public CUndoEvent {
    DECLARE_SERIAL(CUndoVectorFill)
public:
    CUndoVectorFill();
    explicit CUndoVectorFill(CTavrinDoc* document);
    ~CUndoVectorFill() override;

    // Records the layer's id and a copy of its fill (none when it has none).
    void SetLayer(const CVectorLayer& layer);

    Kernel::CPtr<CUndoEvent> Undo() override;
    std::int64_t GetMemorySize() const override { return 64; }
    // The base part, schema 10, the layer id, the fill.
    void Serialize(CArchive& ar) override;

private:
    std::unique_ptr<CFill> m_fill;
    GUID m_layerId;
};
