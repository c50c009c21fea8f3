#pragma once
// The commands that change which hotspots a document has and their order: create one, delete
// the selected one, move the selected one forward, back, to the front or to the back. Each
// keeps its one undo record and swaps it for the record's inverse on every undo and redo.
#include "src/undo/core/Cmd.h"

#include "platform/win/Geometry.h"
#include "src/util/KArray.h"

#include <memory>

// Undo and redo of a command that keeps its record: the record for its inverse.
class CImageMapRecordCmd : public CCmd {
public:
    void Undo() override { SwapRecord(); }
    void Redo() override { SwapRecord(); }

protected:
    void SwapRecord()
    {
        if (m_record) m_record = m_record->Undo();
    }

    Kernel::CPtr<CUndoEvent> m_record;
};

class CCreateImageMapCmd : public CImageMapRecordCmd {
    DECLARE_SERIAL(CCreateImageMapCmd)
public:
    CCreateImageMapCmd() = default;
    // Takes over the points (a polygon's, or null).
    CCreateImageMapCmd(int shape, const CRect& rect, std::unique_ptr<CArrayPoint> points);

    // Schema 10, the CCmd part, shape, rectangle and the points (or the null object), so that a
    // stored step rebuilds the whole hotspot; a copy takes all three.
    void Serialize(CArchive& ar) override;
    void CopyFrom(const CCmd& other) override;
    std::string GetDescription(int) const override;
    // Appends the hotspot to the document's list; NothingDone without a document.
    int Do() override;

private:
    int m_shape = 0;
    CRect m_rect;
    std::unique_ptr<CArrayPoint> m_points;
};

class CDeleteSelectedImageMapCmd : public CImageMapRecordCmd {
    DECLARE_SERIAL(CDeleteSelectedImageMapCmd)
public:
    std::string GetDescription(int) const override;
    // NothingDone without a document or a selected hotspot.
    int Do() override;
};

class CImageMapOrderCmd : public CImageMapRecordCmd {
    DECLARE_SERIAL(CImageMapOrderCmd)
public:
    enum Mode { ForwardOne = 0, BackOne = 1, BringToFront = 2, SendToBack = 3 };

    CImageMapOrderCmd() = default;
    explicit CImageMapOrderCmd(int mode) : m_mode(mode) {}

    // Schema 10, the CCmd part, the mode (32 bits).
    void Serialize(CArchive& ar) override;
    void CopyFrom(const CCmd& other) override;
    std::string GetDescription(int) const override;
    // NothingDone without a document or selected hotspot, or for an unknown mode;
    // NothingNeeded when the hotspot is already where the mode puts it or the move would leave
    // the list (a recorded step replayed at either end).
    int Do() override;

private:
    int m_mode = ForwardOne;
};
