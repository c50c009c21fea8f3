#pragma once
// CUndoFormatChange (type 44): gives the document back its canvas size and resolution, the
// resolution exactly as it was (72.5 pixels per inch stays 72.5). Its undo answers a record of
// its own type and sends the format-changed hint.
#include "src/undo/core/UndoEvent.h"

#include "platform/win/Geometry.h"

class CUndoFormatChange : public CUndoEvent {
    DECLARE_SERIAL(CUndoFormatChange)
public:
    CUndoFormatChange() = default;
    // Takes the document's size and resolution.
    explicit CUndoFormatChange(CTavrinDoc* document);

    CSize GetSize() const { return m_size; }
    double GetResolution() const { return m_resolution; }

    Kernel::CPtr<CUndoEvent> Undo() override;
    std::int64_t GetMemorySize() const override { return 56; }
    // The base part, schema 11, the size (width, height), the resolution as a double; a
    // schema 10 record holds the resolution as a 32-bit whole number.
    void Serialize(CArchive& ar) override;

private:
    CSize m_size;
    double m_resolution = 0.0;
};
