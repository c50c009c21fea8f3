#pragma once
// CUndoChangeChannel (type 46): gives the document back the edit target it had when the
// record was made (add mask, add height map, add filter mask). Its undo answers a record of
// its own type and sends hint 23.
#include "src/undo/core/UndoEvent.h"

class CUndoChangeChannel : public CUndoEvent {
    DECLARE_SERIAL(CUndoChangeChannel)
public:
    CUndoChangeChannel() = default;
    // Takes the document's present edit target.
    explicit CUndoChangeChannel(CTavrinDoc* document);

    int GetEditTarget() const { return m_editTarget; }
    Kernel::CPtr<CUndoEvent> Undo() override;
    std::int64_t GetMemorySize() const override { return 48; }
    // Schema 10 first, then the base part, then the edit target.
    void Serialize(CArchive& ar) override;

private:
    int m_editTarget = -1;
};
