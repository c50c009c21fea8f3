#pragma once
// A local event loop for the user-interface thread while it waits for work on another thread:
// paint and timer events go on, so windows stay drawn; mouse, wheel and key input is held back,
// except Escape, which is handed to the caller. tick runs every period; the loop ends as soon
// as done answers true (it is asked before the loop starts too).
#include <functional>

void RunInputBlockingWait(const std::function<bool()>& done, const std::function<void()>& tick,
                          const std::function<void()>& onEscape, int periodMilliseconds = 10);
