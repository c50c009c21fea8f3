#pragma once
// DummyCmd: carries the undo record of a change a tool or routine has already made, under a
// name for the History tab, so that the change becomes an ordinary undo step. Do changes
// nothing; Undo and Redo replay the record as every command does.
#include "src/undo/core/Cmd.h"

#include <string>

class DummyCmd : public CCmd {
    DECLARE_DYNCREATE(DummyCmd)
public:
    DummyCmd() = default;
    // Callers pass a record the undo factory gave them (not null).
    DummyCmd(CUndoEvent* record, std::string description);

    std::string GetDescription(int) const override { return m_description; }
    bool IsRecordable() const override { return false; }
    int Do() override { return CmdResult::Done; }
    void CopyFrom(const CCmd& other) override;

private:
    std::string m_description;
};
