#include "src/filters/plugins/host/PluginProcessGuard.h"

#include <dirent.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// The processes whose parent is this one, read from /proc.
std::vector<pid_t> DirectChildren()
{
    std::vector<pid_t> children;
    DIR* proc = opendir("/proc");
    if (!proc) return children;
    const pid_t self = getpid();
    while (const dirent* entry = readdir(proc)) {
        char* end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        if (pid <= 0 || *end != '\0') continue;
        char path[64];
        std::snprintf(path, sizeof path, "/proc/%ld/stat", pid);
        FILE* stat = std::fopen(path, "r");
        if (!stat) continue;
        char line[1024] = {};
        const std::size_t read = std::fread(line, 1, sizeof line - 1, stat);
        std::fclose(stat);
        line[read] = '\0';
        // "pid (name) state ppid ...": the name may hold spaces and parentheses, so the fields
        // are read after its last parenthesis.
        const char* close = nullptr;
        for (const char* c = line; *c; ++c)
            if (*c == ')') close = c;
        char state = 0;
        long parent = 0;
        if (close && std::sscanf(close + 1, " %c %ld", &state, &parent) == 2 && parent == self)
            children.push_back(pid_t(pid));
    }
    closedir(proc);
    return children;
}

// Kills every process under this one and reaps them. A killed child's own children become
// this process's (it is their subreaper), so the rounds go on until none is left.
void EndEveryDescendant()
{
    for (;;) {
        for (const pid_t child : DirectChildren()) kill(child, SIGKILL);
        if (waitpid(-1, nullptr, 0) == -1 && errno == ECHILD) return;
    }
}

} // namespace

int RunUnderProcessGuard(const std::function<int()>& run)
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGCHLD);
    // Ignored signals would be dropped rather than waited for; an ignored SIGCHLD would reap
    // the worker behind the guard's back.
    signal(SIGTERM, SIG_DFL);
    signal(SIGCHLD, SIG_DFL);
    sigset_t before;
    sigprocmask(SIG_BLOCK, &signals, &before);
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    const pid_t guard = getpid();
    const pid_t worker = fork();
    if (worker < 0) return 1;
    if (worker == 0) {
        sigprocmask(SIG_SETMASK, &before, nullptr);
        prctl(PR_SET_CHILD_SUBREAPER, 0);
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != guard) _exit(1); // the guard is gone already
        _exit(run());
    }
    int code = 1;
    for (bool running = true; running;) {
        int signal = 0;
        if (sigwait(&signals, &signal) != 0 || signal == SIGTERM) break;
        int status = 0;
        for (pid_t ended; (ended = waitpid(-1, &status, WNOHANG)) > 0;)
            if (ended == worker) {
                running = false;
                if (WIFEXITED(status)) code = WEXITSTATUS(status);
            }
    }
    EndEveryDescendant();
    return code;
}
