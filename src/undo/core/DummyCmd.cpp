/*
 * Builds a command around one finished undo record and copies its name, but not the record, to
 * another command.
 */
#include "src/undo/core/DummyCmd.h"

IMPLEMENT_DYNCREATE(DummyCmd, CCmd)

DummyCmd::DummyCmd(CUndoEvent* record, std::string description) : m_description(std::move(description))
{
    AddUndoEvent(record);
}

void DummyCmd::CopyFrom(const CCmd& other)
{
    CCmd::CopyFrom(other);
    // The cast is unchecked: other must be a DummyCmd.
    m_description = static_cast<const DummyCmd&>(other).m_description;
}
