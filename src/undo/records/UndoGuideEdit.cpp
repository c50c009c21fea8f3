/*
 * Keeps both sets of guides as they were when the record was made and, when undone, puts their
 * positions back and announces the area touched. The constructor does the capturing, so creating
 * the inverse is enough to fill it.
 */
#include "src/undo/records/UndoGuideEdit.h"

#include "platform/afx/Archive.h"
#include "platform/schema/OCFF.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/DocumentHints.h"
#include "src/document/hints/HintCodes.h"
#include "src/undo/core/UndoArchive.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoFactory.h"

IMPLEMENT_SERIAL(CUndoGuideEdit, CUndoEvent, VERSIONABLE_SCHEMA | 10)

namespace {

// One rectangle around the horizontal guides (false) and the vertical ones (true).
CRect GuidesExtent(const CTavrinDoc& document)
{
    CRect extent;
    extent.UnionRect(document.GetGuides(false).GetRect(), document.GetGuides(true).GetRect());
    return extent;
}

void SerializeGuideSet(CArchive& ar, CGuides& guides)
{
    // The positions follow the set's own data as a count and that many doubles; the resize makes
    // room for them when loading.
    guides.Serialize(ar);
    std::vector<double>& positions = guides.Positions();
    positions.resize(UndoArchive::SerializeCount(ar, positions.size(), sizeof(double)));
    for (double& position : positions) OCFF::Serialize(ar, position);
}

} // namespace

CUndoGuideEdit::CUndoGuideEdit(CTavrinDoc* document) : CUndoEvent(document, 0)
{
    if (!document) return;
    m_horizontal.AssignPositions(document->GetGuides(false));
    m_horizontal.SetRect(document->GetGuides(false).GetRect());
    m_vertical.AssignPositions(document->GetGuides(true));
    m_vertical.SetRect(document->GetGuides(true).GetRect());
}

Kernel::CPtr<CUndoEvent> CUndoGuideEdit::Undo()
{
    if (!m_document) return nullptr;
    // Must precede the assignments, or it would capture the restored guides.
    const auto inverse = CreateUndoRecord<CUndoGuideEdit>(m_document, UndoType::GuideEdit);
    m_document->BeginEdit();
    CRect changed = GuidesExtent(*m_document);
    m_document->GetGuides(false).AssignPositions(m_horizontal);
    m_document->GetGuides(true).AssignPositions(m_vertical);
    // Joins the extents from before and after, so the hint covers guides that disappear as well as
    // those that come back.
    changed.UnionRect(changed, GuidesExtent(*m_document));
    CDocumentRect hint(&changed);
    hint.m_throughLayerEffects = false;
    hint.m_updateNow = false;
    m_document->SetModifiedAndUpdateAll(Hint::PixelsChanged, &hint);
    m_document->EndEdit();
    return inverse;
}

void CUndoGuideEdit::Serialize(CArchive& ar)
{
    CUndoEvent::Serialize(ar);
    UndoArchive::SerializeSchema(ar, 10);
    // Horizontal first, then vertical; swapping the calls would exchange the sets in stored
    // records.
    SerializeGuideSet(ar, m_horizontal);
    SerializeGuideSet(ar, m_vertical);
}
