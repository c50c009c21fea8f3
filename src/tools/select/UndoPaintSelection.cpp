/*
 * Keeps a selection together with an ordered list of stroke list changes, each with a state before
 * and after. Undo restores the selection, builds an inverse record with the changes reversed, and
 * passes its own changes to the brush. Serialize uses one loop for both directions, so the order
 * of fields is the same in storing and loading.
 */
#include "src/tools/select/UndoPaintSelection.h"

#include "platform/afx/Archive.h"
#include "platform/afx/Exceptions.h"
#include "platform/schema/OCFF.h"
#include "src/tools/ToolCommandIds.h"
#include "src/tools/select/PaintSelectionMt.h"
#include "src/undo/core/UndoArchive.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoFactory.h"
#include "src/view/toolbase/ToolManager.h"

IMPLEMENT_SERIAL(CUndoPaintSelectionEdit, CUndoSelectionEdit, VERSIONABLE_SCHEMA | 10)

namespace {

std::unique_ptr<Trimap> CopyOf(const std::unique_ptr<Trimap>& state)
{
    return state ? std::make_unique<Trimap>(*state) : nullptr;
}

// Smallest stored change: flag, index and two null objects.
constexpr ULONGLONG kMinChangeBytes = 1 + 4 + 2 + 2;

} // namespace

void CUndoPaintSelectionEdit::AddChanges(std::vector<StrokeListChange> changes)
{
    // Appends in the order given, across calls too; Undo relies on this order when it reverses the
    // list.
    for (StrokeListChange& change : changes) m_changes.push_back(std::move(change));
}

Kernel::CPtr<CUndoEvent> CUndoPaintSelectionEdit::Undo()
{
    if (!m_document) return nullptr;
    const Kernel::CPtr<CUndoPaintSelectionEdit> inverse =
        CreateUndoRecord<CUndoPaintSelectionEdit>(m_document, UndoType::PaintSelectionEdit);
    RestoreWithInverse(inverse.get());
    if (inverse) {
        inverse->SetGeneration(m_tag);
        // Changes A, B become B, A in the inverse, each with before and after swapped, so
        // inverting twice gives the first list again. The states are copied, so the two records
        // share no trimap.
        for (auto change = m_changes.rbegin(); change != m_changes.rend(); ++change)
            inverse->m_changes.push_back({change->addList, change->index, CopyOf(change->after), CopyOf(change->before)});
    }
    if (auto* brush = dynamic_cast<CPaintSelectionMt*>(CToolManager::Instance().GetTool(int(ID_TOOL_PAINTSELECTION))))
        brush->OnUndoStrokes(m_tag, m_changes);
    return inverse;
}

std::int64_t CUndoPaintSelectionEdit::GetMemorySize() const
{
    std::int64_t size = CUndoSelectionEdit::GetMemorySize();
    for (const StrokeListChange& change : m_changes)
        size += std::int64_t(sizeof change) + std::int64_t(change.before ? change.before->GetMemorySize() : 0) +
                std::int64_t(change.after ? change.after->GetMemorySize() : 0);
    return size;
}

void CUndoPaintSelectionEdit::Serialize(CArchive& ar)
{
    CUndoSelectionEdit::Serialize(ar);
    UndoArchive::SerializeSchema(ar, 10);
    // When storing, this keeps the size; when loading, it makes empty entries for the loop to
    // fill. The 9-byte minimum per change limits the count before memory is taken for it.
    m_changes.resize(UndoArchive::SerializeCount(ar, m_changes.size(), kMinChangeBytes));
    for (StrokeListChange& change : m_changes) {
        OCFF::Serialize(ar, change.addList);
        int index = int(change.index);
        OCFF::Serialize(ar, index);
        // Must come before the cast to size_t, which would turn -1 into a huge index.
        if (ar.IsLoading() && index < 0) AfxThrowArchiveException(CArchiveException::genericException);
        change.index = std::size_t(index);
        UndoArchive::SerializeOwned(ar, change.before);
        UndoArchive::SerializeOwned(ar, change.after);
    }
}
