/*
 * Hands the mask dialog the state from before an edit on Undo and from after it on Redo, with an
 * InUndoScope alive until the restore returns; the dialog is held by reference and must outlive
 * the records.
 */
#include "src/corvane/workspace/MaskUndoRecords.h"

#include "src/corvane/workspace/MaskDialog.h"

namespace OndixCorvane {

void UndoMaskRegion::Undo()
{
    const InUndoScope scope;
    m_dialog.RestoreRegions(m_before);
}

void UndoMaskRegion::Redo()
{
    const InUndoScope scope;
    m_dialog.RestoreRegions(m_after);
}

void UndoMaskParameter::Undo()
{
    const InUndoScope scope;
    m_dialog.RestoreParameter(m_kind, m_before);
}

void UndoMaskParameter::Redo()
{
    const InUndoScope scope;
    m_dialog.RestoreParameter(m_kind, m_after);
}

// The record makes its own masks, so the caller's may go afterwards; null stays null through to
// RestoreMask.
UndoMaskComplete::UndoMaskComplete(MaskDialog& dialog, const CFilterParamsMask* before, const CFilterParamsMask* after)
    : m_dialog(dialog), m_before(before ? new CFilterParamsMask(*before) : nullptr),
      m_after(after ? new CFilterParamsMask(*after) : nullptr)
{
}

void UndoMaskComplete::Undo()
{
    const InUndoScope scope;
    m_dialog.RestoreMask(m_before.get());
}

void UndoMaskComplete::Redo()
{
    const InUndoScope scope;
    m_dialog.RestoreMask(m_after.get());
}

} // namespace OndixCorvane
