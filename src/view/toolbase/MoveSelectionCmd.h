#pragma once
// CMoveSelectionCmd: moves the document's selection so that its bounds' top-left lies at a
// point. With undo recording on it records where the selection was (one undo step); the
// tools' arrow-key nudge runs it unrecorded for each key repeat and once recorded when the
// key is released.
#include "src/undo/core/Cmd.h"

#include "platform/win/Geometry.h"

class CRegion;

class CMoveSelectionCmd : public CCmd {
    DECLARE_DYNCREATE(CMoveSelectionCmd)
public:
    CMoveSelectionCmd() = default;
    CMoveSelectionCmd(CPoint topLeft, bool recordUndo) : m_topLeft(topLeft), m_recordUndo(recordUndo) {}

    // Moves a region without clipping it to its extent.
    static void MoveRegion(CRegion& region, CPoint topLeft);

    // "Move Selection".
    std::string GetDescription(int) const override;
    bool IsRecordable() const override { return false; }
    // Nothing done without a selection.
    int Do() override;

private:
    CPoint m_topLeft;
    bool m_recordUndo = true;
};
