#include "platform/ui/tests/QtTestApp.h"
#include "src/undo/records/UndoRecordRegistration.h"

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new QtTestApp);
// The view's commands record undo steps as they do in the program.
const bool kUndoRecordsRegistered = (RegisterUndoRecords(ProgramUndoRecords()), true);
