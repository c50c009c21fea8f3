/*
 * Restores a document's slice grid by whole-value exchange instead of replaying single edits. The
 * constructor takes the snapshot, Undo has a second record snapshot the present grid before
 * overwriting it, and Serialize fills a default-constructed record on loading.
 */
#include "src/undo/records/UndoImageSlice.h"

#include "platform/afx/Archive.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/imagemaps/DocumentWebMaps.h"
#include "src/document/hints/DocumentHints.h"
#include "src/document/hints/HintCodes.h"
#include "src/undo/core/UndoArchive.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoFactory.h"

IMPLEMENT_SERIAL(CUndoImageSlice, CUndoEvent, VERSIONABLE_SCHEMA | 10)

namespace {
constexpr int kSliceRepaintMargin = 10;
} // namespace

CUndoImageSlice::CUndoImageSlice(CTavrinDoc* document) : CUndoEvent(document, 0)
{
    if (document) m_grid = GetSliceGrid(*document);
}

Kernel::CPtr<CUndoEvent> CUndoImageSlice::Undo()
{
    if (!m_document) return nullptr;
    // The inverse has to be created before the assignment below, because its constructor copies
    // the grid the document holds at that moment.
    const Kernel::CPtr<CUndoEvent> inverse = CUndoFactory::CreateUndoEvent(m_document, UndoType::ImageSlice);
    GetSliceGrid(*m_document) = m_grid;
    m_document->BeginEdit();
    CRect canvas = m_document->GetCanvasRect();
    // The repainted area reaches past the canvas on each side: a canvas of (0, 0, 100, 80) becomes
    // (-10, -10, 110, 90).
    canvas.InflateRect(kSliceRepaintMargin, kSliceRepaintMargin);
    CDocumentRect hint(&canvas);
    hint.m_updateNow = false;
    m_document->SetModifiedAndUpdateAll(Hint::PixelsChanged, &hint);
    m_document->EndEdit();
    return inverse;
}

std::int64_t CUndoImageSlice::GetMemorySize() const
{
    return 64 + m_grid.GetSlices(false).GetMemorySize() + m_grid.GetSlices(true).GetMemorySize() +
           m_grid.GetMatrix().GetMemorySize();
}

void CUndoImageSlice::Serialize(CArchive& ar)
{
    CUndoEvent::Serialize(ar);
    UndoArchive::SerializeSchema(ar, 10);
    m_grid.GetSlices(false).Serialize(ar);
    m_grid.GetSlices(true).Serialize(ar);
    m_grid.GetMatrix().Serialize(ar);
}
