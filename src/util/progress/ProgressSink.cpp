#include "src/util/progress/ProgressSink.h"

namespace {
IProgressSink* g_progressSink = nullptr;
}

IProgressSink* GetProgressSink() { return g_progressSink; }

void SetProgressSink(IProgressSink* sink) { g_progressSink = sink; }
