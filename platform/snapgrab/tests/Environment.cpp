/*
 * Registers QtTestApp with GoogleTest during static initialisation, before the tests run.
 */
#include "platform/ui/tests/QtTestApp.h"

const auto* const kSnapgrabEnvironment = ::testing::AddGlobalTestEnvironment(new QtTestApp);
