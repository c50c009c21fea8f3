/*
 * Shifts every item of every animation frame by one offset and gathers the frames in a single undo
 * record.
 */
#include "src/commands/image/canvas/FrameItemShift.h"

#include "src/document/doc/TavrinDoc.h"
#include "src/document/frames/Frame.h"
#include "src/document/frames/FrameItem.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoFactory.h"
#include "src/undo/records/UndoFrames.h"

Kernel::CPtr<CUndoFrameChange> ShiftFrameItems(CTavrinDoc& document, CPoint offset)
{
    if (document.GetFrameCount() == 0) return nullptr;
    const auto record = CreateUndoRecord<CUndoFrameChange>(&document, UndoType::FrameChange);
    for (int i = 0; i < document.GetFrameCount(); ++i) {
        CFrame* frame = document.GetFrame(i);
        // The frame is recorded before its items move; without a record they move all the same.
        if (record) record->AddFrame(*frame);
        // The frame itself keeps the place in this walk, so the loop must not start another on it.
        for (FrameItem* item = frame->GetFirstItem(); item; item = frame->GetNextItem()) item->m_position += offset;
    }
    return record;
}
