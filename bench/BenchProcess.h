#pragma once
// What the side-by-side programs share: the median wall or CPU time of a few runs of some
// work, and running another tool as a process (no shell).
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

extern char** environ;

namespace BenchProcess {

constexpr int kRuns = 5;

inline double MedianSeconds(const std::function<void()>& work, int runs = kRuns)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// CPU seconds (user + system) of this process and of the children it has waited for.
inline double CpuSecondsSoFar()
{
    double total = 0;
    for (const int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
        rusage usage{};
        getrusage(who, &usage);
        total += double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                 double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    }
    return total;
}

// The median CPU time of the runs, worker threads and waited-for processes included.
inline double MedianCpuSeconds(const std::function<void()>& work, int runs = kRuns)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const double start = CpuSecondsSoFar();
        work();
        times.push_back(CpuSecondsSoFar() - start);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Runs a program with its arguments; false when it cannot run or fails.
inline bool Run(std::vector<std::string> arguments)
{
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace BenchProcess
