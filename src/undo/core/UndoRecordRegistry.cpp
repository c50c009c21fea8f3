/*
 * Holds the registry in a function-local static, built on first use.
 */
#include "src/undo/core/UndoRecordRegistry.h"

UndoRecordRegistry& ProgramUndoRecords()
{
    static UndoRecordRegistry registry;
    return registry;
}
