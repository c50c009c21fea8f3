#pragma once
// CUndoAddLayer (type 0): takes out layers that a command added. Its undo answers a
// CUndoRemLayer holding them. With children, the added layers are groups that took in layers
// which existed before; undo moves those layers back to where the group stood.
#include "src/undo/core/UndoEvent.h"
#include "src/undo/records/LayerPlace.h"

#include <vector>

class CLayer;

class CUndoAddLayer : public CUndoEvent {
    DECLARE_SERIAL(CUndoAddLayer)
public:
    CUndoAddLayer() = default;
    explicit CUndoAddLayer(CTavrinDoc* document) : CUndoEvent(document, 0) {}

    // Records an added layer once it stands in its place: its id and its place.
    void AddLayer(const CLayer& layer, bool withChildren);
    int GetLayerCount() const { return int(m_added.size()); }

    Kernel::CPtr<CUndoEvent> Undo() override;
    std::int64_t GetMemorySize() const override { return 16 * std::int64_t(m_added.size()); }
    // The base part, schema 10, each layer's id and place, the with-children flag.
    void Serialize(CArchive& ar) override;

private:
    struct Added {
        GUID id;
        LayerPlace place;
    };
    std::vector<Added> m_added;
    bool m_withChildren = false;
};
