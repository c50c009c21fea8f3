#pragma once
// CSetPaintToSelectCmd: switches paint-to-select (quick-mask) mode on or off. On, the
// selection becomes the mask of a colour overlay and painting edits it; off, the mask is the
// selection again. The command keeps its undo state in a record of its own (type 26), which
// undo and redo swap for its inverse each time.
#include "src/undo/core/Cmd.h"

class CSetPaintToSelectCmd : public CCmd {
    DECLARE_SERIAL(CSetPaintToSelectCmd)
public:
    CSetPaintToSelectCmd() = default;
    explicit CSetPaintToSelectCmd(bool on) : m_on(on) {}

    std::string GetDescription(int) const override;
    // Schema 10, the CCmd part, the mode switched to (one byte).
    void Serialize(CArchive& ar) override;
    void CopyFrom(const CCmd& other) override;
    // NothingDone without a document or when the mode already is as asked.
    int Do() override;
    void Undo() override;
    void Redo() override;

    bool IsOn() const { return m_on; }

private:
    void SwapRecord();

    bool m_on = true;
    Kernel::CPtr<CUndoEvent> m_record;
};
