#pragma once
// How the user-interface thread waits for work on another thread: through the loop the shell
// registers (windows keep painting, input other than Escape is held back, Escape becomes the
// program's Escape request) or, without one, by sleeping between ticks.
#include <functional>

using LocalWaitFunction = void (*)(const std::function<bool()>& done, const std::function<void()>& tick,
                                   const std::function<void()>& onEscape, int periodMilliseconds);

void SetLocalWait(LocalWaitFunction wait);
// Calls tick every period until done answers true.
void WaitLocally(const std::function<bool()>& done, const std::function<void()>& tick, int periodMilliseconds = 10);
