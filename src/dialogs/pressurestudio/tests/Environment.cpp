/*
 * Hands GoogleTest a QtTestApp to set up before the tests and delete afterwards.
 */
#include "platform/ui/tests/QtTestApp.h"

const auto* const kPressureStudioEnvironment = ::testing::AddGlobalTestEnvironment(new QtTestApp);
