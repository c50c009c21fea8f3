#pragma once
// An X server of a test's own: Xorg with the dummy video driver on the first free display and
// the input devices the test names. Its configuration and log are written to a folder the test
// gives; the server ends with the object.
#include <string>
#include <utility>
#include <vector>

#include <sys/types.h>

// An input device of the server: its name, driver and driver options.
struct XInputDevice {
    std::string name;
    std::string driver;
    std::vector<std::pair<std::string, std::string>> options;
};

class DummyXServer {
public:
    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 768;

    // What this machine lacks to run the server, each part with the Debian package that brings
    // it; empty when nothing is missing.
    static std::string Missing();
    // Whether the server has the input driver of that name.
    static bool HasInputDriver(const std::string& driver);

    DummyXServer(const std::string& folder, const std::vector<XInputDevice>& devices);
    ~DummyXServer();
    DummyXServer(const DummyXServer&) = delete;
    DummyXServer& operator=(const DummyXServer&) = delete;

    // ":N"; empty when the server did not start.
    const std::string& Display() const { return m_display; }
    // The server's log file and its last lines, for a test's message.
    std::string LogTail() const;

private:
    void WriteConfiguration(const std::vector<XInputDevice>& devices) const;
    void Start();

    std::string m_folder;
    std::string m_display;
    pid_t m_pid = -1;
};
