#pragma once
// The running program's memory as the kernel counts it, for the benchmarks that measure a
// peak or what stays resident, and a wait that keeps its events flowing.
#include <QCoreApplication>
#include <QElapsedTimer>

#include <fstream>
#include <functional>
#include <string>

namespace ResidentMemory {

// A field of /proc/self/status in bytes (VmRSS, VmHWM).
inline double StatusBytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) * 1024;
    return 0;
}

// Resets VmHWM to the resident size now, so the peak read later is the work's own.
inline void ResetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Serves events until done or for ms milliseconds; whether done.
inline bool WaitFor(const std::function<bool()>& done, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

} // namespace ResidentMemory
