/*
 * Registers the Qt test environment with GoogleTest, which then owns it.
 */
#include "platform/ui/tests/QtTestApp.h"

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new QtTestApp);
