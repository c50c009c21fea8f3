#pragma once
// CUndoEffect (type 19): gives a layer back the layer effects it had when the record was made.
// Its undo answers a record of its own type holding the effects it replaced, made directly
// so that it exists while undo is switched off too.
#include "src/effects/LayerEffects.h"
#include "src/undo/records/UndoLayerRecord.h"

class CUndoEffect : public CUndoLayerRecord {
    DECLARE_SERIAL(CUndoEffect)
public:
    CUndoEffect() = default;
    explicit CUndoEffect(CTavrinDoc* document) : CUndoLayerRecord(document) {}

    // The layer's id and a copy of its effects.
    void SetLayer(const CLayer& layer);
    const CLayerEffects& GetEffects() const { return m_effects; }

    Kernel::CPtr<CUndoEvent> Undo() override;
    std::int64_t GetMemorySize() const override { return m_effects.GetMemoryUsage(); }
    // The base part, the effects, the layer id.
    void Serialize(CArchive& ar) override;

private:
    CLayerEffects m_effects;
};
