/*
 * Has GoogleTest set up a QtTestApp before the tests run.
 */
#include "platform/ui/tests/QtTestApp.h"

const auto* const kTabletBackendEnvironment = ::testing::AddGlobalTestEnvironment(new QtTestApp);
