/*
 * Registers the Qt application environment before main; googletest owns and deletes it.
 */
#include "platform/ui/tests/QtTestApp.h"

const auto* const kTabletEnvironment = ::testing::AddGlobalTestEnvironment(new QtTestApp);
