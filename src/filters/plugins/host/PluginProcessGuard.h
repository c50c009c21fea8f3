#pragma once
// Runs a plug-in run in a child of the calling process, which stays behind as the run's guard:
// it is the subreaper of everything the run starts, so a process the plug-in starts in a new
// session still comes back to it when orphaned. When the run's process ends, or the guard is
// asked to stop (SIGTERM, also sent to it when its parent dies), the guard kills every process
// left under it and ends. Call it while the process has one thread.
#include <functional>

// The run's exit code, or 1 when it did not end by itself.
int RunUnderProcessGuard(const std::function<int()>& run);
