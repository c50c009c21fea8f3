/*
 * Keeps the canvas size and resolution found by the constructor, and puts both back as one edit
 * when undone.
 */
#include "src/undo/records/UndoFormatChange.h"

#include "platform/afx/Archive.h"
#include "platform/schema/OCFF.h"
#include "src/document/doc/HintFormatChange.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/HintCodes.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoFactory.h"

IMPLEMENT_SERIAL(CUndoFormatChange, CUndoEvent, VERSIONABLE_SCHEMA | 11)

namespace {
// The schema before the resolution was kept as a double.
constexpr int kWholeResolutionSchema = 10;
constexpr int kFormatChangeSchema = 11;
} // namespace

CUndoFormatChange::CUndoFormatChange(CTavrinDoc* document) : CUndoEvent(document, 0)
{
    if (!document) return;
    m_size = document->GetSize();
    m_resolution = document->GetResolution();
}

Kernel::CPtr<CUndoEvent> CUndoFormatChange::Undo()
{
    if (!m_document) return nullptr;
    // The new record takes its values from the document as it is made, so this must come before
    // SetSize and SetResolution.
    const auto inverse = CreateUndoRecord<CUndoFormatChange>(m_document, UndoType::FormatChange);
    CHintFormatChange hint;
    hint.m_formatChanged = true;
    m_document->BeginEdit();
    m_document->SetSize(m_size);
    m_document->SetResolution(m_resolution);
    m_document->SetModifiedAndUpdateAll(Hint::FormatChanged, &hint);
    m_document->EndEdit();
    return inverse;
}

void CUndoFormatChange::Serialize(CArchive& ar)
{
    CUndoEvent::Serialize(ar);
    int schema = kFormatChangeSchema;
    OCFF::SerializeSchema(ar, schema);
    OCFF::Serialize(ar, m_size);
    // A negative width or height ends the loading before the resolution is read; zero is accepted.
    if (ar.IsLoading() && (m_size.cx < 0 || m_size.cy < 0)) throw CArchiveException(CArchiveException::genericException);
    // In the older layout a whole number ends the record, so a stored 72 becomes 72.0 and the
    // double below must not be read. Storing does not take this branch.
    if (ar.IsLoading() && schema <= kWholeResolutionSchema) {
        int whole = 0;
        OCFF::Serialize(ar, whole);
        m_resolution = whole;
        return;
    }
    OCFF::Serialize(ar, m_resolution);
}
