#pragma once
// CMoveSelectionCmd: moves the document's selection so that its bounds' top-left lies at a
// point. The point is kept in the unit of the preference "PrintLayoutPageUnits" read at
// construction, so a move recorded in percent replays relative to the canvas. With undo
// recording on, the command holds a record of where the selection was (one undo step), which
// undo and redo swap for its inverse each time; a step read from a macro records. The tools'
// arrow-key nudge runs it unrecorded for each key repeat and once recorded when the key is
// released.
#include "src/undo/core/Cmd.h"

#include "platform/geom2d/O2DTypes.h"
#include "platform/win/Geometry.h"

class CRegion;

class CMoveSelectionCmd : public CCmd {
    DECLARE_SERIAL(CMoveSelectionCmd)
public:
    CMoveSelectionCmd() = default;
    CMoveSelectionCmd(CPoint topLeft, bool recordUndo);

    // Moves a region without clipping it to its extent.
    static void MoveRegion(CRegion& region, CPoint topLeft);

    // "Move Selection".
    std::string GetDescription(int) const override;
    // Schema 10, the CCmd part, unit, x, y; the record-undo flag is not stored.
    void Serialize(CArchive& ar) override;
    void CopyFrom(const CCmd& other) override;
    // Nothing done without a selection.
    int Do() override;
    void Undo() override;
    void Redo() override;

private:
    void SwapRecord();

    DWORD m_unit = kPixelUnit;
    O2DDblPoint m_position;
    bool m_recordUndo = true;
    Kernel::CPtr<CUndoEvent> m_record;
};
