/*
 * Writes an Xorg configuration into the test's folder, starts the server as a child process and
 * reads the display number it chose back through a pipe. The configuration has to be complete
 * before the start, because the server reads it then. A failed start throws nothing: the display
 * name stays empty and the end of the server's log can be put into the test's message. The checks
 * for installed parts look at files alone, so they can be made before there is a server.
 */
#include "src/app/tests/DummyXServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <deque>
#include <fstream>
#include <thread>

namespace {

// Debian's places of the server and of its modules.
const char* const kXorgProgram = "/usr/lib/xorg/Xorg";
const char* const kDummyDriver = "/usr/lib/xorg/modules/drivers/dummy_drv.so";
const char* const kInputDrivers = "/usr/lib/xorg/modules/input/";

bool Exists(const char* path) { return access(path, F_OK) == 0; }

// Waits up to the time for the process to end; true when it has.
bool Reaped(pid_t pid, std::chrono::milliseconds time)
{
    // The loop checks at least once, even for a time of zero, and then about every 20 ms. A
    // successful waitpid also collects the child, so the process id must not be signalled or
    // waited for afterwards.
    const auto end = std::chrono::steady_clock::now() + time;
    do {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (std::chrono::steady_clock::now() < end);
    return false;
}

} // namespace

std::string DummyXServer::Missing()
{
    std::string missing;
    const auto need = [&](bool present, const char* what) {
        if (!present) missing += (missing.empty() ? "" : "; ") + std::string(what);
    };
    // The program has to be executable, while the driver is a module the server loads and is
    // checked for presence.
    need(access(kXorgProgram, X_OK) == 0, "the Xorg server (xserver-xorg-core)");
    need(Exists(kDummyDriver), "Xorg's dummy video driver (xserver-xorg-video-dummy)");
    return missing;
}

bool DummyXServer::HasInputDriver(const std::string& driver)
{
    // For "inputtest" this looks for inputtest_drv.so in the input module folder.
    return Exists((kInputDrivers + driver + "_drv.so").c_str());
}

DummyXServer::DummyXServer(const std::string& folder, const std::vector<XInputDevice>& devices) : m_folder(folder)
{
    WriteConfiguration(devices);
    Start();
}

DummyXServer::~DummyXServer()
{
    // The id is -1 when the pipe or the fork failed, and kill with -1 would signal every process
    // this user may signal.
    if (m_pid <= 0) return;
    kill(m_pid, SIGTERM);
    if (!Reaped(m_pid, std::chrono::seconds(5))) {
        // SIGKILL cannot be caught or ignored, so the wait without a time limit that follows comes
        // to an end.
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
}

void DummyXServer::WriteConfiguration(const std::vector<XInputDevice>& devices) const
{
    // Only the configured devices: none that the system's udev announces.
    std::ofstream config(m_folder + "/xorg.conf");
    config << R"(Section "ServerFlags"
  Option "AutoAddDevices" "false"
  Option "AutoAddGPU" "false"
  Option "DontVTSwitch" "true"
EndSection
Section "Device"
  Identifier "card"
  Driver "dummy"
  VideoRam 16384
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5.0 - 1000.0
  VertRefresh 5.0 - 200.0
EndSection
Section "Screen"
  Identifier "screen"
  Device "card"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Modes ")" << kWidth << 'x' << kHeight << R"("
  EndSubSection
EndSection
)";
    // Names, drivers and options are written between quotes without escaping, so they must not
    // contain a double quote.
    for (const XInputDevice& device : devices) {
        config << "Section \"InputDevice\"\n  Identifier \"" << device.name << "\"\n  Driver \"" << device.driver << "\"\n";
        for (const auto& [option, value] : device.options) config << "  Option \"" << option << "\" \"" << value << "\"\n";
        config << "EndSection\n";
    }
    config << "Section \"ServerLayout\"\n  Identifier \"layout\"\n  Screen \"screen\"\n";
    // The layout refers to each device by its Identifier, so the names must match the sections
    // above and differ from each other.
    for (const XInputDevice& device : devices) config << "  InputDevice \"" << device.name << "\"\n";
    config << "EndSection\n";
}

void DummyXServer::Start()
{
    // Both ends close on exec, so the server keeps just descriptor 3. A copy made by dup2 loses
    // that flag, but dup2 of 3 onto itself changes nothing, which is why the child clears the flag
    // by hand in that case.
    int number[2];
    if (pipe2(number, O_CLOEXEC) != 0) return;
    // The paths are built before the fork, so the child has no strings to allocate between fork
    // and exec.
    const std::string config = m_folder + "/xorg.conf", log = m_folder + "/Xorg.log", output = m_folder + "/Xorg.out";
    m_pid = fork();
    if (m_pid == 0) {
        // The server writes its display number to descriptor 3, everything else to its log.
        if (number[1] == 3) fcntl(3, F_SETFD, 0);
        else dup2(number[1], 3);
        const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out >= 0) {
            dup2(out, 1);
            dup2(out, 2);
        }
        // In a session of its own the server does not get the terminal's signals, such as Ctrl+C,
        // and is left for the destructor to end.
        setsid();
        execl(kXorgProgram, "Xorg", "-config", config.c_str(), "-logfile", log.c_str(), "-displayfd", "3", "-noreset",
              "-nolisten", "tcp", "-novtswitch", "-sharevts", static_cast<char*>(nullptr));
        // _exit skips the exit handlers and stream buffers copied from the parent. Ending the
        // child also closes its end of the pipe, which the parent notices.
        _exit(127);
    }
    // While the parent held this end open, reading would not reach the end of the pipe after a
    // server failure.
    close(number[1]);
    // The number comes once the server listens; a server that fails closes the pipe.
    std::string display;
    pollfd reading{number[0], POLLIN, 0};
    // The 30 seconds cover the whole number, not each byte.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    char c = 0;
    while (m_pid > 0 && std::chrono::steady_clock::now() < end) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (poll(&reading, 1, int(left.count())) <= 0 || read(number[0], &c, 1) != 1 || c == '\n') break;
        display += c;
    }
    close(number[0]);
    // Only a number ended by a newline counts: "7\n" gives ":7", while a "1" cut off by a timeout
    // or a closed pipe leaves the name empty.
    if (c == '\n' && !display.empty()) m_display = ":" + display;
}

std::string DummyXServer::LogTail() const
{
    std::ifstream file(m_folder + "/Xorg.log");
    std::deque<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        lines.push_back(line);
        // Keeps the last 12 lines in memory however long the log is; without a log file just the
        // heading is returned.
        if (lines.size() > 12) lines.pop_front();
    }
    std::string tail = "the server's log " + m_folder + "/Xorg.log ends:";
    for (const std::string& line : lines) tail += "\n  " + line;
    return tail;
}
