/*
 * Holds the registered sink and the thread of the latest SetProgressSink call, which is recorded
 * even when the sink is null.
 */
#include "src/util/progress/ProgressSink.h"

#include <thread>

namespace {
IProgressSink* g_progressSink = nullptr;
std::thread::id g_sinkThread;
}

IProgressSink* GetProgressSink() { return g_progressSink; }

void SetProgressSink(IProgressSink* sink)
{
    g_progressSink = sink;
    g_sinkThread = std::this_thread::get_id();
}

bool IsProgressSinkThread() { return std::this_thread::get_id() == g_sinkThread; }
