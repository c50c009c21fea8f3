/*
 * Restores the position or the content of the document's pixel selection. Both undos create the
 * inverse before they touch the selection, because its constructor reads the present state. For
 * content, the inverse starts as a full copy and is reduced to a difference once the selection has
 * been restored.
 */
#include "src/undo/records/UndoSelection.h"

#include "platform/afx/Archive.h"
#include "platform/schema/OCFF.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/undo/core/UndoArchive.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/RegionCopy.h"
#include "src/undo/records/UndoFactory.h"
#include "src/document/hints/HintCodes.h"

IMPLEMENT_SERIAL(CUndoSelectionPos, CUndoEvent, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CUndoSelectionEdit, CUndoEvent, VERSIONABLE_SCHEMA | 10)

CUndoSelectionPos::CUndoSelectionPos(CTavrinDoc* document) : CUndoEvent(document, 0)
{
    // Without a document or a selection the position keeps its default value.
    if (const CRegion* selection = document ? document->GetSelectionRegion() : nullptr)
        m_position = selection->GetTopLeft();
}

Kernel::CPtr<CUndoEvent> CUndoSelectionPos::Undo()
{
    if (!m_document) return nullptr;
    Kernel::CPtr<CUndoEvent> inverse = CUndoFactory::CreateUndoEvent(m_document, UndoType::SelectionPos);
    m_document->SetModifiedAndUpdateAll(Hint::SelectionAboutToMove);
    if (CRegion* selection = m_document->GetSelectionRegion()) {
        // The move must not be clipped to the extent, which stays as it was.
        const CRect extent = selection->GetExtent();
        selection->SetExtent(CRect());
        selection->MoveTo(m_position);
        selection->SetExtent(extent);
    }
    m_document->SetModifiedAndUpdateAll(Hint::SelectionMoved, this);
    return inverse;
}

void CUndoSelectionPos::Serialize(CArchive& ar)
{
    CUndoEvent::Serialize(ar);
    UndoArchive::SerializeSchema(ar, 10);
    OCFF::Serialize(ar, m_position);
}

CUndoSelectionEdit::CUndoSelectionEdit() = default;

CUndoSelectionEdit::CUndoSelectionEdit(CTavrinDoc* document)
    : CUndoEvent(document, 0), m_region(CopyOfRegion(document ? document->GetSelectionRegion() : nullptr))
{
}

CUndoSelectionEdit::~CUndoSelectionEdit() = default;

void CUndoSelectionEdit::SetRegion(const CRegion& newSelection)
{
    // With no former selection an empty region stands in, so the difference is the new selection
    // itself.
    if (!m_region) m_region = std::make_unique<CRegion>(newSelection.GetBitDepth());
    // For a pixel that went from 200 to 255 this leaves 55, and 255 XOR 55 gives 200 again.
    m_region->Combine(newSelection, CRegion::Difference);
    m_region->CropToContent();
    m_isDifference = true;
}

void CUndoSelectionEdit::Restore()
{
    if (!m_document) return;
    // The record still holds the whole former selection, so a copy replaces the present one; a
    // null region leaves the document without a selection.
    if (!m_isDifference) {
        m_document->SetSelectionRegion(CopyOfRegion(m_region.get()));
        return;
    }
    // The XOR needs a region to work on, so an empty one is made at the depth of the difference,
    // or at 8 bits when there is none.
    if (!m_document->GetSelectionRegion())
        m_document->SetSelectionRegion(std::make_unique<CRegion>(m_region ? m_region->GetBitDepth() : 8));
    CRegion& selection = *m_document->GetSelectionRegion();
    if (m_region) selection.Combine(*m_region, CRegion::Difference);
    selection.CropToContent();
    selection.UpdateEdges();
    // The outline described the old content, so it is dropped before the views are told.
    m_document->SetSelectionOutline(nullptr);
    m_document->SetModifiedAndUpdateAll(Hint::SelectionMoved, this);
}

Kernel::CPtr<CUndoEvent> CUndoSelectionEdit::Undo()
{
    if (!m_document) return nullptr;
    const Kernel::CPtr<CUndoSelectionEdit> inverse =
        CreateUndoRecord<CUndoSelectionEdit>(m_document, UndoType::SelectionEdit);
    RestoreWithInverse(inverse.get());
    return inverse;
}

// The caller must have checked m_document and must have made the inverse beforehand. If no
// selection is left afterwards, an empty region is compared, and the inverse keeps its whole copy
// as the difference.
void CUndoSelectionEdit::RestoreWithInverse(CUndoSelectionEdit* inverse)
{
    m_document->SetModifiedAndUpdateAll(Hint::SelectionAboutToMove);
    Restore();
    if (inverse) {
        if (const CRegion* restored = m_document->GetSelectionRegion())
            inverse->SetRegion(*restored);
        else
            inverse->SetRegion(CRegion());
    }
}

std::int64_t CUndoSelectionEdit::GetMemorySize() const
{
    return 56 + (m_region ? m_region->GetMemoryUsage() : 0);
}

void CUndoSelectionEdit::Serialize(CArchive& ar)
{
    CUndoEvent::Serialize(ar);
    UndoArchive::SerializeSchema(ar, 10);
    UndoArchive::SerializeOwned(ar, m_region);
    OCFF::Serialize(ar, m_isDifference);
}
