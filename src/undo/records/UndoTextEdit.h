#pragma once
// CUndoTextEdit (type 43): a text edit of a text layer, undone by running the text engine's
// own command backwards (or, in the inverse, forwards again). The record holds the engine
// command and so always stays in memory; consecutive typing merges into one record.
#include "src/undo/core/UndoEvent.h"

namespace Prosel {
class OCCmd;
}

class CUndoTextEdit : public CUndoEvent {
    DECLARE_SERIAL(CUndoTextEdit)
public:
    CUndoTextEdit();
    explicit CUndoTextEdit(CTavrinDoc* document);
    ~CUndoTextEdit() override;

    // Holds the command; undoes: this record's undo calls the command's Undo, else its Redo.
    void SetCommand(Prosel::OCCmd* command, bool undoes);
    Prosel::OCCmd* GetCommand() const { return m_command.get(); }
    bool Undoes() const { return m_undoes; }

    bool KeepInMemory() const override { return true; }
    bool CanMerge(const CUndoEvent& other) const override;
    void Merge(const CUndoEvent& other) override;
    Kernel::CPtr<CUndoEvent> Undo() override;
    std::int64_t GetMemorySize() const override { return 56; }
    // The base part and schema 10; the engine command is never stored.
    void Serialize(CArchive& ar) override;

private:
    Kernel::CPtr<Prosel::OCCmd> m_command;
    bool m_undoes = true;
};
