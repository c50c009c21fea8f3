#include "src/undo/records/UndoRecordRegistration.h"

// The records are registered as start-up registers them.
const bool kFillRecordsRegistered = (RegisterUndoRecords(ProgramUndoRecords()), true);
