/*
 * Names, copies and folds the undo steps of pixel drags: once CanMerge accepts a later step, Merge
 * appends that step's records to the ones held here.
 */
#include "src/tools/select/PixelMoveCmd.h"

#include "src/tools/select/SelectToolStrings.h"
#include "src/undo/core/UndoEvent.h"

IMPLEMENT_DYNCREATE(CPixelMoveCmd, CCmd)

std::string CPixelMoveCmd::GetDescription(int) const
{
    return SelectToolStrings::Text(m_duplicate ? SelectToolStrings::DuplicateStep : SelectToolStrings::MoveStep);
}

void CPixelMoveCmd::CopyFrom(const CCmd& other)
{
    CCmd::CopyFrom(other);
    const auto& move = static_cast<const CPixelMoveCmd&>(other);
    m_duplicate = move.m_duplicate;
    m_merge = move.m_merge;
}

bool CPixelMoveCmd::CanMerge(const OCCmd& later) const
{
    const auto* move = dynamic_cast<const CPixelMoveCmd*>(&later);
    // The merge flag is read from the later step, not from this one, so a duplicate step can
    // absorb a plain move and keeps its own description.
    return move && move->m_merge && move->GetDocument() == GetDocument();
}

void CPixelMoveCmd::Merge(OCCmd& later)
{
    auto& move = static_cast<CPixelMoveCmd&>(later);
    ReloadUndoItems();
    move.ReloadUndoItems();
    for (int i = 0; i < move.GetUndoEventCount(); ++i)
        if (CUndoEvent* record = move.GetUndoEvent(i)) AddUndoEvent(record);
    PageOutUndoItems();
}
