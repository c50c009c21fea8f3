#pragma once
// SANE's test backend for the scanner tests: a scratch configuration that lists it alone, with
// the given lines of its own configuration. The backend is also held loaded until the process
// ends: SANE unloads its backends when a session ends, and a leak inside the backend would
// then show only frames of an unknown library, which the leak checker's suppression of the
// backend (scripts/lsan-suppressions.txt) cannot name.
#include "platform/testing/ScratchFolder.h"

#include <string_view>

void UseSaneTestBackend(const ScratchFolder& folder, std::string_view testConfiguration);
