/*
 * Creates the Qt test environment and registers the undo records during static initialisation.
 */
#include "platform/ui/tests/QtTestApp.h"
#include "src/undo/records/UndoRecordRegistration.h"

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new QtTestApp);
const bool kBlendRecordsRegistered = (RegisterUndoRecords(ProgramUndoRecords()), true);
