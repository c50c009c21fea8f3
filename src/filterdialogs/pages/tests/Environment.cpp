#include "platform/common/ResString.h"
#include "platform/ui/tests/QtTestApp.h"
#include "src/filterdialogs/pages/PageStrings.h"
#include "src/undo/records/UndoRecordRegistration.h"

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new QtTestApp);
// The records are registered as start-up registers them.
const bool kPageRecordsRegistered = (RegisterUndoRecords(ProgramUndoRecords()), true);
// The program's table brings "Custom" to the pages.
const bool kPageCustomText = (OCStringTable::Instance().Install({{PageStrings::IDS_CUSTOM, "Custom"}}), true);
