/*
 * Sends diagnostic text to a replaceable sink, or to standard error while none is set, and detects
 * a debugger through the Linux proc file system. One mutex covers both replacing the sink and
 * using it.
 */
#include "platform/win/Debug.h"

#include <csignal>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <string>

namespace {

std::mutex& SinkMutex()
{
    static std::mutex m;
    return m;
}

std::function<void(std::string_view)>& Sink()
{
    static std::function<void(std::string_view)> sink;
    return sink;
}

} // namespace

void OutputDebugString(std::string_view text)
{
    std::lock_guard lock(SinkMutex());
    if (Sink()) {
        Sink()(text);
        return;
    }
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

void SetDebugOutputSink(std::function<void(std::string_view)> sink)
{
    std::lock_guard lock(SinkMutex());
    Sink() = std::move(sink);
}

bool IsDebuggerPresent()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    // The number after this ten-character label is the tracing process's id, 0 when nothing
    // traces.
    while (std::getline(status, line))
        if (line.rfind("TracerPid:", 0) == 0) return std::stoi(line.substr(10)) != 0;
    return false;
}

void DebugBreakIfAttached()
{
    if (IsDebuggerPresent()) std::raise(SIGTRAP);
}
