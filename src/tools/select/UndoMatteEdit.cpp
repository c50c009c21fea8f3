/*
 * Keeps a selection together with a brush's matte state and puts both back on undo. CaptureState
 * stores deep copies; Undo creates a record of the same type, passes it to RestoreWithInverse for
 * the selection, then gives the brush the saved state and that record, so the step can be reversed
 * in turn. Serialize stores the same data and, on loading, sizes the result vectors from the
 * matte.
 */
#include "src/tools/select/UndoMatteEdit.h"

#include "platform/afx/Archive.h"
#include "platform/afx/Exceptions.h"
#include "src/tools/ToolCommandIds.h"
#include "src/tools/select/PaintSelectionMt.h"
#include "src/undo/core/UndoArchive.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoFactory.h"
#include "src/view/toolbase/ToolManager.h"

IMPLEMENT_SERIAL(CUndoMatteEdit, CUndoSelectionEdit, VERSIONABLE_SCHEMA | 10)

namespace {

std::unique_ptr<Trimap> MeCopyOf(const Trimap* state) { return state ? std::make_unique<Trimap>(*state) : nullptr; }

// Adds up the lengths of the unknown runs, each search starting where the last run ended: runs 3
// to 7 and 10 to 12 in a row give 4 + 2 = 6. A null trimap counts as 0.
std::size_t MeUnknownCount(const Trimap* t)
{
    std::size_t count = 0;
    if (t)
        for (int y = 0, x = 0, end = 0; t->NextUnknownRun(&y, &x, &end); x = end) count += std::size_t(end - x);
    return count;
}

void MeSerialize(CArchive& ar, MattingColour& c)
{
    if (ar.IsStoring())
        ar << c.c0 << c.c1 << c.c2;
    else
        ar >> c.c0 >> c.c1 >> c.c2;
}

} // namespace

void CUndoMatteEdit::CaptureState(const Trimap* marks, const Trimap* matte, const MatteResult& result)
{
    m_state.marks = MeCopyOf(marks);
    m_state.matte = MeCopyOf(matte);
    m_state.result = result;
}

Kernel::CPtr<CUndoEvent> CUndoMatteEdit::Undo()
{
    if (!m_document) return nullptr;
    const Kernel::CPtr<CUndoMatteEdit> inverse = CreateUndoRecord<CUndoMatteEdit>(m_document, UndoType::MatteEdit);
    RestoreWithInverse(inverse.get());
    // The inverse carries the same generation, so a redo is matched against the same brush session
    // as this undo.
    if (inverse) inverse->SetGeneration(m_tag);
    if (auto* brush = dynamic_cast<CPaintSelectionMt*>(CToolManager::Instance().GetTool(int(ID_TOOL_PAINTSELECTION))))
        brush->OnUndoStrokes2(m_tag, m_state, inverse.get());
    return inverse;
}

std::int64_t CUndoMatteEdit::GetMemorySize() const
{
    const std::size_t entries = m_state.result.alpha.size();
    return CUndoSelectionEdit::GetMemorySize() +
           std::int64_t(m_state.marks ? m_state.marks->GetMemorySize() : 0) +
           std::int64_t(m_state.matte ? m_state.matte->GetMemorySize() : 0) +
           std::int64_t(entries * (sizeof(float) + 2 * sizeof(MattingColour)));
}

void CUndoMatteEdit::Serialize(CArchive& ar)
{
    CUndoSelectionEdit::Serialize(ar);
    UndoArchive::SerializeSchema(ar, 10);
    UndoArchive::SerializeOwned(ar, m_state.marks);
    UndoArchive::SerializeOwned(ar, m_state.matte);
    MatteResult& r = m_state.result;
    // The smallest entry is seven floats: one alpha and three components for each of two colours.
    const std::size_t count = UndoArchive::SerializeCount(ar, r.alpha.size(), 7 * sizeof(float));
    // One entry for each matted cell, or the brush would read past the vectors.
    if (ar.IsLoading()) {
        // The matte has to be read before this check. With a null matte only a count of 0 passes.
        if (count != MeUnknownCount(m_state.matte.get())) AfxThrowArchiveException(CArchiveException::badIndex);
        // The loop below reads into existing elements, so the vectors get their full length first.
        // Confidence is not stored, so a loaded record has none.
        r.alpha.assign(count, 0);
        r.foreground.assign(count, {});
        r.background.assign(count, {});
        r.confidence.clear();
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (ar.IsStoring())
            ar << r.alpha[i];
        else
            ar >> r.alpha[i];
        MeSerialize(ar, r.foreground[i]);
        MeSerialize(ar, r.background[i]);
    }
}
