/*
 * Stores and reloads the part common to undo records, and ties a record that is read back to the
 * archive's own document.
 */
#include "src/undo/core/UndoEvent.h"

#include "platform/afx/Archive.h"
#include "src/document/doc/TavrinDoc.h"

IMPLEMENT_SERIAL(CUndoEvent, CObject, VERSIONABLE_SCHEMA | CUndoEvent::kSchema)

CTavrinDoc* UndoArchiveDocument(const CArchive& ar)
{
    return DynamicDowncast<CTavrinDoc>(static_cast<CObject*>(ar.m_pDocument));
}

void CUndoEvent::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << LONG(kSchema);
        ar << (m_document ? m_document->GetDocumentId() : GUID());
        ar << LONG(m_tag);
        return;
    }
    LONG schema = 0, tag = 0;
    GUID documentId;
    ar >> schema >> documentId >> tag;
    CTavrinDoc* document = UndoArchiveDocument(ar);
    // Both members are set only after this check, so a refused record keeps its earlier document
    // and tag.
    if (!document || document->GetDocumentId() != documentId) throw CArchiveException(CArchiveException::badIndex);
    m_document = document;
    m_tag = tag;
}
