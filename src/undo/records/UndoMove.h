#pragma once
// CUndoMove (type 39): moves layers back by the offsets a command moved them by. Its undo
// answers a record of its own type holding the negated offsets.
#include "src/undo/core/UndoEvent.h"

#include "platform/win/Geometry.h"
#include "platform/win/Guid.h"

#include <vector>

class CLayer;

class CUndoMove : public CUndoEvent {
    DECLARE_SERIAL(CUndoMove)
public:
    CUndoMove() = default;
    explicit CUndoMove(CTavrinDoc* document) : CUndoEvent(document, 0) {}

    void AddLayer(const CLayer& layer, CSize offset);

    Kernel::CPtr<CUndoEvent> Undo() override;
    std::int64_t GetMemorySize() const override { return 120 + 16 * std::int64_t(m_moves.size()); }
    // The base part, schema 10, then per layer its id and offset.
    void Serialize(CArchive& ar) override;

private:
    struct Moved {
        GUID id;
        CSize offset;
    };
    std::vector<Moved> m_moves;
};
