#pragma once
// CUndoPaintOnSelection (type 26): the document's paint-to-select (quick-mask) mode as it was
// when the record was made; undo switches the mode back and redraws the canvas, answering a
// record of the mode it left.
#include "src/document/doc/TavrinDoc.h"
#include "src/undo/core/UndoEvent.h"

// How the overlay looks by the preferences "Paint to Select Colour", "… Opacity" and "… Mode".
CTavrinDoc::QuickMaskLook PaintToSelectLook();

class CUndoPaintOnSelection : public CUndoEvent {
    DECLARE_SERIAL(CUndoPaintOnSelection)
public:
    CUndoPaintOnSelection() = default;
    explicit CUndoPaintOnSelection(CTavrinDoc* document);
    bool GetQuickMask() const { return m_quickMask; }
    Kernel::CPtr<CUndoEvent> Undo() override;
    std::int64_t GetMemorySize() const override { return 48; }
    // The base part, schema 10, the mode (one byte).
    void Serialize(CArchive& ar) override;

private:
    bool m_quickMask = false;
};
