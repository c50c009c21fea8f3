#pragma once
// CUndoRemLayer (type 1): puts back layers that a command removed, and owns them meanwhile.
// Each layer keeps its own place, the ids of its children (groups recorded with children,
// which gave them to their own place) and the animation frames that showed it, so that
// undo puts every layer back where it stood and shows it in its own frames only.
#include "src/undo/core/UndoEvent.h"
#include "src/undo/records/LayerPlace.h"

#include <memory>
#include <vector>

class CLayer;

class CUndoRemLayer : public CUndoEvent {
    DECLARE_SERIAL(CUndoRemLayer)
public:
    CUndoRemLayer();
    explicit CUndoRemLayer(CTavrinDoc* document);
    ~CUndoRemLayer() override;

    // Records the layer while it stands in its place, then takes it out of the document (with
    // selectNeighbour a neighbour becomes current when it was current); the record owns it
    // until its undo puts it back.
    void AddLayer(CLayer& layer, bool withChildren, bool selectNeighbour);
    // As AddLayer with children, for a group whose children were already moved out of it
    // (to its own place): undo gathers the layers of those ids back into it.
    void AddEmptiedGroup(CLayer& group, std::vector<GUID> formerChildIds, bool selectNeighbour);
    int GetLayerCount() const { return int(m_removed.size()); }
    const CLayer* GetLayer(int index) const { return m_removed[size_t(index)].layer.get(); }

    // A record holding exactly one text layer stays in memory.
    bool KeepInMemory() const override;
    Kernel::CPtr<CUndoEvent> Undo() override;
    std::int64_t GetMemorySize() const override;
    // The base part, schema 10, the layer count, each layer with its place, child ids and
    // frame indices, the with-children flag.
    void Serialize(CArchive& ar) override;

private:
    void Remove(CLayer& layer, bool withChildren, std::vector<GUID> childIds, bool selectNeighbour);

    struct Removed {
        std::unique_ptr<CLayer> layer;
        LayerPlace place;
        std::vector<GUID> childIds;
        std::vector<int> frameIndices;
    };
    std::vector<Removed> m_removed;
    bool m_withChildren = false;
};
