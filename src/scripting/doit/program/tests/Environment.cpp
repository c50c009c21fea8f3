#include "platform/ui/tests/QtTestApp.h"
#include "src/undo/records/UndoRecordRegistration.h"

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new QtTestApp);
// The undo records are registered as start-up registers them.
const bool kRecordsRegistered = (RegisterUndoRecords(ProgramUndoRecords()), true);
