/*
 * Keeps one atomic flag for the whole program; the exchange reads and clears it in one step, so a
 * request is taken once.
 */
#include "src/util/progress/EscapeRequest.h"

#include <atomic>

namespace {
std::atomic<bool> g_escapeRequested{false};
}

void RequestEscape() { g_escapeRequested.store(true); }

bool TakeEscapeRequest() { return g_escapeRequested.exchange(false); }

void ClearEscapeRequest() { g_escapeRequested.store(false); }
