#pragma once
// CUndoImageSlice (type 42): gives the document's whole slice grid back: both line lists and
// every cell's URL and alternative text. A record made for a document copies the grid at once;
// its undo answers a record of its own type holding the grid it replaced.
#include "src/undo/core/UndoEvent.h"

#include "src/document/imagemaps/ImageSlices.h"

class CUndoImageSlice : public CUndoEvent {
    DECLARE_SERIAL(CUndoImageSlice)
public:
    CUndoImageSlice() = default;
    explicit CUndoImageSlice(CTavrinDoc* document);

    const CSliceGrid& GetGrid() const { return m_grid; }

    Kernel::CPtr<CUndoEvent> Undo() override;
    // 64 and what the line lists and the matrix hold.
    std::int64_t GetMemorySize() const override;
    // The base part, schema 10, the horizontal and the vertical lines, then the matrix.
    void Serialize(CArchive& ar) override;

private:
    CSliceGrid m_grid;
};
