/*
 * RunProgram forks a child that writes into a pipe, collects the output to its end and only then
 * asks for the exit status; the GIMP helpers build on it.
 */
#include "platform/testing/ChildProgram.h"

#include "platform/testing/ScratchFolder.h"

#include <sys/wait.h>
#include <unistd.h>

bool RunProgram(std::vector<std::string> arguments, std::string& output, bool withErrors)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return false;
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        if (withErrors) dup2(pipeEnds[1], STDERR_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        // Reached only when execvp fails. _exit skips the exit handlers and buffers copied from
        // the parent, and 127 makes the caller's result false.
        _exit(127);
    }
    // While the parent held a write end, read would never report the end of the output.
    close(pipeEnds[1]);
    char buffer[4096];
    // Draining comes before waitpid, as a child blocked on a full pipe would never exit.
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) output.append(buffer, size_t(n));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return child > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool IsGimpInstalled()
{
    std::string ignored;
    return RunProgram({"gimp-console-2.10", "--version"}, ignored);
}

bool RunGimpScript(const std::string& script, std::string& output)
{
    const ScratchFolder home("lumvex-gimp");
    return RunProgram({"env", "HOME=" + home.Path().string(), "gimp-console-2.10", "-i", "-b", script, "-b", "(gimp-quit 0)"},
                      output, true);
}
