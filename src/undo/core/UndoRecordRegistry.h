#pragma once
// The undo records the program can make, by type id (UndoType). A library that defines
// records adds them with its own Register function (RegisterUndoRecords in src/undo/records);
// start-up fills the program's registry, and the undo factory makes records from it.
#include "src/undo/core/UndoEvent.h"
#include "src/util/FactoryRegistry.h"

class CTavrinDoc;

using UndoRecordRegistry = FactoryRegistry<int, CUndoEvent, CTavrinDoc*>;

// The program's registry: empty until start-up registers the records.
UndoRecordRegistry& ProgramUndoRecords();

// Files the record class under the type id: a new record of it for the document, tag 0.
template <class Record>
bool AddUndoRecord(UndoRecordRegistry& registry, int typeId)
{
    return registry.Add(typeId, [](CTavrinDoc* document) { return std::make_unique<Record>(document); });
}
