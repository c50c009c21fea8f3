/*
 * Changes the horizontal or vertical guide positions of a document in place and marks it modified.
 */
#include "src/tools/view/GuideEditCmd.h"

#include "src/document/doc/TavrinDoc.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoFactory.h"
#include "src/undo/records/UndoGuideEdit.h"

int CGuideEditCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    if (!document) return CmdResult::NothingDone;
    std::vector<double>& positions = document->GetGuides(m_vertical).Positions();
    // With three positions the index may be 0 to 2; adding skips this test.
    if (m_kind != Kind::Add && (m_index < 0 || m_index >= int(positions.size()))) return CmdResult::NothingDone;
    // Recorded before the switch, since the record must keep the positions as they were.
    if (const auto record = CreateUndoRecord<CUndoGuideEdit>(document, UndoType::GuideEdit)) AddUndoEvent(record.get());
    switch (m_kind) {
    case Kind::Add: positions.push_back(m_position); break;
    case Kind::Move: positions[size_t(m_index)] = m_position; break;
    case Kind::Delete: positions.erase(positions.begin() + m_index); break;
    }
    document->SetModifiedFlag(true);
    return CmdResult::Done;
}
