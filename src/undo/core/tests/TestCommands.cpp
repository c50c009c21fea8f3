/*
 * Counts each run, executes any nested command in a session of its own, then answers the preset
 * result.
 */
#include "src/undo/core/tests/TestCommands.h"

#include "src/undo/core/CmdSession.h"

IMPLEMENT_SERIAL(TestRecord, CUndoEvent, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_DYNCREATE(TestCmd, CCmd)

int TestCmd::Do()
{
    ++m_runs;
    if (m_nested) {
        CmdSession inner(GetDocument());
        inner.Execute(m_nested);
    }
    return m_result;
}
