#pragma once
// The undo records of this library, for the program's registry.
#include "src/undo/core/UndoRecordRegistry.h"

// Files every record class of the layer list, layer edits, channels, selection and moves
// under its type id.
void RegisterUndoRecords(UndoRecordRegistry& registry);
