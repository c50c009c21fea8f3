/*
 * Waits through the registered loop or, without one, by sleeping. The fallback tests done first,
 * so finished work gets no tick, and work that ends during a sleep still gets a last one.
 */
#include "src/util/progress/LocalWait.h"

#include "src/util/progress/EscapeRequest.h"

#include <chrono>
#include <thread>

namespace {
LocalWaitFunction g_localWait = nullptr;
}

void SetLocalWait(LocalWaitFunction wait) { g_localWait = wait; }

void WaitLocally(const std::function<bool()>& done, const std::function<void()>& tick, int periodMilliseconds)
{
    if (g_localWait) {
        g_localWait(done, tick, &RequestEscape, periodMilliseconds);
        return;
    }
    while (!done()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(periodMilliseconds));
        if (tick) tick();
    }
}
